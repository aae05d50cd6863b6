#ifndef KELVARACOMPOSERFACTORY_H
#define KELVARACOMPOSERFACTORY_H

// The node factory of the application's compositions: lists the application node types beside
// the framework's, makes a node from its type string and hands unknown strings to the framework.

#include <moxComposer/moxComposerFactory>

class kelvaraComposerFactoryPrivate;

class kelvaraComposerFactory : public moxComposerFactory
{
    Q_OBJECT

public:
    // Fills the tables and registers the plot views, the structured grid and its reader.
    kelvaraComposerFactory();
    ~kelvaraComposerFactory() override;

public slots:
    moxComposerNode *create(const QString &type) override;

public:
    QStringList nodes() override;
    QHash<QString, QString> descriptions() override;
    QHash<QString, QStringList> tags() override;
    QHash<QString, QString> types() override;

private:
    Q_DISABLE_COPY(kelvaraComposerFactory)
    kelvaraComposerFactoryPrivate *d;
};

#endif // KELVARACOMPOSERFACTORY_H
