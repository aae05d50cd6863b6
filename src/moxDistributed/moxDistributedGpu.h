#ifndef MOXDISTRIBUTEDGPU_H
#define MOXDISTRIBUTEDGPU_H

// One graphics processor of a cluster node in the resource model.

#include <QObject>

class moxDistributedNode;
class moxDistributedGpuPrivate;

class moxDistributedGpu : public QObject
{
    Q_OBJECT

public:
    enum Model
    {
        T10 = 1,
        C2050 = 2,
        C2070 = 4
    };
    enum Architecture
    {
        Nvidia_1_0 = 1,
        Nvidia_1_3 = 2,
        Nvidia_2_0 = 4,
        Amd = 8
    };

    // Does not add itself to the node.
    explicit moxDistributedGpu(moxDistributedNode *node);
    ~moxDistributedGpu() override;

    Architecture architecture() const;
    void setArchitecture(Architecture architecture);
    Model model() const;
    void setModel(Model model);

private:
    Q_DISABLE_COPY(moxDistributedGpu)
    moxDistributedGpuPrivate *d;
};

#endif
