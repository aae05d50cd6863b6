#ifndef MOXCOMPOSERTRANSMITTER_H
#define MOXCOMPOSERTRANSMITTER_H

// One port of a composer node: values travel between ports as pointers, from a source (emitter or
// variant) to the receivers that accepted it; proxies only pass connections through.

#include "moxComposerTransmitterLinkList.h"

#include <QDebug>
#include <QList>
#include <QString>
#include <QVariant>

class moxAbstractData;
class moxAbstractContainerWrapper;
class moxComposerNode;
class moxComposerTransmitterPrivate;
class moxComposerTransmitterVariant;
template <typename T> class moxMatrix;

class moxComposerTransmitter
{
public:
    enum Kind
    {
        Emitter = 0,
        Receiver = 1,
        Proxy = 2,
        Variant = 3,
        EmitterContainer = 4,
        ReceiverContainer = 5
    };
    enum DataTransmission
    {
        CopyOnShare = 0,
        CopyAlways = 1,
        NoCopy = 2
    };

    explicit moxComposerTransmitter(moxComposerNode *parent = nullptr);
    virtual ~moxComposerTransmitter();

    virtual void clearData();
    virtual int kind() const = 0;
    virtual QString kindName() const = 0;
    virtual QVariant &variant();
    virtual moxAbstractData *object();
    virtual moxMatrix<double> *matrix();
    virtual moxAbstractContainerWrapper *container();
    virtual int dataType();
    virtual QString dataIdentifier();
    virtual QString dataDescription();
    virtual void setActive(bool active);
    virtual void activateEmitter(moxComposerTransmitter *emitter);
    virtual void activateEmitter(moxComposerTransmitterVariant *emitter);
    virtual bool enableCopy();
    virtual bool connect(moxComposerTransmitter *transmitter);
    virtual bool disconnect(moxComposerTransmitter *transmitter);
    virtual moxComposerTransmitterLinkMap leftLinks(moxComposerTransmitter *from,
                                                    moxComposerTransmitterLinkList list);
    virtual moxComposerTransmitterLinkMap rightLinks(moxComposerTransmitter *from,
                                                     moxComposerTransmitterLinkList list);

    void setParentNode(moxComposerNode *node);
    moxComposerNode *parentNode() const;
    bool active() const;
    void setDataTransmission(DataTransmission mode);
    DataTransmission dataTransmission() const;
    void setRequired(bool required);
    bool required() const;

    void appendNext(moxComposerTransmitter *transmitter);
    void removeNext(moxComposerTransmitter *transmitter);
    void appendPrevious(moxComposerTransmitter *transmitter);
    void removePrevious(moxComposerTransmitter *transmitter);
    QList<moxComposerTransmitter *> next() const;
    QList<moxComposerTransmitter *> previous() const;

    void appendReceiver(moxComposerTransmitter *transmitter);
    void removeReceiver(moxComposerTransmitter *transmitter);
    int receiverCount() const;
    QList<moxComposerTransmitter *> receivers() const;

    // Records the edge t1 -> t2 and connects every source and target it joins; valid and invalid
    // receive the links of accepted and refused pairs, each link once.
    static bool onTransmittersConnected(moxComposerTransmitter *t1, moxComposerTransmitter *t2,
                                        moxComposerTransmitterLinkList &validLinks,
                                        moxComposerTransmitterLinkList &invalidLinks);
    // Removes the edge t1 -> t2 and disconnects every pair it joined; links receives their links.
    static bool onTransmittersDisconnected(moxComposerTransmitter *t1, moxComposerTransmitter *t2,
                                           moxComposerTransmitterLinkList &links);

protected:
    // Every receiver that accepted this source lets it go; called by the destructors of the
    // sources, while their own type is still whole.
    void detachFromReceivers();
    void setDataType(int type);
    void setObject(moxAbstractData *object);
    void setMatrix(moxMatrix<double> *matrix);
    void setContainer(moxAbstractContainerWrapper *container);
    // The transmitter's own fields, without any read-through of subclasses.
    QVariant &ownVariant();
    int ownDataType() const;
    moxAbstractData *ownObject() const;
    moxMatrix<double> *ownMatrix() const;
    moxAbstractContainerWrapper *ownContainer() const;
    void setActiveFlag(bool active);
    // Whether t lies on the path of links (as source or destination of one of them).
    static bool onPath(const moxComposerTransmitterLinkList &list, const moxComposerTransmitter *t);
    // One entry per link of list under key.
    static moxComposerTransmitterLinkMap endOfPath(moxComposerTransmitter *key,
                                                   const moxComposerTransmitterLinkList &list);

private:
    Q_DISABLE_COPY(moxComposerTransmitter)
    friend class moxComposerTransmitterLink;
    moxComposerTransmitterPrivate *d;
};

QDebug operator<<(QDebug debug, moxComposerTransmitter &transmitter);
QDebug operator<<(QDebug debug, moxComposerTransmitter *transmitter);

#endif // MOXCOMPOSERTRANSMITTER_H
