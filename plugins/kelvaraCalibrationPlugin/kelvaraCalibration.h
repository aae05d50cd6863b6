#ifndef KELVARACALIBRATION_H
#define KELVARACALIBRATION_H

// Fits a spot price model to observed prices, on the whole series and optionally on its day and
// night hours, and keeps the fitted models with the series comparing observations and model.

#include <kelvaraCore/kelvaraAbstractCalibration>

#include <vector>

class Calibration;
class kelvaraCalibrationPrivate;

class kelvaraCalibration : public kelvaraAbstractCalibration
{
    Q_OBJECT

public:
    explicit kelvaraCalibration(moxAbstractProcess *parent = nullptr);
    kelvaraCalibration(const kelvaraCalibration &other);
    ~kelvaraCalibration() override;

    kelvaraCalibration &operator=(const kelvaraCalibration &other);
    moxAbstractObject *clone() override;

    QString identifier() const override;

    void setSpot(const Spot *spot) override;
    void setSpotData(const moxContainerVector<double> *data) override;
    void setSpotParametersBoundaries(const std::map<std::string, double> *boundaries) override;
    void setOptimizer(Optimizer *optimizer) override;
    void setSpotScaleType(const int &type) override;
    void setUnitOfTime(const QString &unit) override;
    void setStartHourDay(const int &hour) override;
    void setEndHourDay(const int &hour) override;
    void setStartHourNight(const int &hour) override;
    void setEndHourNight(const int &hour) override;
    void setInitialHour(const int &hour) override;
    Spot *spot() override;
    Spot *spotDayNight() override;
    QVector<double> *time() const override;
    QList<QVector<double>> *rentabilityPath() const override;
    QList<QVector<double>> *pricePath() const override;
    QVector<double> *timeCDF() const override;
    QList<QVector<double>> *CDF() const override;

    static bool registered();

public slots:
    int update() override;

protected:
    // Calibrates the model in place (an exponential OU pass first for the variance-gamma model) and
    // returns the calibration, owned by the caller; null when the model has no calibration.
    Calibration *compute(Spot *model, const std::vector<double> &observations, const double &scale);
    // Series of Calibration::trajectory_data: time, observed and model log-returns, observed and
    // model prices.
    void addTrajectoryResults(const std::vector<std::vector<double>> &result);
    // Series of Calibration::cdf_data: abscissa, empirical and model distribution functions.
    void addCDFResults(const std::vector<std::vector<double>> &result);

private:
    MOX_DECLARE_PRIVATE(kelvaraCalibration)
};

moxAbstractProcess *createKelvaraCalibration();

#endif
