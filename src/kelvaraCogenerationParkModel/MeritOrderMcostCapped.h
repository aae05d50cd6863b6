#ifndef MERITORDERMCOSTCAPPED_H
#define MERITORDERMCOSTCAPPED_H

#include "MeritOrderBasic.h"

// Merit order that also stops at the first object whose marginal cost reaches the cap price;
// the object at which it stops gets no new allocation.
class MeritOrderMcostCapped : public MeritOrderBasic
{
public:
    MeritOrderMcostCapped();
    MeritOrderMcostCapped(std::vector<Object *> &objects, const double &capPrice, const double &demand);
    ~MeritOrderMcostCapped() override;

    bool StopAllocTest(unsigned &k) override;
    void RestAllocFunc(unsigned &k) override;

    double getCapPrice() const { return capPrice; }

private:
    double capPrice = 0.0;
};

#endif
