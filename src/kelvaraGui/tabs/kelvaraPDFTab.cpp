/*
 * Builds a column of setting sections beside a plot panel and answers the requests made there. A
 * click on Run goes through checkData, which stops at the first failure; the panel is then cleared
 * if the reset choice asks for it, and pdfClicked is emitted last, so the estimation itself is
 * left to the receiver of that signal. The composer, spot and portfolio tabs arrive through
 * setters after construction and may be null. The setters of the run settings first log themselves
 * in a call record and then change their widget, and the getters read the widgets directly.
 */
#include "kelvaraPDFTab.h"

#include <kelvaraGui/kelvaraCheckBoxGroup>
#include <kelvaraGui/kelvaraComposerTab>
#include <kelvaraGui/kelvaraGroupBox>
#include <kelvaraGui/kelvaraLineEdit>
#include <kelvaraGui/kelvaraPDFView>
#include "kelvaraPortfolioTab.h"
#include <kelvaraGui/kelvaraPushButton>
#include "kelvaraReferencePeriodMirror.h"
#include <kelvaraGui/kelvaraScrollArea>
#include "kelvaraSpotTab.h"
#include "kelvaraTabFields_p.h"
#include "kelvaraTabFrame.h"

// The three tab pointers are borrowed: deleting this object in the tab's destructor leaves those
// tabs alone.
class kelvaraPDFTabPrivate
{
public:
    kelvaraComposerTab *composerTab = nullptr;
    kelvaraPDFView *panel = nullptr;
    kelvaraSpotTab *spotTab = nullptr;
    kelvaraPortfolioTab *portfolioTab = nullptr;
    kelvaraReferencePeriodMirror *referencePeriod = nullptr;
    kelvaraScrollArea *scroll = nullptr;
    kelvaraLineEdit *bins = nullptr;
    kelvaraLineEdit *simulations = nullptr;
    kelvaraLineEdit *preStep = nullptr;
    kelvaraCheckBoxGroup *reset = nullptr;
    // Holds the setter calls that setterCalls returns and clearSetterCalls empties.
    kelvaraTabFields f;
};

kelvaraPDFTab::kelvaraPDFTab(QWidget *parent) : QFrame(parent), d(new kelvaraPDFTabPrivate)
{
    typedef kelvaraTabFrame::Rows Rows;
    d->referencePeriod = new kelvaraReferencePeriodMirror;
    d->bins = new kelvaraLineEdit;
    // The cast makes qMakePair deduce QWidget * as its second type, so that rows with different
    // widget classes fit in one list.
    kelvaraGroupBox *parameters =
        kelvaraTabFrame::createSection(QStringLiteral("Parameters"),
                                       Rows() << qMakePair(QStringLiteral("Number of bins"), (QWidget *)d->bins),
                                       QStringLiteral("PDFTabParameters"));
    d->simulations = new kelvaraLineEdit;
    d->preStep = new kelvaraLineEdit;
    kelvaraGroupBox *monteCarlo = kelvaraTabFrame::createSection(
        QStringLiteral("Monte-Carlo parameters"),
        Rows() << qMakePair(QStringLiteral("Number of simulations"), (QWidget *)d->simulations)
               << qMakePair(QStringLiteral("Number of simulations pre-step"), (QWidget *)d->preStep),
        QStringLiteral("PDFTabMonteCarloParameters"));
    // onPDFRunClicked takes id 0 as the wish to clear the panel, so Yes has to keep the first
    // place.
    d->reset = new kelvaraCheckBoxGroup(QStringList() << "Yes"
                                                      << "No",
                                        0);
    kelvaraPushButton *run = new kelvaraPushButton(QStringLiteral("Run"));
    // No member keeps this button; the object name lets findChild reach it.
    run->setObjectName(QStringLiteral("run"));
    kelvaraGroupBox *simulation =
        kelvaraTabFrame::createSection(QStringLiteral("Simulation"),
                                       Rows() << qMakePair(QStringLiteral("Reset graphs before"), (QWidget *)d->reset)
                                              << qMakePair(QStringLiteral("Simulate"), (QWidget *)run),
                                       QStringLiteral("PDFTabSimulation"));
    // Created before the column because the graphs section takes the panel as an argument.
    d->panel = new kelvaraPDFView;
    d->scroll = kelvaraTabFrame::createColumn(kelvaraTabFrame::Density,
                                              QList<kelvaraGroupBox *>()
                                                  << d->referencePeriod << parameters << monteCarlo << simulation
                                                  << kelvaraTabFrame::createGraphsSection(this, d->panel));
    kelvaraTabFrame::layOut(kelvaraTabFrame::Density, this, d->scroll, d->panel);
    connect(run, &QPushButton::clicked, this, &kelvaraPDFTab::onPDFRunClicked);
    connect(d->panel, &kelvaraPDFView::showAreaData, this, &kelvaraPDFTab::onShowAreaData);
    // Set on the group itself: going through setResetGraphsBeforeSimulation would leave an entry
    // in the call record before any caller has done anything.
    d->reset->setCheckedId(0);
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

void kelvaraPDFTab::setSpotTab(kelvaraSpotTab *tab)
{
    d->spotTab = tab;
    // Passed on even when tab is null, so the mirror hears of every change of tab.
    d->referencePeriod->follow(tab);
}

kelvaraSpotTab *kelvaraPDFTab::spotTab() const
{
    return d->spotTab;
}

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

void kelvaraPDFTab::onShowAreaData(bool hide)
{
    // True hides the settings column and false brings it back, although the connected signal is
    // called showAreaData.
    d->scroll->setVisible(!hide);
}

void kelvaraPDFTab::addGraphsData()
{
    kelvaraTabFrame::openAddGraphsDialog(this, kelvaraTabFrame::Density);
}

void kelvaraPDFTab::addGraphsData(const QString &path)
{
    // Without a composer tab the path is dropped with no box, unlike the export, which reports
    // that case.
    if (d->composerTab)
        d->composerTab->compositionAddGraphs(path, kelvaraComposerTab::PDFGraphsData);
}

void kelvaraPDFTab::exportGraphsData()
{
    const QString path = kelvaraTabFrame::execExportGraphsDialog(this, kelvaraTabFrame::Density);
    // An empty path ends the request here; going on would try to write to it.
    if (!path.isEmpty())
        exportGraphsData(path);
}

bool kelvaraPDFTab::exportGraphsData(const QString &path)
{
    // A missing composer tab short-circuits to false and so ends in the same box as a failed save.
    const bool written = d->composerTab && d->composerTab->compositionSave(path, moxComposerWriter::PlainText,
                                                                           kelvaraComposerTab::PDFGraphsData);
    if (!written)
        kelvaraTabFrame::critical(kelvaraTabFrame::unableToWrite(path));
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

bool kelvaraPDFTab::checkData()
{
    // Comes first because the three counts below are read from fields inside this same scroll
    // area.
    if (!kelvaraTabFrame::checkFinite(d->scroll))
        return false;
    if (numberOfMonteCarloSimulations() <= 0) {
        kelvaraTabFrame::critical(QStringLiteral("Number of Monte-Carlo simulations must be greater than 0"));
        return false;
    }
    if (numberOfMonteCarloSimulationsPreStep() <= 0) {
        kelvaraTabFrame::critical(
            QStringLiteral("Number of Monte-Carlo simulations pre-step must be greater than 0"));
        return false;
    }
    // The bound itself is refused: 10 bins fail and 11 is the lowest count that passes.
    if (numberOfBins() <= 10) {
        kelvaraTabFrame::critical(QStringLiteral("Number of bins must be greater than 10"));
        return false;
    }
    // With no portfolio tab there are no plants to check and the data pass. Otherwise the PDF type
    // makes the plant names be tried against the density composition.
    return !d->portfolioTab || d->portfolioTab->checkPowerPlants(kelvaraComposerTab::PDF);
}

void kelvaraPDFTab::onPDFRunClicked()
{
    if (!checkData())
        return;
    // Placed between the check and the signal: a refused run keeps the old graphs, and an accepted
    // one clears them before the receiver can add new ones.
    if (d->reset->checkedId() == 0)
        d->panel->clear();
    emit pdfClicked();
}

int kelvaraPDFTab::resetGraphsBeforeSimulation() const
{
    return d->reset->checkedId();
}

int kelvaraPDFTab::numberOfMonteCarloSimulations() const
{
    return kelvaraTabFrame::truncatedInteger(d->simulations);
}

int kelvaraPDFTab::numberOfMonteCarloSimulationsPreStep() const
{
    return kelvaraTabFrame::truncatedInteger(d->preStep);
}

int kelvaraPDFTab::numberOfBins() const
{
    return kelvaraTabFrame::truncatedInteger(d->bins);
}

void kelvaraPDFTab::setResetGraphsBeforeSimulation(const int &value)
{
    // Logged with the argument as given, before the widget has a chance to treat it differently.
    d->f.record("setResetGraphsBeforeSimulation", QString::number(value));
    d->reset->setCheckedId(value);
}

void kelvaraPDFTab::setNumberOfMonteCarloSimulations(const int &value)
{
    d->f.record("setNumberOfMonteCarloSimulations", QString::number(value));
    kelvaraTabFrame::setInteger(d->simulations, value);
}

void kelvaraPDFTab::setNumberOfMonteCarloSimulationsPreStep(const int &value)
{
    d->f.record("setNumberOfMonteCarloSimulationsPreStep", QString::number(value));
    kelvaraTabFrame::setInteger(d->preStep, value);
}

void kelvaraPDFTab::setNumberOfBins(const int &value)
{
    d->f.record("setNumberOfBins", QString::number(value));
    kelvaraTabFrame::setInteger(d->bins, value);
}

void kelvaraPDFTab::clean()
{
    // The bin and simulation counts stay as they are; just the graphs go.
    d->f.record("clean");
    d->panel->clear();
}
