/*
 * Keeps the settings of the density analysis as named texts beside a result panel. Setters write
 * to the field store f and getters read back by the same key. Import and export of graphs data
 * depend on the composer tab, which has to be set first, and the reference period shown at the top
 * follows the spot tab passed to setSpotTab.
 */
#include "kelvaraPDFTab.h"

#include "kelvaraComposerTab.h"
#include "kelvaraGroupBox.h"
#include "kelvaraPDFView.h"
#include "kelvaraReferencePeriodMirror.h"
#include "kelvaraScrollArea.h"
#include "kelvaraSpotTab.h"
#include "kelvaraTabFields_p.h"
#include "kelvaraTabFrame.h"

// The composer, spot and portfolio tabs are linked by plain pointers that are neither deleted nor
// reset here, so they must stay alive while this tab uses them.
class kelvaraPDFTabPrivate
{
public:
    kelvaraComposerTab *composerTab = nullptr;
    kelvaraPDFView *panel = nullptr;
    kelvaraSpotTab *spotTab = nullptr;
    kelvaraPortfolioTab *portfolioTab = nullptr;
    kelvaraReferencePeriodMirror *referencePeriod = nullptr;
    kelvaraScrollArea *scroll = nullptr;
    kelvaraTabFields f;
};

kelvaraPDFTab::kelvaraPDFTab(QWidget *parent) : QFrame(parent), d(new kelvaraPDFTabPrivate)
{
    // Must exist before the column is built, because the graphs section is created for this panel.
    d->panel = new kelvaraPDFView(this);
    // The frame: the mirrored period first, the graphs-data rows last, the panel beside them.
    d->referencePeriod = new kelvaraReferencePeriodMirror;
    d->scroll = kelvaraTabFrame::createColumn(kelvaraTabFrame::Density,
                                              QList<kelvaraGroupBox *>()
                                                  << d->referencePeriod
                                                  << kelvaraTabFrame::createGraphsSection(this, d->panel));
    kelvaraTabFrame::layOut(kelvaraTabFrame::Density, this, d->scroll, d->panel);
    connect(d->panel, &kelvaraPDFView::showAreaData, this, &kelvaraPDFTab::onShowAreaData);
    // Written straight to the field, so setterCalls does not list it. It is the one field given a
    // starting text here.
    d->f.fields.insert("resetGraphsBeforeSimulation", "0");
}

kelvaraPDFTab::~kelvaraPDFTab()
{
    delete d;
}

void kelvaraPDFTab::setComposerTab(kelvaraComposerTab *tab)
{
    d->composerTab = tab;
}

kelvaraComposerTab *kelvaraPDFTab::composerTab() const
{
    return d->composerTab;
}

// Changing the spot tab also redirects the mirrored period, so use this method and do not assign
// the pointer alone.
void kelvaraPDFTab::setSpotTab(kelvaraSpotTab *tab)
{
    d->spotTab = tab;
    d->referencePeriod->follow(tab);
}

kelvaraSpotTab *kelvaraPDFTab::spotTab() const
{
    return d->spotTab;
}

// Just stored and handed back by portfolioTab; unlike the spot tab, it is not passed to the
// mirror.
void kelvaraPDFTab::setPortfolioTab(kelvaraPortfolioTab *tab)
{
    d->portfolioTab = tab;
}

kelvaraPortfolioTab *kelvaraPDFTab::portfolioTab() const
{
    return d->portfolioTab;
}

kelvaraReferencePeriodMirror *kelvaraPDFTab::referencePeriod() const
{
    return d->referencePeriod;
}

// True hides the settings column and false shows it, whatever the name of the connected signal
// suggests.
void kelvaraPDFTab::onShowAreaData(bool hide)
{
    d->scroll->setVisible(!hide);
}

void kelvaraPDFTab::addGraphsData()
{
    kelvaraTabFrame::openAddGraphsDialog(this, kelvaraTabFrame::Density);
}

void kelvaraPDFTab::addGraphsData(const QString &path)
{
    // With no composer tab set, nothing is added and no message appears. PDFGraphsData is what
    // sets this call apart from the HJB tab's.
    if (d->composerTab)
        d->composerTab->compositionAddGraphs(path, kelvaraComposerTab::PDFGraphsData);
}

void kelvaraPDFTab::exportGraphsData()
{
    const QString path = kelvaraTabFrame::execExportGraphsDialog(this, kelvaraTabFrame::Density);
    // An empty path ends the export quietly; otherwise the overload writes the file and shows any
    // error itself.
    if (!path.isEmpty())
        exportGraphsData(path);
}

bool kelvaraPDFTab::exportGraphsData(const QString &path)
{
    // A missing composer tab gives false without attempting a save, and the user sees the same
    // message as for a failed write.
    const bool written = d->composerTab && d->composerTab->compositionSave(path, moxComposerWriter::PlainText,
                                                                           kelvaraComposerTab::PDFGraphsData);
    if (!written)
        kelvaraTabFrame::critical(QStringLiteral("Unable to write file ") + path);
    return written;
}

kelvaraPDFView *kelvaraPDFTab::pdfView() const
{
    return d->panel;
}

QStringList kelvaraPDFTab::setterCalls() const
{
    return d->f.calls;
}

void kelvaraPDFTab::clearSetterCalls()
{
    d->f.calls.clear();
}

int kelvaraPDFTab::resetGraphsBeforeSimulation() const
{
    return d->f.integer("resetGraphsBeforeSimulation");
}

// The two simulation counts and the number of bins are read through truncated, unlike the reset
// field above, which uses integer.
int kelvaraPDFTab::numberOfMonteCarloSimulations() const
{
    return d->f.truncated("numberOfMonteCarloSimulations");
}

int kelvaraPDFTab::numberOfMonteCarloSimulationsPreStep() const
{
    return d->f.truncated("numberOfMonteCarloSimulationsPreStep");
}

int kelvaraPDFTab::numberOfBins() const
{
    return d->f.truncated("numberOfBins");
}

// The first string is the recorded call name and the second the key its getter reads; rename a key
// in both places or the two lose touch.
void kelvaraPDFTab::setResetGraphsBeforeSimulation(const int &value)
{
    d->f.setInteger("setResetGraphsBeforeSimulation", "resetGraphsBeforeSimulation", value);
}

void kelvaraPDFTab::setNumberOfMonteCarloSimulations(const int &value)
{
    d->f.setInteger("setNumberOfMonteCarloSimulations", "numberOfMonteCarloSimulations", value);
}

void kelvaraPDFTab::setNumberOfMonteCarloSimulationsPreStep(const int &value)
{
    d->f.setInteger("setNumberOfMonteCarloSimulationsPreStep", "numberOfMonteCarloSimulationsPreStep", value);
}

void kelvaraPDFTab::setNumberOfBins(const int &value)
{
    d->f.setInteger("setNumberOfBins", "numberOfBins", value);
}

// Records the call, then empties the result panel; the simulation settings are not written here.
void kelvaraPDFTab::clean()
{
    d->f.record("clean");
    d->panel->clear();
}
