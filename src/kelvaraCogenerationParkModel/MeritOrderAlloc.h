#ifndef MERITORDERALLOC_H
#define MERITORDERALLOC_H

#include <kelvaraPlants/VirtualPowerPlant.h>

#include <vector>

// Allocation of a power demand along a merit order of virtual power plants.
// The objects belong to the plants' virtual-plant lists; the allocation holds pointers only.
class MeritOrderAlloc
{
public:
    // One virtual power plant; the record lives with the plants that offer it.
    using Object = VirtualPowerPlant;

    explicit MeritOrderAlloc(unsigned n);
    explicit MeritOrderAlloc(std::vector<Object *> &objects);
    virtual ~MeritOrderAlloc();

    virtual void calc_MOA_regimes();
    virtual bool StopAllocTest(unsigned &k) = 0;
    virtual void FullAllocFunc(unsigned &k) = 0;
    virtual void RestAllocFunc(unsigned &k) = 0;

    static bool mod_lesser(Object *a, Object *b);

    const std::vector<Object *> &getObjects() const { return objects; }
    unsigned getNbObjects() const { return nbObjects; }

protected:
    int kind = 0;
    std::vector<Object *> objects;
    unsigned nbObjects = 0;
    unsigned k = 0;
};

#endif
