#ifndef KELVARAHJBINDIFFERENCEPRICELINEARINTERPOL_H
#define KELVARAHJBINDIFFERENCEPRICELINEARINTERPOL_H

// Indifference price ln(u(e, S) / u(e - q, S)) / (gamma q) of a quota q of allowances, with u(e - q, S)
// interpolated linearly along emission, from the value function shown in a kelvaraPlot3DView.

#include <kelvaraHJB/kelvaraHJBAbstractIndifferencePrice>

class kelvaraHJBIndifferencePriceLinearInterpolPrivate;

class kelvaraHJBIndifferencePriceLinearInterpol : public kelvaraHJBAbstractIndifferencePrice
{
    Q_OBJECT

public:
    kelvaraHJBIndifferencePriceLinearInterpol();
    kelvaraHJBIndifferencePriceLinearInterpol(const kelvaraHJBIndifferencePriceLinearInterpol &other);
    ~kelvaraHJBIndifferencePriceLinearInterpol() override;

    QString identifier() const override;

    void setView(const moxAbstractView *view) override;
    void setQuota(const double &quota) override;
    void setElasticityOfTheUtilityFunction(const double &elasticity) override;
    // The spot vector is the view's own y vector; the two others belong to the process.
    moxContainerVector<double> *emissionVector() const override;
    moxContainerVector<double> *spotVector() const override;
    moxContainerVector<double> *indifferencePrice() const override;

    static bool registered();

public slots:
    // 0 on success; 1, with an Error line, when the view, its data, the quota or the elasticity
    // cannot give a price (the results then stay as they were).
    int update() override;

private:
    MOX_DECLARE_PRIVATE(kelvaraHJBIndifferencePriceLinearInterpol)
};

moxAbstractProcess *createKelvaraHJBIndifferencePriceLinearInterpol();

#endif
