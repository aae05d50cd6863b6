/*
 * A caller sets the model data, the period, the initial price, the bins and the simulation counts,
 * runs update() and then reads each density as a pair of X and Y vectors. Most of the interface is
 * pure virtual, but two setters have empty defaults, so a plugin overrides them only if it uses
 * those values. The getters are const yet return pointers to mutable vectors, so a caller can
 * alter the results in place.
 */
#ifndef KELVARAABSTRACTPDF_H
#define KELVARAABSTRACTPDF_H

// Estimates by Monte Carlo the probability densities of the producer's results.
// Implemented by the analysis plugins; implementations return 0 from update() on success.

#include <QVector>
#include <moxCore/moxAbstractProcess.h>

class kelvaraData;
class kelvaraReferencePeriod;
class kelvaraAbstractPDFPrivate;

class kelvaraAbstractPDF : public moxAbstractProcess
{
    Q_OBJECT

public:
    kelvaraAbstractPDF(moxAbstractProcess *parent = nullptr);
    kelvaraAbstractPDF(const kelvaraAbstractPDF &other);
    ~kelvaraAbstractPDF() override;

    kelvaraAbstractPDF &operator=(const kelvaraAbstractPDF &other);

    QString identifier() const override;

    virtual void setData(const kelvaraData *data) = 0;
    virtual void setReferencePeriod(const kelvaraReferencePeriod *period) = 0;
    // An implementation that does not override this ignores the value without any report to the
    // caller.
    virtual void setSimulationTimeStep(const double & /*timeStep*/) {}
    virtual void setInitialSpotPrice(const double &price) = 0;
    virtual void setNumberOfBins(const int &bins) = 0;
    virtual void setNumberOfMonteCarloSimulations(const int &count) = 0;
    // Optional in the same way: the count has no effect unless the implementation overrides this.
    virtual void setNumberOfMonteCarloSimulationsPreStep(const int & /*count*/) {}
    virtual QVector<double> *spotX() const = 0;
    virtual QVector<double> *spotY() const = 0;
    virtual QVector<double> *totalEmissionX() const = 0;
    virtual QVector<double> *totalEmissionY() const = 0;
    virtual QVector<double> *totalProductionX() const = 0;
    virtual QVector<double> *totalProductionY() const = 0;
    virtual QVector<double> *wealthX() const = 0;
    virtual QVector<double> *wealthY() const = 0;
    virtual QVector<double> *utilityX() const = 0;
    virtual QVector<double> *utilityY() const = 0;
    virtual QVector<double> *penalityX() const = 0;
    virtual QVector<double> *penalityY() const = 0;
    // A single vector with no X and Y counterpart, unlike the getters above.
    virtual QVector<double> *powerPlantsTotalEmission() const = 0;
    virtual QVector<double> *powerPlantsTotalProduction() const = 0;

protected:
    // For implementations, whose private parts derive from kelvaraAbstractPDFPrivate (see
    // kelvaraAbstractPDF_p.h).
    kelvaraAbstractPDF(kelvaraAbstractPDFPrivate &d, QObject *parent);
    // The caller copies the private part first and passes it as d; nothing is cloned here.
    kelvaraAbstractPDF(kelvaraAbstractPDFPrivate &d, const kelvaraAbstractPDF &other);

private:
    MOX_DECLARE_PRIVATE(kelvaraAbstractPDF)
};

#endif // KELVARAABSTRACTPDF_H
