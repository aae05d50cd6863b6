#ifndef CHPCONCAVE_H
#define CHPCONCAVE_H

#include <kelvaraPlants/SingleCycleCHP.h>
#include <kelvaraPlants/VirtualPowerPlant.h>

#include <vector>

class PiecewiseLinearConcaveProductionFunction;

// A combined heat and power plant with a concave piecewise-linear characteristic and the
// virtual power plants it offers to the merit order. Nothing pointed to is owned.
class CHPConcave : public SingleCycleCHP
{
public:
    CHPConcave(PiecewiseLinearConcaveProductionFunction *productionFunction,
               RegularTransitionCost *transitionCost);
    ~CHPConcave() override;

    // Does nothing.
    void comp_bestOP() override;

    bool &isDecomposed() { return decomposed; }
    bool &isAdded_reg_xHde() { return addedReg; }
    int &getIdx_reg_xHde_last() { return idxRegLast; }
    std::vector<VirtualPowerPlant *> &getVpp() { return vpp; }
    PiecewiseLinearConcaveProductionFunction *getPdtFunc() const { return pdtFunc; }

private:
    PiecewiseLinearConcaveProductionFunction *pdtFunc;
    bool decomposed;
    bool addedReg;
    int idxRegLast;
    std::vector<VirtualPowerPlant *> vpp;
};

#endif // CHPCONCAVE_H
