#ifndef MOXCOMPOSERNODE_H
#define MOXCOMPOSERNODE_H

// Root of every composer node: ordered input and output ports (transmitters the concrete node
// owns), a type string, a default title and default port labels.

#include <QList>
#include <QString>

class moxComposerTransmitter;
class moxComposerNodePrivate;

class moxComposerNode
{
public:
    moxComposerNode();
    virtual ~moxComposerNode();

    virtual QString type() = 0;
    virtual QString titleHint();
    virtual QString inputLabelHint(int port);
    virtual QString outputLabelHint(int port);

    // A transmitter already in the list is left alone; a new one gets this node as parent.
    void appendEmitter(moxComposerTransmitter *emitter);
    // Puts the transmitter at that place (the end when out of range) unless it is listed.
    void insertEmitter(int port, moxComposerTransmitter *emitter);
    void removeEmitter(moxComposerTransmitter *emitter);
    // Null, changing nothing, for a position outside the list.
    moxComposerTransmitter *removeEmitter(int port);
    void appendReceiver(moxComposerTransmitter *receiver);
    void insertReceiver(int port, moxComposerTransmitter *receiver);
    void removeReceiver(moxComposerTransmitter *receiver);
    moxComposerTransmitter *removeReceiver(int port);

    QList<moxComposerTransmitter *> emitters() const;
    QList<moxComposerTransmitter *> receivers() const;

    void setTitleHint(const QString &hint);
    void setInputLabelHint(const QString &label, int port);
    void setOutputLabelHint(const QString &label, int port);

private:
    Q_DISABLE_COPY(moxComposerNode)
    moxComposerNodePrivate *d;
};

#endif // MOXCOMPOSERNODE_H
