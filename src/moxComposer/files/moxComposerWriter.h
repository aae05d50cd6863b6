#ifndef MOXCOMPOSERWRITER_H
#define MOXCOMPOSERWRITER_H

// Writes composition text from the items of a composition scene: the whole composition or one
// composite to a file, or one composite as a document.

#include <QDomDocument>
#include <QDomElement>
#include <QString>

class moxComposerScene;
class moxComposerSceneEdge;
class moxComposerSceneNode;
class moxComposerSceneNodeComposite;
class moxComposerSceneNote;
class moxComposerWriterPrivate;

class moxComposerWriter
{
public:
    enum Type
    {
        PlainText = 0,
        Compressed = 1
    };

    moxComposerWriter();
    virtual ~moxComposerWriter();

    void setScene(moxComposerScene *scene);

    // False when no scene is set or the file cannot be written; a file that was there stays.
    bool write(const QString &fileName, Type type = PlainText);
    bool writeNode(moxComposerSceneNodeComposite *composite, const QString &fileName, Type type = PlainText);

    // The content of the composite, or with selfForm one node element of the composite itself.
    QDomDocument toXML(moxComposerSceneNodeComposite *composite, bool selfForm);

    virtual QDomElement writeNote(moxComposerSceneNote *note, QDomElement &parent, QDomDocument &document);
    virtual QDomElement writeNode(moxComposerSceneNode *node, QDomElement &parent, QDomDocument &document);
    virtual QDomElement writeEdge(moxComposerSceneEdge *edge, QDomElement &parent, QDomDocument &document);
    // Called at the end of every leaf element, after its values and implementation.
    virtual void extend(moxComposerSceneNode *node, QDomElement &element, QDomDocument &document);

private:
    Q_DISABLE_COPY(moxComposerWriter)
    moxComposerWriterPrivate *d;
};

#endif // MOXCOMPOSERWRITER_H
