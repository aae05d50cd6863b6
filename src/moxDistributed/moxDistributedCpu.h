#ifndef MOXDISTRIBUTEDCPU_H
#define MOXDISTRIBUTEDCPU_H

// One processor of a cluster node in the resource model; owns its cores.

#include <QList>
#include <QObject>

class moxDistributedCore;
class moxDistributedNode;
class moxDistributedCpuPrivate;

class moxDistributedCpu : public QObject
{
    Q_OBJECT

public:
    enum Architecture
    {
        x86 = 1,
        x86_64 = 2
    };
    enum Model
    {
        Xeon = 1,
        Opteron = 2
    };

    // Does not add itself to the node.
    explicit moxDistributedCpu(moxDistributedNode *node);
    // Deletes every core, never their jobs.
    ~moxDistributedCpu() override;

    Architecture architecture() const;
    void setArchitecture(Architecture architecture);
    Model model() const;
    void setModel(Model model);
    // Cores per CPU of the node.
    int cardinality() const;
    void setCardinality(int cardinality);

    QList<moxDistributedCore *> cores() const;
    // Appends and takes ownership.
    moxDistributedCpu &operator<<(moxDistributedCore *core);

private:
    Q_DISABLE_COPY(moxDistributedCpu)
    moxDistributedCpuPrivate *d;
};

#endif
