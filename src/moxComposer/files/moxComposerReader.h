#ifndef MOXCOMPOSERREADER_H
#define MOXCOMPOSERREADER_H

// Turns composition text into scene items, nodes, transmitters and graph: replacing the
// composition, inserting it as a new group, or pasting it into the composite being edited.

#include <QDomNode>
#include <QString>

class moxComposerFactory;
class moxComposerGraph;
class moxComposerScene;
class moxComposerSceneEdge;
class moxComposerSceneNode;
class moxComposerSceneNote;
class moxComposerReaderPrivate;

class moxComposerReader
{
public:
    moxComposerReader();
    virtual ~moxComposerReader();

    void setFactory(moxComposerFactory *factory);
    void setScene(moxComposerScene *scene);
    void setGraph(moxComposerGraph *graph);

    // Either storage form; false when the file cannot be opened or does not decode.
    bool read(const QString &fileName, bool append);
    // A document that fails the checks is refused and the open composition stays, in every mode.
    bool readString(const QString &data, bool append, bool paste);

    virtual moxComposerSceneNote *readNote(QDomNode node);
    virtual moxComposerSceneNode *readNode(QDomNode node, bool paste);
    virtual moxComposerSceneEdge *readEdge(QDomNode node);

    // Why the last read or readString was refused when it showed no box of its own (the file,
    // its coding, text that is not XML or nests too deep); empty after one that succeeded.
    QString errorString() const;

    // Without a GUI (no QApplication, or headless set) problems are log lines instead of boxes.
    static void setHeadless(bool headless);
    static bool headless();

private:
    Q_DISABLE_COPY(moxComposerReader)
    moxComposerReaderPrivate *d;
};

#endif // MOXCOMPOSERREADER_H
