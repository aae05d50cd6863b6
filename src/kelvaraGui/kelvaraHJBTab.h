#ifndef KELVARAHJBTAB_H
#define KELVARAHJBTAB_H

// The HJB tab: the grid, the time stepping, the solver and the isolines of the HJB analysis. This form
// keeps its fields as texts behind the getters and setters of the full tab, without widgets.

#include <QFrame>
#include <QString>
#include <QStringList>

class kelvaraComposerTab;
class kelvaraReferencePeriodMirror;
class kelvaraSpotTab;
class kelvaraHJBTabPrivate;
class kelvaraHJBView;

class kelvaraHJBTab : public QFrame
{
    Q_OBJECT

public:
    explicit kelvaraHJBTab(QWidget *parent = nullptr);
    ~kelvaraHJBTab() override;

    void setComposerTab(kelvaraComposerTab *tab);
    kelvaraComposerTab *composerTab() const;
    // The electricity-market tab whose reference period the first section mirrors.
    void setSpotTab(kelvaraSpotTab *tab);
    kelvaraSpotTab *spotTab() const;
    kelvaraReferencePeriodMirror *referencePeriod() const;
    // The graphs data of the panel written as plain text; a failure shows its box.
    bool exportGraphsData(const QString &path);
    kelvaraHJBView *hjbView() const;
    // Clears the result panel before a project is opened.
    void clean();

    // The setter calls since construction (or clearSetterCalls), each as "setName(argument)".
    QStringList setterCalls() const;
    void clearSetterCalls();

    double cfl() const;
    double theta() const;
    double tolerance() const;
    double allowedSize() const;
    double emissionMinValue() const;
    double emissionMaxValue() const;
    double spotMinValue() const;
    double spotMaxValue() const;
    int numberOfTimeStepsImposed() const;
    int writeValueFunctionHJBFile() const;
    int gridDimension() const;
    int linearSolver() const;
    int isolinesXaxis() const;
    int isolinesYaxis() const;
    int numberOfPolicyIterations() const;
    int emissionNumberOfValues() const;
    int spotNumberOfValues() const;
    int viewRefreshTimeStep() const;
    QString valueFunctionHJBFileName() const;
    QString isolinesGraph() const;
    QString isolinesZvalues() const;
    long long maximumNumberOfTimeSteps() const;

    void setCFL(const double &value);
    void setTheta(const double &value);
    void setTolerance(const double &value);
    void setAllowedSize(const double &value);
    void setEmissionMinValue(const double &value);
    void setEmissionMaxValue(const double &value);
    void setSpotMinValue(const double &value);
    void setSpotMaxValue(const double &value);
    void setNumberOfTimeStepsImposed(const int &value);
    void setWriteValueFunctionHJBFile(const int &value);
    void setGridDimension(const int &value);
    void setLinearSolver(const int &value);
    void setIsolinesXaxis(const int &value);
    void setIsolinesYaxis(const int &value);
    void setNumberOfPolicyIterations(const int &value);
    void setEmissionNumberOfValues(const int &value);
    void setSpotNumberOfValues(const int &value);
    void setViewRefreshTimeStep(const int &value);
    void setValueFunctionHJBFileName(const QString &value);
    void setIsolinesGraph(const QString &value);
    void setIsolinesZvalues(const QString &value);
    void setMaximumNumberOfTimeSteps(const long long &value);

signals:
    void hjbClicked();
    void hjbIndifferencePriceClicked();
    void hjbIsolinesClicked();

protected slots:
    void onShowAreaData(bool hide);
    void addGraphsData();
    void addGraphsData(const QString &path);
    void exportGraphsData();

private:
    Q_DISABLE_COPY(kelvaraHJBTab)
    kelvaraHJBTabPrivate *d;
};

#endif
