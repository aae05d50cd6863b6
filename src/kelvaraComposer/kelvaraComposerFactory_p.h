#ifndef KELVARACOMPOSERFACTORY_P_H
#define KELVARACOMPOSERFACTORY_P_H

#include <QHash>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class moxComposerNode;

class kelvaraComposerFactoryPrivate
{
public:
    QStringList nodes;
    QHash<QString, QString> descriptions;
    QHash<QString, QStringList> tags;
    QHash<QString, QString> types;
};

// The node classes of one family by type string; each family keeps its own table in its own file
// (kelvaraComposerFactory<Family>.cpp), so families grow without touching each other.
typedef moxComposerNode *(*kelvaraComposerFactoryMaker)();
typedef std::vector<std::pair<const char *, kelvaraComposerFactoryMaker>> kelvaraComposerFactoryMakers;

template <typename Node> moxComposerNode *kelvaraComposerFactoryMake()
{
    return new Node;
}

// The family's node for the type string, null when the family has no class for it (yet).
moxComposerNode *kelvaraComposerFactoryFind(const kelvaraComposerFactoryMakers &makers, const QString &type);

// Spot, producer model and simulation process nodes.
moxComposerNode *kelvaraComposerFactoryCreateModel(const QString &type);
// Optimizer and calibration nodes.
moxComposerNode *kelvaraComposerFactoryCreateCalibration(const QString &type);
// Plot items and view nodes.
moxComposerNode *kelvaraComposerFactoryCreatePlot(const QString &type);
// Sparse matrix builder, solver and operator nodes.
moxComposerNode *kelvaraComposerFactoryCreateMatrix(const QString &type);
// Structured-grid nodes.
moxComposerNode *kelvaraComposerFactoryCreateGrid(const QString &type);
// HJB step nodes and the value-function writer.
moxComposerNode *kelvaraComposerFactoryCreateHJB(const QString &type);

#endif // KELVARACOMPOSERFACTORY_P_H
