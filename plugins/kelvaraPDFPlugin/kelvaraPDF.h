/*
 * Takes a model bundle and run settings through setters, simulates in update() and then lends its
 * curves through paired X and Y getters. Each curve is a step function: entries 2k and 2k + 1 hold
 * the two edges of bin k in X and its density, twice, in Y. The vectors stay with the process, so
 * their values change with the next update().
 */
#ifndef KELVARAPDF_H
#define KELVARAPDF_H

// Monte Carlo densities of the final spot price, total production, total emission, final wealth,
// final utility and emission penalty of a plant park run under the conditional marginal cost rule.

#include <kelvaraCore/kelvaraAbstractPDF>

class kelvaraPDFPrivate;

class kelvaraPDF : public kelvaraAbstractPDF
{
    Q_OBJECT

public:
    explicit kelvaraPDF(moxAbstractProcess *parent = nullptr);
    kelvaraPDF(const kelvaraPDF &other);
    ~kelvaraPDF() override;

    kelvaraPDF &operator=(const kelvaraPDF &other);
    moxAbstractObject *clone() override;

    QString identifier() const override;

    void setData(const kelvaraData *data) override;
    // The duration is read here, so a later change to the period needs another call.
    void setReferencePeriod(const kelvaraReferencePeriod *period) override;
    void setSimulationTimeStep(const double &timeStep) override;
    void setInitialSpotPrice(const double &price) override;
    void setNumberOfBins(const int &bins) override;
    void setNumberOfMonteCarloSimulations(const int &count) override;
    void setNumberOfMonteCarloSimulationsPreStep(const int &count) override;
    QVector<double> *spotX() const override;
    QVector<double> *spotY() const override;
    QVector<double> *totalEmissionX() const override;
    QVector<double> *totalEmissionY() const override;
    QVector<double> *totalProductionX() const override;
    QVector<double> *totalProductionY() const override;
    QVector<double> *wealthX() const override;
    QVector<double> *wealthY() const override;
    QVector<double> *utilityX() const override;
    QVector<double> *utilityY() const override;
    QVector<double> *penalityX() const override;
    QVector<double> *penalityY() const override;
    QVector<double> *powerPlantsTotalEmission() const override;
    QVector<double> *powerPlantsTotalProduction() const override;

    static bool registered();

public slots:
    // Returns 0 on success. On a first run, a refused input leaves the curves null, while samples
    // that cannot be binned leave them empty.
    int update() override;

private:
    MOX_DECLARE_PRIVATE(kelvaraPDF)
};

moxAbstractProcess *createKelvaraPDF();

#endif
