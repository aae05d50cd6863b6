#ifndef MOXCOMPOSERREADER_P_H
#define MOXCOMPOSERREADER_P_H

#include <QDomDocument>
#include <QHash>
#include <QPair>
#include <QStringList>

class moxComposerFactory;
class moxComposerGraph;
class moxComposerScene;
class moxComposerSceneNode;
class moxComposerSceneNodeComposite;
class moxComposerSceneNodeControl;
class moxComposerTransmitter;

class moxComposerReaderPrivate
{
public:
    // Whether every implementation named in the document is registered.
    bool check(const QDomDocument &document);
    // Whether the document can be read at all; error names the first element that cannot.
    bool validate(const QDomElement &root, QString *error);

    moxComposerFactory *factory = nullptr;
    moxComposerScene *scene = nullptr;
    // Why the last read was refused without a box of its own.
    QString error;
    moxComposerGraph *graph = nullptr;
    QHash<int, moxComposerSceneNode *> ids;
    moxComposerSceneNodeComposite *root = nullptr;
    moxComposerSceneNodeComposite *current = nullptr;
    moxComposerSceneNodeControl *control = nullptr;
    QStringList missing;
    // Validity of each transmitter pair joined during the read, the last connection deciding;
    // edges are marked from it once at the end of the read.
    QHash<QPair<moxComposerTransmitter *, moxComposerTransmitter *>, bool> marks;

private:
    struct TypeInfo
    {
        bool known = false;
        bool composite = false;
        bool control = false;
        bool caseControl = false;
        int blocks = 0;
    };
    TypeInfo info(const QString &type);
    bool validateNode(const QDomElement &element, int depth, QString *error);
    bool validateContent(const QDomElement &parent, int depth, QString *error);
    QHash<QString, TypeInfo> types;
};

#endif // MOXCOMPOSERREADER_P_H
