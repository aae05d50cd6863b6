#ifndef MOXDISTRIBUTEDNODE_H
#define MOXDISTRIBUTEDNODE_H

// One machine of a cluster in the controller's resource model; owns its CPUs and GPUs.

#include <QList>
#include <QObject>
#include <QString>

class moxDistributedCpu;
class moxDistributedGpu;
class moxDistributedNodePrivate;

class moxDistributedNode : public QObject
{
    Q_OBJECT

public:
    // Distinct bits, so that views can combine them into flag sets.
    enum Network
    {
        Ethernet1G = 1,
        Ethernet10G = 2,
        Myrinet2G = 4,
        Myrinet10G = 8,
        Infiniband10G = 16,
        Infiniband20G = 32,
        Infiniband40G = 64
    };
    enum State
    {
        Free = 1,
        Busy = 2,
        Down = 4,
        StandBy = 8,
        Absent = 16
    };
    enum Brand
    {
        Hp = 1,
        Ibm = 2,
        Dell = 4,
        Carri = 8
    };

    moxDistributedNode();
    // Deletes every CPU and GPU of the node.
    ~moxDistributedNode() override;

    QList<Network> networks() const;
    QList<moxDistributedCpu *> cpus() const;
    QList<moxDistributedGpu *> gpus() const;

    QString name() const;
    Network network() const;
    State state() const;
    Brand brand() const;
    void setName(const QString &name);
    void setNetwork(Network network);
    void setState(State state);
    void setBrand(Brand brand);

    // Append and take ownership.
    moxDistributedNode &operator<<(moxDistributedCpu *cpu);
    moxDistributedNode &operator<<(moxDistributedGpu *gpu);

private:
    Q_DISABLE_COPY(moxDistributedNode)
    moxDistributedNodePrivate *d;
};

#endif
