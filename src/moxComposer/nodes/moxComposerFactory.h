#ifndef MOXCOMPOSERFACTORY_H
#define MOXCOMPOSERFACTORY_H

// The registry of the framework's node types (display name, description, tags and type string of
// each, for the palette) that makes a node from its type string for the scene's commands and the
// composition reader. The application's factory overrides create() and falls back to it.

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

class moxComposerNode;
class moxComposerFactoryPrivate;

class moxComposerFactory : public QObject
{
    Q_OBJECT

public:
    moxComposerFactory();
    ~moxComposerFactory() override;

public slots:
    // A new node that the caller owns; null for a type string no node answers.
    virtual moxComposerNode *create(const QString &type);

public:
    // Copies of the tables: display names in registration order, and per display name its
    // description, tags and type string.
    virtual QStringList nodes();
    virtual QHash<QString, QString> descriptions();
    virtual QHash<QString, QStringList> tags();
    virtual QHash<QString, QString> types();

private:
    void initNodeNumberOperatorUnary();
    void initNodeNumberOperatorBinary();
    void initNodeBooleanOperators();
    void initNodeArrayScalar();
    void initNodeContainerData();
    void initNodeVectorInteger();
    void initNodeVectorReal();
    void initNodeMatrixSquareReal();
    void initNodeVector3D();
    void initNodeQuaternion();
    void initNodeControl();

    Q_DISABLE_COPY(moxComposerFactory)
    moxComposerFactoryPrivate *d;
};

#endif // MOXCOMPOSERFACTORY_H
