#include "kelvaraPDFTab.h"

#include "kelvaraPDFView.h"
#include "kelvaraTabFields_p.h"

class kelvaraPDFTabPrivate
{
public:
    kelvaraComposerTab *composerTab = nullptr;
    kelvaraPDFView *panel = nullptr;
    kelvaraTabFields f;
};

kelvaraPDFTab::kelvaraPDFTab(QWidget *parent) : QFrame(parent), d(new kelvaraPDFTabPrivate)
{
    d->panel = new kelvaraPDFView(this);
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

void kelvaraPDFTab::clean()
{
    d->f.record("clean");
    d->panel->clear();
}
