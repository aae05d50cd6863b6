#ifndef KELVARACOMPOSERTAB_P_H
#define KELVARACOMPOSERTAB_P_H

#include "kelvaraCompositionTables.h"

#include <moxComposer/moxComposerDocument>

#include <QList>
#include <QPair>
#include <QPointer>

class QPushButton;
class QSplitter;
class QWidget;
class kelvaraComposer;
class kelvaraHJBTab;
class kelvaraPDFTab;
class kelvaraPortfolioTab;
class kelvaraSpotTab;
class moxComposerFactoryView;
class moxComposerSceneNodeEditor;
class moxDistributor;
class moxLogView;

class kelvaraComposerTabPrivate
{
public:
    static QString real(double value) { return moxComposerShortNumber(value); }
    static QString integer(long long value) { return QString::number(value); }

    void add(uint &id, const QString &title, const QString &type, const QString &value, const QString &x,
             const QString &y)
    {
        tables.addNode(id, title, QStringLiteral("root"), type, value, x, y);
    }
    // Fifty rows below the last one.
    void addRow(uint &id, int &y, const QString &title, const QString &type, const QString &value,
                const QString &x)
    {
        y += 50;
        add(id, title, type, value, x, QString::number(y));
    }
    void edge(const QString &source, const QString &destination, const QString &port)
    {
        tables.addEdge(QStringLiteral("root"), source, QStringLiteral("0"), destination, port);
    }

    kelvaraCompositionTables tables;
    bool titles = true;
    QPointer<kelvaraSpotTab> spotTab;
    QPointer<kelvaraPortfolioTab> portfolioTab;
    QPointer<kelvaraPDFTab> pdfTab;
    QPointer<kelvaraHJBTab> hjbTab;
    kelvaraComposer *composer = nullptr;
    // The node library view and the node editor of the workspace; never shown.
    moxComposerFactoryView *factoryView = nullptr;
    moxComposerSceneNodeEditor *nodeEditor = nullptr;
    moxDistributor *distributor = nullptr;
    moxLogView *logView = nullptr;
    QSplitter *mainSplitter = nullptr;
    bool modified = false;
    QPushButton *compositionButton = nullptr;
    QPushButton *distributionButton = nullptr;
    // Refuses, after a build, a plant whose name node another record replaced.
    void checkPlantNames();

    // The first plant name of the build that cannot stand as a title.
    QString refusedPlant;
    // Each plant's name and the id of its name node.
    QList<QPair<QString, QString>> plantNames;
};

#endif
