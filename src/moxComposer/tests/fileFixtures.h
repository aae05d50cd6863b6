#ifndef FILEFIXTURES_H
#define FILEFIXTURES_H

// A composition as the composer holds it (factory, graph, scene) with helpers that read and write
// its text and add items the way the scene's commands do.

#include <moxComposer/moxComposerDocument>
#include <moxComposer/moxComposerFactory>
#include <moxComposer/moxComposerGraph>
#include <moxComposer/moxComposerNode>
#include <moxComposer/moxComposerNodeComposite>
#include <moxComposer/moxComposerNodeControl>
#include <moxComposer/moxComposerReader>
#include <moxComposer/moxComposerScene>
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxComposer/moxComposerSceneNodeControl>
#include <moxComposer/moxComposerSceneNodeLeaf>
#include <moxComposer/moxComposerWriter>

class tstFiles
{
public:
    tstFiles() { scene.setGraph(&graph); }
    ~tstFiles() { graph.clear(); }

    bool read(const QString &text, bool append = false, bool paste = false)
    {
        moxComposerReader reader;
        reader.setFactory(&factory);
        reader.setScene(&scene);
        reader.setGraph(&graph);
        const bool read = reader.readString(text, append, paste);
        error = reader.errorString();
        return read;
    }
    bool readFile(const QString &fileName, bool append = false)
    {
        moxComposerReader reader;
        reader.setFactory(&factory);
        reader.setScene(&scene);
        reader.setGraph(&graph);
        const bool read = reader.read(fileName, append);
        error = reader.errorString();
        return read;
    }
    QString text(moxComposerSceneNodeComposite *composite = nullptr, bool self = false)
    {
        moxComposerWriter writer;
        writer.setScene(&scene);
        return moxComposerDocumentText(writer.toXML(composite ? composite : scene.root(), self));
    }
    // An item of the right kind for the factory's node of that type, added to the composite.
    moxComposerSceneNode *add(const QString &type, moxComposerSceneNodeComposite *parent = nullptr)
    {
        parent = parent ? parent : scene.root();
        moxComposerNode *node = factory.create(type);
        if (!node)
            return nullptr;
        moxComposerSceneNode *item = nullptr;
        if (dynamic_cast<moxComposerNodeControl *>(node))
            item = new moxComposerSceneNodeControl;
        else if (dynamic_cast<moxComposerNodeComposite *>(node))
            item = new moxComposerSceneNodeComposite;
        else
            item = new moxComposerSceneNodeLeaf;
        item->wrap(node);
        item->setParent(parent);
        parent->addNode(item);
        graph.addNode(item);
        scene.addItem(item);
        return item;
    }
    moxComposerSceneNode *top(int i) const { return scene.root()->nodes().value(i); }

    moxComposerFactory factory;
    moxComposerGraph graph;
    moxComposerScene scene;
    // The reader's errorString() after the last read.
    QString error;
};

#endif // FILEFIXTURES_H
