#ifndef KELVARASPOTTAB_H
#define KELVARASPOTTAB_H

// The "Electricity market" tab: the reference period of every simulation, the spot model, its type and
// parameters, its calibration on observed market prices and the simulation time step.

#include <QDate>
#include <QFrame>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

class QFileDialog;
class kelvaraComposerTab;
class kelvaraSpotTabPrivate;
class kelvaraSpotView;
class moxComposerScene;
class moxComposerSceneNode;

class kelvaraSpotTab : public QFrame
{
    Q_OBJECT

public:
    // The index of the tab's type choice.
    enum SpotType
    {
        Simple = 0,
        DayNight = 1
    };

    explicit kelvaraSpotTab(QWidget *parent = nullptr);
    ~kelvaraSpotTab() override;

    void setComposerTab(kelvaraComposerTab *tab);
    kelvaraComposerTab *composerTab() const;
    kelvaraSpotView *spotView() const;
    // Clears the result panel before a project is opened.
    void clean();

    // The market price file converted into the spot price text file over the reference period; on
    // success the initial spot prices are the period's earliest price. A failure shows its box and
    // changes nothing.
    bool writeSpotFileFromEpexSpotFile();
    bool writePrices(const QString &path, const QList<double> &prices);
    // The prices of the spot price plot's first curve; false without any, the file untouched.
    bool writeSpotViewPrices(const QString &path);
    // The graphs data of the panel written as plain text; a failure shows its box.
    bool exportGraphsData(const QString &path);
    // Copies the fitted models of the calibration process behind a scene node into the parameter
    // sections; false, with nothing changed, when the node holds no calibration or no model.
    bool readCalibration(const moxComposerSceneNode *node);
    // The market price file dialog of onSpotFile(), not yet run.
    QFileDialog *createEpexFileDialog();

    // The setter calls since construction (or clearSetterCalls), each as "setName(argument)".
    QStringList setterCalls() const;
    void clearSetterCalls();
    // The scene that readComposerSpotParameters last saw; null before its first call.
    const moxComposerScene *lastComposerScene() const;

    QString startDate() const;
    QString startHour() const;
    QString endDate() const;
    QString endHour() const;
    QString unitOfTime() const;
    double simulationTimeStep() const;
    SpotType spotType() const;
    int spotModel() const;
    int spotScaleType() const;
    int startHourDay() const;
    int startHourNight() const;
    int endHourDay() const;
    int endHourNight() const;
    double initialSpotPriceDayNight() const;
    int calibrationState() const;
    QString epexSpotFileName() const;
    QString spotFileName() const;
    int optimizerType() const;
    double initialSpotPrice() const;
    double spotScale() const;
    double volatility() const;
    double meanParameter() const;
    double meanReversion() const;
    double vgAdditionalDriftM() const;
    double vgGammaShapeKappa() const;
    double vgBrownianDriftCoefTheta() const;
    double initialSpotPriceNight() const;
    double spotScaleNight() const;
    double volatilityNight() const;
    double meanParameterNight() const;
    double meanReversionNight() const;
    double vgAdditionalDriftMNight() const;
    double vgGammaShapeKappaNight() const;
    double vgBrownianDriftCoefThetaNight() const;
    double calibrationInitialVolatility() const;
    double calibrationMinVolatility() const;
    double calibrationMaxVolatility() const;
    double calibrationInitialMeanParameter() const;
    double calibrationMinMeanParameter() const;
    double calibrationMaxMeanParameter() const;
    double calibrationInitialMeanReversion() const;
    double calibrationMinMeanReversion() const;
    double calibrationMaxMeanReversion() const;
    double calibrationInitialVgAdditionalDriftM() const;
    double calibrationMinVgAdditionalDriftM() const;
    double calibrationMaxVgAdditionalDriftM() const;
    double calibrationInitialVgGammaShapeKappa() const;
    double calibrationMinVgGammaShapeKappa() const;
    double calibrationMaxVgGammaShapeKappa() const;
    double calibrationInitialVgBrownianDriftCoefTheta() const;
    double calibrationMinVgBrownianDriftCoefTheta() const;
    double calibrationMaxVgBrownianDriftCoefTheta() const;
    double optimizerTolerance() const;
    double optimizerStep() const;
    int optimizerMaxNumberOfIte() const;
    int optimizerPopulationSize() const;

    void setStartDate(const QString &date);
    void setStartHour(const QString &hour);
    void setEndDate(const QString &date);
    void setEndHour(const QString &hour);
    void setUnitOfTime(const QString &unit);
    void setSimulationTimeStep(const double &step);
    void setSpotType(SpotType type);
    void setSpotModel(const int &code);
    void setSpotScaleType(const int &index);
    void setStartHourDay(const int &hour);
    void setStartHourNight(const int &hour);
    void setEndHourDay(const int &hour);
    void setEndHourNight(const int &hour);
    void setCalibrationState(const int &id);
    void setEpexSpotFileName(const QString &path);
    // Set by the market price conversion of the full tab; here for the tests of its callers.
    void setSpotFileName(const QString &path);
    void setOptimizerType(const int &index);
    void setInitialSpotPrice(const double &value);
    void setSpotScale(const double &value);
    void setVolatility(const double &value);
    void setMeanParameter(const double &value);
    void setMeanReversion(const double &value);
    void setVgAdditionalDriftM(const double &value);
    void setVgGammaShapeKappa(const double &value);
    void setVgBrownianDriftCoefTheta(const double &value);
    void setInitialSpotPriceNight(const double &value);
    void setSpotScaleNight(const double &value);
    void setVolatilityNight(const double &value);
    void setMeanParameterNight(const double &value);
    void setMeanReversionNight(const double &value);
    void setVgAdditionalDriftMNight(const double &value);
    void setVgGammaShapeKappaNight(const double &value);
    void setVgBrownianDriftCoefThetaNight(const double &value);
    void setCalibrationInitialVolatility(const double &value);
    void setCalibrationMinVolatility(const double &value);
    void setCalibrationMaxVolatility(const double &value);
    void setCalibrationInitialMeanParameter(const double &value);
    void setCalibrationMinMeanParameter(const double &value);
    void setCalibrationMaxMeanParameter(const double &value);
    void setCalibrationInitialMeanReversion(const double &value);
    void setCalibrationMinMeanReversion(const double &value);
    void setCalibrationMaxMeanReversion(const double &value);
    void setCalibrationInitialVgAdditionalDriftM(const double &value);
    void setCalibrationMinVgAdditionalDriftM(const double &value);
    void setCalibrationMaxVgAdditionalDriftM(const double &value);
    void setCalibrationInitialVgGammaShapeKappa(const double &value);
    void setCalibrationMinVgGammaShapeKappa(const double &value);
    void setCalibrationMaxVgGammaShapeKappa(const double &value);
    void setCalibrationInitialVgBrownianDriftCoefTheta(const double &value);
    void setCalibrationMinVgBrownianDriftCoefTheta(const double &value);
    void setCalibrationMaxVgBrownianDriftCoefTheta(const double &value);
    void setOptimizerTolerance(const double &value);
    void setOptimizerStep(const double &value);
    void setOptimizerMaxNumberOfIte(const int &value);
    void setOptimizerPopulationSize(const int &value);

signals:
    void spotClicked();
    void spotDayNightClicked();
    void calibrationClicked();
    void calibrationDayNightClicked();
    // From the editors, and from each setter of the value (so twice when a setter changes it).
    void onStartDateChanged(const QDate &date);
    void onStartHourChanged(const QTime &time);
    void onEndDateChanged(const QDate &date);
    void onEndHourChanged(const QTime &time);
    void onUnitOfTimeChanged(const QString &unit);
    // The spin box text with its suffix; from the setter the number passed, without suffix.
    void onSimulationTimeStepChanged(const QString &step);

public slots:
    // Runs after a calibration, while its composition is still loaded.
    void readComposerSpotParameters();

protected slots:
    void onModelChanged(const QString &name);
    void onTypeChanged(const QString &type);
    void onOptimizerTypeChanged(const QString &type);
    void onCalibrationStateClicked(int id);
    void onSpotRunClicked();
    void onCalibrationRunClicked();
    void onShowAreaData(bool hide);
    void onSpotFile();
    void addGraphsData();
    void addGraphsData(const QString &path);
    void exportGraphsData();

private:
    Q_DISABLE_COPY(kelvaraSpotTab)
    kelvaraSpotTabPrivate *d;
};

#endif
