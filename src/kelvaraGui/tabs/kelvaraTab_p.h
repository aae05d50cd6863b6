/*
 * Holds the pointers that kelvaraTab works through; they start null, its constructor fills them,
 * and its destructor deletes the tab widget and the generator by hand.
 */
#ifndef KELVARATAB_P_H
#define KELVARATAB_P_H

class QTabWidget;
class kelvaraComposerTab;
class kelvaraHJBTab;
class kelvaraPDFTab;
class kelvaraPortfolioTab;
class kelvaraSpotTab;

class kelvaraTabPrivate
{
public:
    kelvaraSpotTab *spotTab = nullptr;
    kelvaraPortfolioTab *portfolioTab = nullptr;
    kelvaraPDFTab *pdfTab = nullptr;
    kelvaraHJBTab *hjbTab = nullptr;
    // No parent, never shown; deleted after the tab widget.
    kelvaraComposerTab *composerTab = nullptr;
    QTabWidget *tabWidget = nullptr;
};

#endif
