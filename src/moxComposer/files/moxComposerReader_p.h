#ifndef MOXCOMPOSERREADER_P_H
#define MOXCOMPOSERREADER_P_H

#include <QDomDocument>
#include <QHash>
#include <QPair>
#include <QSet>
#include <QStringList>

class moxComposerFactory;
class moxComposerGraph;
class moxComposerScene;
class moxComposerSceneNode;
class moxComposerSceneNodeComposite;
class moxComposerSceneNodeControl;
class moxComposerScenePort;
class moxComposerTransmitter;

class moxComposerReaderPrivate
{
public:
    // Whether every implementation named in the document is registered.
    bool check(const QDomDocument &document);
    // Whether the text may go to the XML parsers: no document type subset, few attributes per element,
    // bounded nesting and counts, well-formed; linear in the text's length.
    bool preflight(const QString &data, QString *error);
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
    // The port pairs of the edges read so far.
    QSet<QPair<moxComposerScenePort *, moxComposerScenePort *>> edgeEnds;

private:
    // The values a leaf of the type reads as numbers or truth values.
    enum ValueKind
    {
        NoNumber,
        Boolean,
        Integer,
        Real
    };
    struct TypeInfo
    {
        bool known = false;
        bool composite = false;
        bool control = false;
        bool caseControl = false;
        int blocks = 0;
        // Transmitters of a node of the type, which become ports.
        int ports = 0;
        ValueKind value = NoNumber;
    };
    TypeInfo info(const QString &type);
    bool validateNode(const QDomElement &element, int depth, QString *error);
    bool validateContent(const QDomElement &parent, int depth, QString *error);
    bool validateId(const QDomElement &element, QString *error);
    QHash<QString, TypeInfo> types;
    // The ids of the node elements validated so far.
    QSet<int> givenIds;
};

#endif // MOXCOMPOSERREADER_P_H
