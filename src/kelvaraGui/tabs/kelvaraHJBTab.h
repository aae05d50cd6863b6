#ifndef KELVARAHJBTAB_H
#define KELVARAHJBTAB_H

// The HJB tab: the time stepping, the grid intervals, the solver, the indifference price and the
// isolines of the HJB analysis beside its surfaces and isolines plot.

#include <QFrame>
#include <QString>
#include <QStringList>

class kelvaraComposerTab;
class kelvaraReferencePeriodMirror;
class kelvaraSpotTab;
class kelvaraHJBTabPrivate;
class kelvaraHJBView;
class kelvaraPortfolioTab;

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
    // The producer portfolio whose plants an HJB run checks after its own fields.
    void setPortfolioTab(kelvaraPortfolioTab *tab);
    kelvaraPortfolioTab *portfolioTab() const;
    kelvaraReferencePeriodMirror *referencePeriod() const;
    // The graphs data of the panel written as plain text; a failure shows its box.
    bool exportGraphsData(const QString &path);
    kelvaraHJBView *hjbView() const;
    // Clears the isolines plot before a project is opened; the surfaces keep their data.
    void clean();
    // The check of an HJB run: its fields, the value-function file (an existing one left as it is),
    // then the portfolio's plants.
    bool checkData();
    // The check of the indifference-price run: the value-function surface holds points.
    bool checkView();
    // A name without suffix gets the first suffix of the dialog's filter, "TXT file (*.txt)" ".txt".
    static QString withFilterSuffix(const QString &name, const QString &filter);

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
    void onSchemeChanged(const int &index);
    void onNumberOfTimeStepsImposedClicked(int id);
    void updateDefaultMaximumNumberOfTimeSteps();
    void onGridDimensionChanged(const int &index);
    void onWriteValueFunctionHJBFileClicked(int id);
    void onValueFunctionHJBFile();
    void onHJBRunClicked();
    void onHJBIndifferencePriceRunClicked();
    void onHJBIsolinesRunClicked();
    void onShowAreaData(bool hide);
    void addGraphsData();
    void addGraphsData(const QString &path);
    void exportGraphsData();

private:
    // The rules' own writes, which the setter record leaves out.
    void applyTheta(double value);
    // Shows "Surface plot is empty!" when the panel's view of that name holds no points.
    bool checkSurface(const QString &view);
    Q_DISABLE_COPY(kelvaraHJBTab)
    kelvaraHJBTabPrivate *d;
};

#endif
