#ifndef MERITORDERBASIC_H
#define MERITORDERBASIC_H

#include "MeritOrderAlloc.h"

// Allocates a demand along the merit order: full capacities until the demand is met, then
// the part of the marginal object that meets it exactly.
class MeritOrderBasic : public MeritOrderAlloc
{
public:
    MeritOrderBasic();
    MeritOrderBasic(std::vector<Object *> &objects, const double &demand);
    ~MeritOrderBasic() override;

    void calc_MOA_regimes() override;
    bool StopAllocTest(unsigned &k) override;
    void FullAllocFunc(unsigned &k) override;
    void RestAllocFunc(unsigned &k) override;

    double getDemand() const { return D; }
    double getCumulatedCapacity() const { return cumCapacity; }
    unsigned getStopIndex() const { return k; }

protected:
    double D = 0.0;
    double cumCapacity = 0.0;
};

#endif
