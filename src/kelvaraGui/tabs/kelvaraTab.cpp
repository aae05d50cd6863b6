/*
 * Builds the four analysis tabs and the generator, hands each the pointers it needs, puts the tabs
 * in a tab widget and connects their run signals to the generator's slots. After construction the
 * class only forwards: opening, saving and the modified state go to the generator, the getters
 * return the stored pointers. A click in a tab thus reaches the generator through a signal, and
 * the generator reaches the tabs through the pointers set here. All of these are plain pointers,
 * so the order of creation and deletion matters.
 */
#include "kelvaraTab.h"
#include "kelvaraTab_p.h"

#include <kelvaraGui/kelvaraComposerTab>
#include "kelvaraHJBTab.h"
#include "kelvaraPDFTab.h"
#include "kelvaraPortfolioTab.h"
#include "kelvaraSpotTab.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QTabWidget>

kelvaraTab::kelvaraTab(QWidget *parent) : QFrame(parent, Qt::WindowFlags()), d(new kelvaraTabPrivate)
{
    // First: building it registers the plot view types that the tabs' panels create.
    d->composerTab = new kelvaraComposerTab(nullptr);

    // The order follows the links: the portfolio tab takes the spot tab, and the density and HJB
    // tabs take both, so each tab exists before a later one is given it.
    d->spotTab = new kelvaraSpotTab;
    d->portfolioTab = new kelvaraPortfolioTab;
    d->portfolioTab->setSpotTab(d->spotTab);
    d->pdfTab = new kelvaraPDFTab;
    d->pdfTab->setSpotTab(d->spotTab);
    d->pdfTab->setPortfolioTab(d->portfolioTab);
    d->hjbTab = new kelvaraHJBTab;
    d->hjbTab->setSpotTab(d->spotTab);
    d->hjbTab->setPortfolioTab(d->portfolioTab);

    d->spotTab->setComposerTab(d->composerTab);
    d->portfolioTab->setComposerTab(d->composerTab);
    d->pdfTab->setComposerTab(d->composerTab);
    d->hjbTab->setComposerTab(d->composerTab);

    // The links go both ways. Both halves are set before the first signal is connected, so no run
    // can start with a half-linked generator.
    d->composerTab->setSpotTab(d->spotTab);
    d->composerTab->setPortfolioTab(d->portfolioTab);
    d->composerTab->setPDFTab(d->pdfTab);
    d->composerTab->setHJBTab(d->hjbTab);

    d->tabWidget = new QTabWidget;
    d->tabWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    d->tabWidget->setIconSize(QSize(20, 20));
    d->tabWidget->setFocusPolicy(Qt::NoFocus);
    // Inserting a page hands it to the tab widget, which is why the destructor has no delete for
    // the single tabs.
    d->tabWidget->insertTab(0, d->spotTab, QStringLiteral("Electricity market"));
    d->tabWidget->insertTab(1, d->portfolioTab, QStringLiteral("Producer portfolio"));
    d->tabWidget->insertTab(2, d->pdfTab, QStringLiteral("Probability density function analyse"));
    d->tabWidget->insertTab(3, d->hjbTab, QStringLiteral("Hamilton-Jacobi-Bellman analyse"));

    QHBoxLayout *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(d->tabWidget);

    connect(d->spotTab, &kelvaraSpotTab::spotClicked, d->composerTab, &kelvaraComposerTab::onSpotClicked);
    connect(d->spotTab, &kelvaraSpotTab::spotDayNightClicked, d->composerTab,
            &kelvaraComposerTab::onSpotDayNightClicked);
    connect(d->spotTab, &kelvaraSpotTab::calibrationClicked, d->composerTab,
            &kelvaraComposerTab::onCalibrationClicked);
    connect(d->spotTab, &kelvaraSpotTab::calibrationDayNightClicked, d->composerTab,
            &kelvaraComposerTab::onCalibrationDayNightClicked);
    connect(d->portfolioTab, &kelvaraPortfolioTab::controlPathClicked, d->composerTab,
            &kelvaraComposerTab::onControlPathClicked);
    connect(d->pdfTab, &kelvaraPDFTab::pdfClicked, d->composerTab, &kelvaraComposerTab::onPDFClicked);
    connect(d->hjbTab, &kelvaraHJBTab::hjbClicked, d->composerTab, &kelvaraComposerTab::onHJBClicked);
    connect(d->hjbTab, &kelvaraHJBTab::hjbIndifferencePriceClicked, d->composerTab,
            &kelvaraComposerTab::onHJBIndifferencePriceClicked);
    connect(d->hjbTab, &kelvaraHJBTab::hjbIsolinesClicked, d->composerTab,
            &kelvaraComposerTab::onHJBIsolinesClicked);

    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

kelvaraTab::~kelvaraTab()
{
    // The tabs and their panels go before the generator they point to.
    delete d->tabWidget;
    // The generator was built without a parent, so nothing else frees it. Deleting the tab widget
    // by hand has already taken it out of this frame's children, so the base class does not delete
    // it again.
    delete d->composerTab;
    delete d;
}

bool kelvaraTab::compositionOpen(const QString &path)
{
    return d->composerTab->compositionOpen(path);
}

bool kelvaraTab::compositionSave(const QString &path, moxComposerWriter::Type type)
{
    return d->composerTab->compositionSave(path, type, kelvaraComposerTab::DataOnly);
}

bool kelvaraTab::isComposerModified() const
{
    return d->composerTab->isComposerModified();
}

kelvaraSpotTab *kelvaraTab::spotTab() const
{
    return d->spotTab;
}

kelvaraPortfolioTab *kelvaraTab::portfolioTab() const
{
    return d->portfolioTab;
}

kelvaraPDFTab *kelvaraTab::pdfTab() const
{
    return d->pdfTab;
}

kelvaraHJBTab *kelvaraTab::hjbTab() const
{
    return d->hjbTab;
}

kelvaraComposerTab *kelvaraTab::composerTab() const
{
    return d->composerTab;
}

QTabWidget *kelvaraTab::tabWidget() const
{
    return d->tabWidget;
}

// The handler of QWidget would ignore the event and so pass it on to the parent; that is why these
// three overrides do not call it.
void kelvaraTab::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void kelvaraTab::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void kelvaraTab::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}
