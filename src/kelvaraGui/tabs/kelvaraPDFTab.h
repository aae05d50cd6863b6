#ifndef KELVARAPDFTAB_H
#define KELVARAPDFTAB_H

// The density tab: the histogram and Monte Carlo settings of the density estimation beside its six
// distribution plots.

#include <QFrame>
#include <QString>
#include <QStringList>

class kelvaraComposerTab;
class kelvaraReferencePeriodMirror;
class kelvaraSpotTab;
class kelvaraPortfolioTab;
class kelvaraPDFTabPrivate;
class kelvaraPDFView;

class kelvaraPDFTab : public QFrame
{
    Q_OBJECT

public:
    explicit kelvaraPDFTab(QWidget *parent = nullptr);
    ~kelvaraPDFTab() override;

    void setComposerTab(kelvaraComposerTab *tab);
    kelvaraComposerTab *composerTab() const;
    // The electricity-market tab whose reference period the first section mirrors.
    void setSpotTab(kelvaraSpotTab *tab);
    kelvaraSpotTab *spotTab() const;
    void setPortfolioTab(kelvaraPortfolioTab *tab);
    kelvaraPortfolioTab *portfolioTab() const;
    kelvaraReferencePeriodMirror *referencePeriod() const;
    // The graphs data of the panel written as plain text; a failure shows its box.
    bool exportGraphsData(const QString &path);
    kelvaraPDFView *pdfView() const;
    // Clears the result panel before a project is opened.
    void clean();
    // The counts of a run, then the producer portfolio's plants; the first failure shows its box.
    bool checkData();

    // The setter calls since construction (or clearSetterCalls), each as "setName(argument)".
    QStringList setterCalls() const;
    void clearSetterCalls();

    int resetGraphsBeforeSimulation() const;
    int numberOfMonteCarloSimulations() const;
    int numberOfMonteCarloSimulationsPreStep() const;
    int numberOfBins() const;

    void setResetGraphsBeforeSimulation(const int &value);
    void setNumberOfMonteCarloSimulations(const int &value);
    void setNumberOfMonteCarloSimulationsPreStep(const int &value);
    void setNumberOfBins(const int &value);

signals:
    void pdfClicked();

protected slots:
    void onPDFRunClicked();
    void onShowAreaData(bool hide);
    void addGraphsData();
    void addGraphsData(const QString &path);
    void exportGraphsData();

private:
    Q_DISABLE_COPY(kelvaraPDFTab)
    kelvaraPDFTabPrivate *d;
};

#endif
