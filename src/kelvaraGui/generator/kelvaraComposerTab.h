#ifndef KELVARACOMPOSERTAB_H
#define KELVARACOMPOSERTAB_H

// The composition generator: turns each analysis run into a composition, writes it as text, runs it
// in its hidden composer, and saves and opens project and graphs-data files.

#include <moxComposer/moxComposerWriter>

#include <QFrame>
#include <QList>
#include <QString>
#include <QStringList>

class kelvaraComposer;
class kelvaraComposerTabPrivate;
class kelvaraCompositionTables;
class kelvaraHJBTab;
class kelvaraPDFTab;
class kelvaraPortfolioTab;
class kelvaraSpotTab;
class moxAbstractView;
class moxComposerSceneNode;

class kelvaraComposerTab : public QFrame
{
    Q_OBJECT

public:
    enum CompositionType
    {
        DataOnly = 0,
        SimulateSpot = 1,
        SimulateSpotDayNight = 2,
        SpotCalibration = 3,
        SpotCalibrationDayNight = 4,
        SpotGraphsData = 5,
        ControlPath = 6,
        ControlPathGraphsData = 7,
        PDF = 8,
        PDFGraphsData = 9,
        HJB = 10,
        HJBIndifferencePrice = 11,
        HJBIsolines = 12,
        HJBGraphsData = 13,
        AllGraphs = 14
    };

    explicit kelvaraComposerTab(QWidget *parent = nullptr);
    ~kelvaraComposerTab() override;

    void setSpotTab(kelvaraSpotTab *tab);
    void setPortfolioTab(kelvaraPortfolioTab *tab);
    void setPDFTab(kelvaraPDFTab *tab);
    void setHJBTab(kelvaraHJBTab *tab);
    kelvaraSpotTab *spotTab() const;
    kelvaraPortfolioTab *portfolioTab() const;
    kelvaraPDFTab *pdfTab() const;
    kelvaraHJBTab *hjbTab() const;

    kelvaraComposer *composer() const;
    // The node and edge tables of the last composition built.
    const kelvaraCompositionTables &tables() const;
    bool titlesFlag() const;
    bool isComposerModified() const;

    bool open(const QString &path);
    // Reads the project first; only a readable file of value and graphs-data nodes cleans the tabs,
    // is copied back into them and runs. Otherwise false and nothing changes.
    bool compositionOpen(const QString &path);
    // Runs the curves of a graphs-data file into the views of one panel; false when refused.
    bool compositionAddGraphs(const QString &path, CompositionType type);
    // The composer's result: false keeps the old file.
    bool save(const QString &path, moxComposerWriter::Type type);
    bool compositionSave(const QString &path, moxComposerWriter::Type type, CompositionType composition);

    // Rebuilds the tables for the type and loads their text into the composer; false when the
    // reader refused the text (nothing is then loaded).
    bool updateComposition(CompositionType type);
    QString createXmlData(const QString &parent) const;
    // The whole text of the tables, as updateComposition hands it to the composer.
    QString compositionText() const;
    void runProcess(CompositionType type, const QString &label);

    // The first top-level node of the composer's scene with that title, or null; nested nodes are
    // not searched.
    moxComposerSceneNode *getSceneNode(const QString &title) const;

    // Copy the values of the composition loaded in the composer into the tabs, matched by title; a
    // node of another kind than its title calls for is skipped.
    void updateSpotTab();
    void updatePortfolioTab();
    void updatePDFTab();
    void updateHJBTab();

    // Empties both tables, as updateComposition does before it builds.
    void clearTables();
    // The plant name that made the last build refuse its composition; empty when none did.
    QString refusedPlantName() const;

    // Value builders: titled value nodes of the tabs, each 50 rows below the one before.
    void addReferencePeriodDataToComposition(uint &id, int &x, int &y);
    void addSpotDataToComposition(uint &id, int &x, int &y, const QString &suffix);
    void addSpotDayNightDataToComposition(uint &id, int &x, int &y);
    void addCalibrationDataToComposition(uint &id, int &x, int &y);
    void addCalibrationDayNightDataToComposition(uint &id, int &x, int &y);
    void addPortfolioDataToComposition(uint &id, int &x, int &y);
    void addDataClassToComposition(uint &id, int &x, int &y);
    void addPowerArrayDataToComposition(uint &id, int &x, int &y);
    void addControlPathDataToComposition(uint &id, int &x, int &y);
    void addPDFDataToComposition(uint &id, int &x, int &y);
    void addHJBDataToComposition(uint &id, int &x, int &y);
    void addHJBIsolinesDataToComposition(uint &id, int &x, int &y);
    // The project: every value of the four tabs, the producer's model and the panels' graphs data.
    void addDataOnlyToComposition(uint &id);

    // Spot compositions and their shared parts.
    void addReferencePeriodToComposition(uint &id, int &x, int &y);
    void addSpotToComposition(uint &id, int &x, int &y, const QString &suffix);
    void addSimulateSpotToComposition(uint &id, const QString &suffix);
    void addSpotPlotToComposition(uint &id, int &x, int &y);
    void addSpotDayNightToComposition(uint &id);

    // Calibration, control-path and density compositions.
    void addCalibrationToComposition(uint &id);
    void addCalibrationPlotToComposition(uint &id, int &x, int &y);
    void addCalibrationDayNightToComposition(uint &id);
    void addControlPathToComposition(uint &id);
    void addPDFToComposition(uint &id);

    // HJB compositions: the solver with its time-step and policy-iteration loops, the indifference
    // price and the isolines.
    void addHJBToComposition(uint &id);
    void addHJBDiscreteSchemeToComposition(uint &id, int &x, int &y, const QStringList &indexSets,
                                           const QString &title, QString parent);
    void addHJBTimeDiscretisationToComposition(uint &id, int &x, int &y, const QStringList &indexSets,
                                               const QString &title);
    void addHJBPolicyIterationToComposition(uint &id, int &x, int &y, const QStringList &indexSets,
                                            const QString &title, QString parent);
    void addHJBIndifferencePricePlotToComposition(uint &id, int &x, int &y, QString parent,
                                                  QString loopTitle);
    void addHJBIndifferencePriceToComposition(uint &id);
    void addHJBIsolinesToComposition(uint &id);

    // Builders of the graphs data of the panels: records for every view that shows something.
    void addGraphsDataToComposition(uint &id, int &x, int &y, const QList<const moxAbstractView *> &views);
    void addSpotGraphsDataToComposition(uint &id, int &x, int &y);
    void addControlPathGraphsDataToComposition(uint &id, int &x, int &y);
    void addPDFGraphsDataToComposition(uint &id, int &x, int &y);
    void addHJBGraphsDataToComposition(uint &id, int &x, int &y);

    // The dialog text of a run with that label.
    static QString progressLabel(const QString &label);
    // The earlier value-function file that an interrupted run (a crash, a kill) left beside path under
    // path + ".kelvara-aside-" + six characters: put back when path holds no complete file, else left
    // where it is. The text of the box that says so, with the file's place; empty when none was left.
    static QString recoverValueFunctionFile(const QString &path);
    // The box text of a run with that label ended by an exception.
    static QString runErrorMessage(const QString &label, const QString &error);

signals:
    void updatePlotTitles();

public slots:
    void setModified(bool modified);
    void onSpotClicked();
    void onSpotDayNightClicked();
    void onCalibrationClicked();
    void onCalibrationDayNightClicked();
    void onControlPathClicked();
    void onPDFClicked();
    void onHJBClicked();
    void onHJBIndifferencePriceClicked();
    void onHJBIsolinesClicked();

protected slots:
    void switchToCompo();
    void switchToDstrb();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void runSlot(CompositionType type, const char *label);
    // The builder of the type; an unknown type builds the data-only composition.
    void build(CompositionType type, uint &id, int &x, int &y);

    Q_DISABLE_COPY(kelvaraComposerTab)
    kelvaraComposerTabPrivate *d;
};

#endif
