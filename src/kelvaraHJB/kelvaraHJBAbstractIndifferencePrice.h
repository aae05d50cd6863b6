#ifndef KELVARAHJBABSTRACTINDIFFERENCEPRICE_H
#define KELVARAHJBABSTRACTINDIFFERENCEPRICE_H

// Derives the indifference price of allowances from a value function shown in a 3D surface view.
// Implementations live in plugins and are created by type name through the process factory.

#include <moxContainer/moxContainerVector>
#include <moxCore/moxAbstractProcess>

class moxAbstractView;
class kelvaraHJBAbstractIndifferencePricePrivate;

class kelvaraHJBAbstractIndifferencePrice : public moxAbstractProcess
{
    Q_OBJECT

public:
    kelvaraHJBAbstractIndifferencePrice();
    kelvaraHJBAbstractIndifferencePrice(const kelvaraHJBAbstractIndifferencePrice &other);
    ~kelvaraHJBAbstractIndifferencePrice() override;

    kelvaraHJBAbstractIndifferencePrice &operator=(const kelvaraHJBAbstractIndifferencePrice &other);
    QString identifier() const override;

    virtual void setView(const moxAbstractView *view) = 0;
    virtual void setQuota(const double &quota) = 0;
    virtual void setElasticityOfTheUtilityFunction(const double &elasticity) = 0;
    virtual moxContainerVector<double> *emissionVector() const = 0;
    virtual moxContainerVector<double> *spotVector() const = 0;
    virtual moxContainerVector<double> *indifferencePrice() const = 0;

protected:
    kelvaraHJBAbstractIndifferencePrice(kelvaraHJBAbstractIndifferencePricePrivate &d, QObject *parent);
    kelvaraHJBAbstractIndifferencePrice(kelvaraHJBAbstractIndifferencePricePrivate &d,
                                        const kelvaraHJBAbstractIndifferencePrice &other);

private:
    MOX_DECLARE_PRIVATE(kelvaraHJBAbstractIndifferencePrice)
};

#endif
