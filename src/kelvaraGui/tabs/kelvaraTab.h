#ifndef KELVARATAB_H
#define KELVARATAB_H

// The central widget of the GUI program: the four analysis tabs in a tab widget, linked to each other
// and to the hidden composition generator that runs them and opens and saves projects.

#include <moxComposer/moxComposerWriter>

#include <QFrame>
#include <QString>

class QTabWidget;
class kelvaraComposerTab;
class kelvaraHJBTab;
class kelvaraPDFTab;
class kelvaraPortfolioTab;
class kelvaraSpotTab;
class kelvaraTabPrivate;

class kelvaraTab : public QFrame
{
    Q_OBJECT

public:
    explicit kelvaraTab(QWidget *parent = nullptr);
    // The tab widget goes first, then the generator, which the tabs point to until then.
    ~kelvaraTab() override;

    // False, with every tab as it was, when the project cannot be read.
    bool compositionOpen(const QString &path);
    // The data-only composition of all four tabs; false, with an existing file untouched, on failure.
    bool compositionSave(const QString &path, moxComposerWriter::Type type);
    bool isComposerModified() const;

    kelvaraSpotTab *spotTab() const;
    kelvaraPortfolioTab *portfolioTab() const;
    kelvaraPDFTab *pdfTab() const;
    kelvaraHJBTab *hjbTab() const;
    kelvaraComposerTab *composerTab() const;
    QTabWidget *tabWidget() const;

protected:
    // Presses, moves and releases that no child took end here: they never reach the window's drag.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    Q_DISABLE_COPY(kelvaraTab)
    kelvaraTabPrivate *d;
};

#endif
