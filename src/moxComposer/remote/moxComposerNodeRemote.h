#ifndef MOXCOMPOSERNODEREMOTE_H
#define MOXCOMPOSERNODEREMOTE_H

// A composite whose content runs as a cluster job: on the controller it sends its sub-composition
// and inputs to the job's rank 0 and reads the outputs back; inside a slave evaluator it receives
// the inputs, lets its content run and sends the outputs.

#include <moxComposer/moxComposerNodeComposite>

#include <QDomDocument>
#include <QObject>
#include <QString>

class moxDistributedCommunicator;
class moxDistributedController;
class moxDistributedSlave;
class moxComposerNodeRemotePrivate;
class moxComposerScene;
class moxComposerSceneNodeComposite;

class moxComposerNodeRemote : public QObject, public moxComposerNodeComposite
{
    Q_OBJECT

public:
    moxComposerNodeRemote();
    ~moxComposerNodeRemote() override;

    QString type() override;
    QString titleHint() override;
    void begin() override;
    void end() override;

    void setComposition(QDomDocument composition);
    void setController(moxDistributedController *controller);
    void setJob(QString jobid);
    void setSlave(moxDistributedSlave *slave);
    void setCommunicator(moxDistributedCommunicator *communicator);
    bool isSlave() const;

    // The digest of the composition's text (16 bytes), empty before setComposition.
    QByteArray compositionHash() const;
    QString job() const;

    // Gives every remote node under composite (through composites and control blocks) the text of
    // its own item in scene; a remote node's text carries the nodes nested in it.
    static void updateCompositions(moxComposerScene *scene, moxComposerSceneNodeComposite *composite);

public slots:
    void onJobStarted(QString id);

private:
    friend class moxComposerNodeRemotePrivate;
    moxComposerNodeRemotePrivate *d;
};

#endif // MOXCOMPOSERNODEREMOTE_H
