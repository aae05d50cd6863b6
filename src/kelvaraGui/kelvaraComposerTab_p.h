/*
 * Holds the state of the composer tab: the composition tables, links to the four analysis tabs,
 * the composer, the workspace widgets and the modified flag.
 */
#ifndef KELVARACOMPOSERTAB_P_H
#define KELVARACOMPOSERTAB_P_H

#include "kelvaraCompositionTables.h"

#include <QPointer>

class QPushButton;
class QSplitter;
class QWidget;
class kelvaraComposer;
class kelvaraHJBTab;
class kelvaraPDFTab;
class kelvaraPortfolioTab;
class kelvaraSpotTab;
class moxDistributor;
class moxLogView;

class kelvaraComposerTabPrivate
{
public:
    kelvaraCompositionTables tables;
    bool titles = true;
    // The four tab pointers are guarded: each turns null when its tab is destroyed, so test it
    // before use.
    QPointer<kelvaraSpotTab> spotTab;
    QPointer<kelvaraPortfolioTab> portfolioTab;
    QPointer<kelvaraPDFTab> pdfTab;
    QPointer<kelvaraHJBTab> hjbTab;
    // From here on the pointers are plain: they are not reset when their object is deleted.
    kelvaraComposer *composer = nullptr;
    // The node library view and the node editor of the workspace; never shown.
    QWidget *factoryView = nullptr;
    QWidget *nodeEditor = nullptr;
    moxDistributor *distributor = nullptr;
    moxLogView *logView = nullptr;
    QSplitter *mainSplitter = nullptr;
    bool modified = false;
    QPushButton *compositionButton = nullptr;
    QPushButton *distributionButton = nullptr;
};

#endif
