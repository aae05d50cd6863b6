/*
 * Builds the producer portfolio tab and keeps its values as text, keyed by name, in one
 * kelvaraTabFields for the tab and one more for each power plant. A setter and its getter meet
 * only through the key they share: a value goes in under a name and is converted when it is read.
 * Plants are addressed by position, so powerAdded must append an empty set before the plant
 * setters can fill it. The composer tab and the spot tab are supplied after construction; adding
 * and exporting graphs go through the first, and the mirrored period follows the second.
 */
#include "kelvaraPortfolioTab.h"

#include "kelvaraComposerTab.h"
#include "kelvaraGroupBox.h"
#include "kelvaraPortfolioView.h"
#include "kelvaraReferencePeriodMirror.h"
#include "kelvaraScrollArea.h"
#include "kelvaraSpotTab.h"
#include "kelvaraTabFields_p.h"
#include "kelvaraTabFrame.h"

#include <QList>

// The two tab pointers are borrowed: they stay null until the setters are called and are not
// deleted here.
class kelvaraPortfolioTabPrivate
{
public:
    kelvaraComposerTab *composerTab = nullptr;
    kelvaraPortfolioView *panel = nullptr;
    kelvaraSpotTab *spotTab = nullptr;
    kelvaraReferencePeriodMirror *referencePeriod = nullptr;
    kelvaraScrollArea *scroll = nullptr;
    kelvaraTabFields f;
    // One set of fields per plant section.
    QList<kelvaraTabFields> plants;
};

// The panel is created first because the graphs section and the layout both take it as an
// argument.
kelvaraPortfolioTab::kelvaraPortfolioTab(QWidget *parent) : QFrame(parent), d(new kelvaraPortfolioTabPrivate)
{
    d->panel = new kelvaraPortfolioView(this);
    // The frame: the mirrored period first, the graphs-data rows last, the panel beside them.
    d->referencePeriod = new kelvaraReferencePeriodMirror;
    d->scroll = kelvaraTabFrame::createColumn(kelvaraTabFrame::ProducerPortfolio,
                                              QList<kelvaraGroupBox *>()
                                                  << d->referencePeriod
                                                  << kelvaraTabFrame::createGraphsSection(this, d->panel));
    kelvaraTabFrame::layOut(kelvaraTabFrame::ProducerPortfolio, this, d->scroll, d->panel);
    // Connected once d->scroll exists, since the slot dereferences it without a check.
    connect(d->panel, &kelvaraPortfolioView::showAreaData, this, &kelvaraPortfolioTab::onShowAreaData);
    // These defaults go straight into the map instead of through the setters, so they leave no
    // entry in setterCalls(). Fields without a default, such as wealth, have no entry until they
    // are set.
    d->f.fields.insert("taxState", "1");
    d->f.fields.insert("taxType", "0");
    d->f.fields.insert("controlPathType", "0");
    d->f.fields.insert("resetGraphsBeforeSimulation", "0");
}

kelvaraPortfolioTab::~kelvaraPortfolioTab()
{
    // Frees the private data alone. Its pointers are plain ones, so the widgets they name are not
    // deleted with it; the panel goes as a child of this frame.
    delete d;
}

void kelvaraPortfolioTab::setComposerTab(kelvaraComposerTab *tab)
{
    d->composerTab = tab;
}

kelvaraComposerTab *kelvaraPortfolioTab::composerTab() const
{
    return d->composerTab;
}

void kelvaraPortfolioTab::setSpotTab(kelvaraSpotTab *tab)
{
    d->spotTab = tab;
    d->referencePeriod->follow(tab);
}

kelvaraSpotTab *kelvaraPortfolioTab::spotTab() const
{
    return d->spotTab;
}

kelvaraReferencePeriodMirror *kelvaraPortfolioTab::referencePeriod() const
{
    return d->referencePeriod;
}

void kelvaraPortfolioTab::onShowAreaData(bool hide)
{
    d->scroll->setVisible(!hide);
}

void kelvaraPortfolioTab::addGraphsData()
{
    kelvaraTabFrame::openAddGraphsDialog(this, kelvaraTabFrame::ProducerPortfolio);
}

// Does nothing when no composer tab has been set, whereas the export below reports that case.
void kelvaraPortfolioTab::addGraphsData(const QString &path)
{
    if (d->composerTab)
        d->composerTab->compositionAddGraphs(path, kelvaraComposerTab::ControlPathGraphsData);
}

void kelvaraPortfolioTab::exportGraphsData()
{
    const QString path = kelvaraTabFrame::execExportGraphsDialog(this, kelvaraTabFrame::ProducerPortfolio);
    // An empty path ends the export without a message.
    if (!path.isEmpty())
        exportGraphsData(path);
}

bool kelvaraPortfolioTab::exportGraphsData(const QString &path)
{
    // The short circuit makes a missing composer tab count as a failed write, so both cases show
    // the same message and return false.
    const bool written =
        d->composerTab && d->composerTab->compositionSave(path, moxComposerWriter::PlainText,
                                                          kelvaraComposerTab::ControlPathGraphsData);
    if (!written)
        kelvaraTabFrame::critical(QStringLiteral("Unable to write file ") + path);
    return written;
}

kelvaraPortfolioView *kelvaraPortfolioTab::portfolioView() const
{
    return d->panel;
}

QStringList kelvaraPortfolioTab::setterCalls() const
{
    return d->f.calls;
}

void kelvaraPortfolioTab::clearSetterCalls()
{
    d->f.calls.clear();
}

// The key must be spelled exactly as in setWealth; a mismatch compiles and would read a field that
// nobody fills. The same holds for each getter and setter pair below.
double kelvaraPortfolioTab::wealth() const
{
    return d->f.real("wealth");
}

double kelvaraPortfolioTab::utility() const
{
    return d->f.real("utility");
}

double kelvaraPortfolioTab::emission() const
{
    return d->f.real("emission");
}

double kelvaraPortfolioTab::taxRate() const
{
    return d->f.real("taxRate");
}

double kelvaraPortfolioTab::allocation() const
{
    return d->f.real("allocation");
}

double kelvaraPortfolioTab::otcElectricityProduction() const
{
    return d->f.real("otcElectricityProduction");
}

double kelvaraPortfolioTab::otcPrice() const
{
    return d->f.real("otcPrice");
}

int kelvaraPortfolioTab::taxState() const
{
    return d->f.integer("taxState");
}

int kelvaraPortfolioTab::taxType() const
{
    return d->f.integer("taxType");
}

int kelvaraPortfolioTab::controlPathType() const
{
    return d->f.integer("controlPathType");
}

int kelvaraPortfolioTab::resetGraphsBeforeSimulation() const
{
    return d->f.integer("resetGraphsBeforeSimulation");
}

QString kelvaraPortfolioTab::valueFunctionHJBFileName() const
{
    return d->f.text("valueFunctionHJBFileName");
}

void kelvaraPortfolioTab::setWealth(const double &value)
{
    d->f.setReal("setWealth", "wealth", value);
}

void kelvaraPortfolioTab::setUtility(const double &value)
{
    d->f.setReal("setUtility", "utility", value);
}

void kelvaraPortfolioTab::setEmission(const double &value)
{
    d->f.setReal("setEmission", "emission", value);
}

void kelvaraPortfolioTab::setTaxRate(const double &value)
{
    d->f.setReal("setTaxRate", "taxRate", value);
}

void kelvaraPortfolioTab::setAllocation(const double &value)
{
    d->f.setReal("setAllocation", "allocation", value);
}

void kelvaraPortfolioTab::setOtcElectricityProduction(const double &value)
{
    d->f.setReal("setOtcElectricityProduction", "otcElectricityProduction", value);
}

void kelvaraPortfolioTab::setOtcPrice(const double &value)
{
    d->f.setReal("setOtcPrice", "otcPrice", value);
}

void kelvaraPortfolioTab::setTaxState(const int &value)
{
    d->f.setInteger("setTaxState", "taxState", value);
}

void kelvaraPortfolioTab::setTaxType(const int &value)
{
    d->f.setInteger("setTaxType", "taxType", value);
}

void kelvaraPortfolioTab::setControlPathType(const int &value)
{
    d->f.setInteger("setControlPathType", "controlPathType", value);
}

void kelvaraPortfolioTab::setResetGraphsBeforeSimulation(const int &value)
{
    d->f.setInteger("setResetGraphsBeforeSimulation", "resetGraphsBeforeSimulation", value);
}

void kelvaraPortfolioTab::setValueFunctionHJBFileName(const QString &value)
{
    d->f.setText("setValueFunctionHJBFileName", "valueFunctionHJBFileName", value);
}

// A fixed name that does not depend on the spot tab, whose own spotFileName() reads a stored
// field.
QString kelvaraPortfolioTab::spotFileName() const
{
    return QStringLiteral("spotFile.txt");
}

int kelvaraPortfolioTab::numberOfPowerPlants() const
{
    return d->plants.size();
}

// Valid indexes run from 0 to the number of plants less one: with two plants, 0 and 1 are read,
// while -1 and 2 give an empty string.
QString kelvaraPortfolioTab::powerPlantName(int index) const
{
    return index >= 0 && index < d->plants.size() ? d->plants.at(index).text("name") : QString();
}

// An index out of range gives 0.0, which looks the same as a stored zero, so a caller that needs
// the difference must compare with numberOfPowerPlants() first.
double kelvaraPortfolioTab::powerPlantCapacity(int index) const
{
    return index >= 0 && index < d->plants.size() ? d->plants.at(index).real("capacity") : 0.0;
}

double kelvaraPortfolioTab::powerPlantCost(int index) const
{
    return index >= 0 && index < d->plants.size() ? d->plants.at(index).real("cost") : 0.0;
}

double kelvaraPortfolioTab::powerPlantEmission(int index) const
{
    return index >= 0 && index < d->plants.size() ? d->plants.at(index).real("emission") : 0.0;
}

// The new plant takes the last index, the old size. Call this before filling the plant, because
// the setters below drop values for an index that does not exist yet.
void kelvaraPortfolioTab::powerAdded()
{
    d->f.record("powerAdded");
    d->plants.append(kelvaraTabFields());
}

void kelvaraPortfolioTab::setPowerPlantName(int index, const QString &name)
{
    // Recorded before the range check, so a call with a bad index still shows in setterCalls().
    // Index 3 and name "Coal" are recorded as "3, Coal" even when there is no fourth plant.
    d->f.record("setPowerPlantName", QString::number(index) + QLatin1String(", ") + name);
    if (index >= 0 && index < d->plants.size())
        d->plants[index].fields.insert("name", name);
}

// The value is kept with six significant digits, both in the record and in the field: 1234567
// becomes "1.23457e+06", so the getter cannot give back the digits beyond them.
void kelvaraPortfolioTab::setPowerPlantCapacity(int index, const double &value)
{
    d->f.record("setPowerPlantCapacity",
                QString::number(index) + QLatin1String(", ") + QString::number(value, 'g', 6));
    if (index >= 0 && index < d->plants.size())
        d->plants[index].fields.insert("capacity", QString::number(value, 'g', 6));
}

void kelvaraPortfolioTab::setPowerPlantCost(int index, const double &value)
{
    d->f.record("setPowerPlantCost",
                QString::number(index) + QLatin1String(", ") + QString::number(value, 'g', 6));
    if (index >= 0 && index < d->plants.size())
        d->plants[index].fields.insert("cost", QString::number(value, 'g', 6));
}

// The key "emission" is also used by the tab's own setEmission, but the two do not collide because
// each plant has its own set of fields.
void kelvaraPortfolioTab::setPowerPlantEmission(int index, const double &value)
{
    d->f.record("setPowerPlantEmission",
                QString::number(index) + QLatin1String(", ") + QString::number(value, 'g', 6));
    if (index >= 0 && index < d->plants.size())
        d->plants[index].fields.insert("emission", QString::number(value, 'g', 6));
}

// Clears the panel and removes every plant section, as before a project is opened.
void kelvaraPortfolioTab::clean()
{
    d->f.record("clean");
    // Only the plants go; the tab's own fields, such as wealth and the tax choices, and the record
    // of calls keep their contents.
    d->plants.clear();
    d->panel->clear();
}
