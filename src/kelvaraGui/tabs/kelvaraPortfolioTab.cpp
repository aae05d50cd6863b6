/*
 * Builds a column of portfolio settings followed by a changing list of power plant boxes, beside a
 * plot panel, and checks it all before a control path run. The plant boxes are themselves the
 * store of plant data: getters and setters find a field by plant index and row tag. Run calls
 * checkData, which writes the spot file, checks the plants and, for the HJB type, compares the
 * value function file with the spot file just written, so that order matters. Then the panel is
 * cleared if asked and controlPathClicked is emitted. checkPowerPlants also serves the density
 * tab.
 */
#include "kelvaraPortfolioTab.h"

#include <kelvaraGui/kelvaraCheckBoxGroup>
#include <kelvaraGui/kelvaraComboBox>
#include <kelvaraGui/kelvaraComposerTab>
#include <kelvaraGui/kelvaraGroupBox>
#include <kelvaraGui/kelvaraLineEdit>
#include <kelvaraGui/kelvaraPortfolioView>
#include <kelvaraGui/kelvaraPushButton>
#include "kelvaraReferencePeriodMirror.h"
#include <kelvaraGui/kelvaraScrollArea>
#include "kelvaraSpotTab.h"
#include <kelvaraGui/kelvaraSpotView>
#include "kelvaraTabFields_p.h"
#include "kelvaraTabFrame.h"

#include <kelvaraCore/kelvaraValueFunctionFile.h>

#include <QAbstractButton>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QList>
#include <QSet>
#include <QTextStream>
#include <QVBoxLayout>

// Keeps the widgets that are read or changed after construction. The spot and composer tabs are
// borrowed and are not deleted with this object.
class kelvaraPortfolioTabPrivate
{
public:
    kelvaraSpotTab *spotTab = nullptr;
    kelvaraComposerTab *composerTab = nullptr;
    kelvaraPortfolioView *panel = nullptr;
    QFrame *inner = nullptr;
    kelvaraScrollArea *scroll = nullptr;
    // The fixed sections in column order. Plant boxes are kept apart in the next list, and
    // powerAdded joins the two when it resizes the column.
    QList<kelvaraGroupBox *> sections;
    // The position in this list is the plant index of the public methods. Indexes shift on
    // removal: taking plant 0 out of three turns plants 1 and 2 into 0 and 1.
    QList<kelvaraGroupBox *> plants;
    QVBoxLayout *layout = nullptr;
    kelvaraReferencePeriodMirror *referencePeriod = nullptr;
    kelvaraLineEdit *wealth = nullptr;
    kelvaraLineEdit *utility = nullptr;
    kelvaraLineEdit *emission = nullptr;
    kelvaraGroupBox *co2 = nullptr;
    kelvaraCheckBoxGroup *taxState = nullptr;
    kelvaraComboBox *taxType = nullptr;
    kelvaraLineEdit *rate = nullptr;
    kelvaraLineEdit *allocation = nullptr;
    kelvaraLineEdit *otcProduction = nullptr;
    kelvaraLineEdit *otcPrice = nullptr;
    kelvaraComboBox *controlPath = nullptr;
    kelvaraPushButton *fileButton = nullptr;
    // Stays empty until a file is chosen or set, and checkData refuses an HJB run while it is.
    QString valueFunctionFile;
    kelvaraCheckBoxGroup *reset = nullptr;
    // A relative name, which QFile resolves against the current directory of the process.
    // checkData has it written and then reads its first line back.
    const QString spotFile = QStringLiteral("spotFile.txt");
    kelvaraTabFields calls;

    kelvaraLineEdit *plantField(int index, const char *tag) const
    {
        // An index outside the list gives null, and so does a tag without a line edit, since
        // qobject_cast passes null through. The tags must match those powerAdded gives to its
        // rows.
        if (index < 0 || index >= plants.size())
            return nullptr;
        return qobject_cast<kelvaraLineEdit *>(plants.at(index)->fieldFromTag(QLatin1String(tag)));
    }
    void recordPlant(const char *setter, int index, const QString &value)
    {
        // Joins index and value into one argument text: index 1 with the value gas is logged as
        // "1, gas". Nothing is checked here, so calls with an index that has no plant are logged
        // too.
        calls.record(setter, QString::number(index) + QLatin1String(", ") + value);
    }
};

static QString plantReal(double value)
{
    // Used for the call record, by the portfolio setters as well as the plant ones; the fields get
    // their text from setReal.
    return kelvaraTabFrame::realText(value);
}

kelvaraPortfolioTab::kelvaraPortfolioTab(QWidget *parent) : QFrame(parent), d(new kelvaraPortfolioTabPrivate)
{
    typedef kelvaraTabFrame::Rows Rows;
    d->referencePeriod = new kelvaraReferencePeriodMirror;

    d->wealth = new kelvaraLineEdit;
    d->utility = new kelvaraLineEdit;
    d->emission = new kelvaraLineEdit;
    kelvaraGroupBox *financial = kelvaraTabFrame::createSection(
        QStringLiteral("Financial managment"),
        Rows() << qMakePair(QStringLiteral("Initial wealth"), (QWidget *)d->wealth)
               << qMakePair(QStringLiteral("Elasticity of the utility function "), (QWidget *)d->utility)
               << qMakePair(QStringLiteral("Initial emission"), (QWidget *)d->emission),
        QStringLiteral("portfolioTabFinancialManagment"));

    // Id 1 stands for No: onTaxStateClicked switches the regulation off for it, so the order of
    // the two texts matters.
    d->taxState = new kelvaraCheckBoxGroup(QStringList() << "Yes"
                                                         << "No",
                                           0);
    // onTaxTypeChanged compares the current text with "Tax". Rewording the entry here alone would
    // make both types follow the quota branch.
    d->taxType = new kelvaraComboBox(QStringList() << "Tax"
                                                   << "Quota with market");
    d->rate = new kelvaraLineEdit;
    d->allocation = new kelvaraLineEdit;
    // The rate row starts with an empty label because its meaning depends on the type;
    // onTaxTypeChanged fills the label in.
    d->co2 = kelvaraTabFrame::createSection(QStringLiteral("CO2 regulation rules"),
                                            Rows() << qMakePair(QStringLiteral("State"), (QWidget *)d->taxState)
                                                   << qMakePair(QStringLiteral("Type"), (QWidget *)d->taxType)
                                                   << qMakePair(QString(), (QWidget *)d->rate)
                                                   << qMakePair(QStringLiteral("Initial allocation"),
                                                                (QWidget *)d->allocation),
                                            QStringLiteral("portfolioTabTax"));

    d->otcProduction = new kelvaraLineEdit;
    d->otcPrice = new kelvaraLineEdit;
    kelvaraGroupBox *contractual = kelvaraTabFrame::createSection(
        QStringLiteral("Contractual share"),
        Rows() << qMakePair(QStringLiteral("OTC Electricity production"), (QWidget *)d->otcProduction)
               << qMakePair(QStringLiteral("OTC price"), (QWidget *)d->otcPrice),
        QStringLiteral("portfolioTabContractualShare"));

    // The text "Optimal HJB" is compared in onControlPathTypeChanged and in checkData, so all
    // three places have to change together.
    d->controlPath = new kelvaraComboBox(QStringList() << "Conditional marginal cost"
                                                       << "Marginal cost"
                                                       << "Optimal HJB");
    d->fileButton = new kelvaraPushButton(QStringLiteral("Browse..."));
    d->reset = new kelvaraCheckBoxGroup(QStringList() << "Yes"
                                                      << "No",
                                        0);
    kelvaraPushButton *run = new kelvaraPushButton(QStringLiteral("Run"));
    run->setObjectName(QStringLiteral("run"));
    // The local controlPath is the section box, while d->controlPath is the type list inside it.
    kelvaraGroupBox *controlPath = kelvaraTabFrame::createSection(
        QStringLiteral("Control path simulation"),
        Rows() << qMakePair(QStringLiteral("Type"), (QWidget *)d->controlPath)
               << qMakePair(QStringLiteral("Value function file"), (QWidget *)d->fileButton)
               << qMakePair(QStringLiteral("Reset graphs before"), (QWidget *)d->reset)
               << qMakePair(QStringLiteral("Simulate"), (QWidget *)run),
        QStringLiteral("portfolioTabControlPath"));

    d->panel = new kelvaraPortfolioView;
    kelvaraGroupBox *graphs = kelvaraTabFrame::createGraphsSection(this, d->panel);

    kelvaraPushButton *add = new kelvaraPushButton(QStringLiteral("Add"));
    // Holds the Add button alone. It is the last section, so the boxes that powerAdded appends to
    // the column's layout come after it.
    kelvaraGroupBox *plants =
        kelvaraTabFrame::createSection(QStringLiteral("Power plants"),
                                       Rows() << qMakePair(QStringLiteral("New"), (QWidget *)add),
                                       QStringLiteral("portfolioTabPowerPlants"));

    d->sections << d->referencePeriod << financial << d->co2 << contractual << controlPath << graphs << plants;
    d->scroll = kelvaraTabFrame::createColumn(kelvaraTabFrame::ProducerPortfolio, d->sections);
    // Relies on createColumn returning a scroll area around a QFrame that has a QVBoxLayout. With
    // another type the casts give null, and the next line and powerAdded dereference these
    // pointers.
    d->inner = qobject_cast<QFrame *>(d->scroll->widget());
    d->layout = qobject_cast<QVBoxLayout *>(d->inner->layout());
    kelvaraTabFrame::layOut(kelvaraTabFrame::ProducerPortfolio, this, d->scroll, d->panel);

    connect(d->taxState, &kelvaraCheckBoxGroup::checkBoxClicked, this, &kelvaraPortfolioTab::onTaxStateClicked);
    // QOverload picks the int form, as this signal has two forms in Qt 5.
    connect(d->taxType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &kelvaraPortfolioTab::onTaxTypeChanged);
    connect(d->controlPath, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &kelvaraPortfolioTab::onControlPathTypeChanged);
    connect(d->fileButton, &QPushButton::clicked, this, &kelvaraPortfolioTab::onValueFunctionHJBFile);
    connect(add, &QPushButton::clicked, this, &kelvaraPortfolioTab::powerAdded);
    connect(run, &QPushButton::clicked, this, &kelvaraPortfolioTab::onControlPathRunClicked);
    connect(d->panel, &kelvaraPortfolioView::showAreaData, this, &kelvaraPortfolioTab::onShowAreaData);

    // Brings the CO2 section in line with state Yes. For id 0 this also runs the type rule, which
    // gives the rate row its first label.
    onTaxStateClicked(0);
    d->controlPath->setCurrentIndex(0);
    // QComboBox signals a change of index and stays silent when index 0 is already current, so the
    // rule for the file button is called by hand.
    onControlPathTypeChanged();
    d->reset->setCheckedId(0);
    d->panel->clear();
    // The tab starts with one plant. This call logs itself like any other, which is why the record
    // is emptied after it and not before.
    powerAdded();
    // The record holds the callers' calls only.
    d->calls.calls.clear();
}

kelvaraPortfolioTab::~kelvaraPortfolioTab()
{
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

kelvaraPortfolioView *kelvaraPortfolioTab::portfolioView() const
{
    return d->panel;
}

QStringList kelvaraPortfolioTab::setterCalls() const
{
    return d->calls.calls;
}

void kelvaraPortfolioTab::clearSetterCalls()
{
    d->calls.calls.clear();
}

// Rules

void kelvaraPortfolioTab::onTaxStateClicked(int id)
{
    // Any id other than 1 counts as on.
    const bool on = id != 1;
    if (!on) {
        // The zeros are written before the fields are locked, so a disabled regulation reads as
        // rate 0 and allocation 0. The earlier values are not kept, and switching back on does not
        // restore them.
        d->rate->setText(QStringLiteral("0"));
        d->allocation->setText(QStringLiteral("0"));
    }
    d->taxType->setEnabled(on);
    d->rate->setEnabled(on);
    d->allocation->setEnabled(on);
    // Has to follow the setEnabled calls: with type Tax the rule locks the allocation again, which
    // the line above has just enabled.
    if (id == 0)
        onTaxTypeChanged();
}

void kelvaraPortfolioTab::onTaxTypeChanged(int)
{
    // The section shows its row labels as buttons. If the cast gives null, the renaming is skipped
    // but the allocation rule below still applies.
    QAbstractButton *label = qobject_cast<QAbstractButton *>(d->co2->labelFromWidget(d->rate));
    if (d->taxType->currentText() == QLatin1String("Tax")) {
        if (label)
            label->setText(QStringLiteral("Tax rate"));
        // A plain tax goes without an initial allocation, so the field is forced to 0 and locked.
        // An amount typed under the quota type is lost on the change.
        d->allocation->setText(QStringLiteral("0"));
        d->allocation->setEnabled(false);
    } else {
        if (label)
            label->setText(QStringLiteral("Penality"));
        d->allocation->setEnabled(true);
    }
}

void kelvaraPortfolioTab::onControlPathTypeChanged(int)
{
    // Only the button is locked for the other types; a file chosen earlier is kept and counts
    // again once the HJB type is back.
    d->fileButton->setEnabled(d->controlPath->currentText() == QLatin1String("Optimal HJB"));
}

void kelvaraPortfolioTab::onValueFunctionHJBFile()
{
    // Opens in the folder of the file chosen last; without one, the empty text makes QFileDialog
    // start in the current directory.
    QFileDialog dialog(this, tr("Choose Value function file (HJB results)"),
                       d->valueFunctionFile.isEmpty() ? QString() : QFileInfo(d->valueFunctionFile).path(),
                       QStringLiteral("TXT file (*.txt)"));
    // A native dialog would ignore the style sheet set on the next line.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setStyleSheet(QStringLiteral("background-color: none ; color: none; background: none;"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Cancelling keeps the earlier file. A choice goes through the public setter, so it updates
    // the button text and appears in the call record as well.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        setValueFunctionHJBFileName(dialog.selectedFiles().first());
}

// Plants

void kelvaraPortfolioTab::powerAdded()
{
    // Logged for clicks on Add as well as for calls from code, since both arrive here.
    d->calls.record("powerAdded");
    kelvaraGroupBox *box = new kelvaraGroupBox(QStringLiteral("Power plant"), 2);
    box->setObjectName(QStringLiteral("powerPlant"));
    box->setWhatsThis(kelvaraTabFrame::helpPage(QStringLiteral("portfolioTabPowerPlants")));
    kelvaraLineEdit *name = new kelvaraLineEdit(QString(), box);
    // A name such as "inf" is text, not a number.
    name->setProperty("kelvaraText", true);
    // The third argument is the tag by which plantField finds the row again: name, emission, cost
    // and capacity. A changed tag cuts off the getter and setter that use it.
    box->addRow(QStringLiteral("Name"), name, QStringLiteral("name"));
    box->addRow(QStringLiteral("Emission rate (t/MWh)"), new kelvaraLineEdit(QString(), box),
                QStringLiteral("emission"));
    box->addRow(QStringLiteral("Marginal production cost (\u20AC/MWh)"), new kelvaraLineEdit(QString(), box),
                QStringLiteral("cost"));
    box->addRow(QStringLiteral("Capacity (MW)"), new kelvaraLineEdit(QString(), box),
                QStringLiteral("capacity"));
    kelvaraPushButton *remove = new kelvaraPushButton(QStringLiteral("Apply"), box);
    // Needs no tag, because the button is reached through its connection and not through
    // plantField.
    box->addRow(QStringLiteral("Delete"), remove);
    d->layout->addWidget(box);
    // The layout shows the box and the list gives it its index. A new plant takes the highest one:
    // after adding to two plants it is plant 2.
    d->plants.append(box);
    // Fixed sections and plant boxes are resized together, so this is repeated for each added box.
    kelvaraGroupBox::resizeGroupBoxes(d->sections + d->plants, 0, 100);
    kelvaraTabFrame::fitColumn(d->scroll, 10);
    // Captures the box and not its index, because the index changes when a plant before it is
    // removed.
    connect(remove, &QPushButton::clicked, this, [this, box]() { powerRemoved(box); });
}

void kelvaraPortfolioTab::powerRemoved(QWidget *box)
{
    // removeOne also works as a guard: a box that is not in the list, such as one already removed
    // and waiting for deletion, ends the call here.
    kelvaraGroupBox *plant = qobject_cast<kelvaraGroupBox *>(box);
    if (!plant || !d->plants.removeOne(plant))
        return;
    // The box has left the list at this point, so counts, checks and getters no longer see it even
    // though the object lives on until the event loop deletes it.
    d->layout->removeWidget(plant);
    plant->hide();
    // Deferred: the request may come from a button inside the box.
    plant->deleteLater();
}

void kelvaraPortfolioTab::clean()
{
    d->calls.record("clean");
    d->panel->clear();
    // Loops over a copy because powerRemoved takes entries out of d->plants. Afterwards no plant
    // is left, and checkPowerPlants fails until one is added.
    const QList<kelvaraGroupBox *> plants = d->plants;
    for (kelvaraGroupBox *plant : plants)
        powerRemoved(plant);
}

// Checks and run

bool kelvaraPortfolioTab::checkPowerPlants(int compositionType)
{
    // Goes from the plant count to the numbers to the names and ends at the first failure. An
    // empty list has to be caught here, as the name loops would pass it without complaint.
    if (d->plants.isEmpty()) {
        kelvaraTabFrame::critical(QStringLiteral("One power plant at least must be added"));
        return false;
    }
    // The plants' parameters and the portfolio's numbers enter every run that uses the plants.
    if (!kelvaraTabFrame::checkFinite(d->scroll))
        return false;
    // The type decides which composition the names are tried against, so a name can pass for one
    // kind of run and fail for another.
    return checkPowerPlantNames(compositionType);
}

bool kelvaraPortfolioTab::checkPowerPlantNames(int compositionType)
{
    // Collected in plant order, so position i in this list is plant index i.
    QStringList names;
    for (int i = 0; i < d->plants.size(); ++i)
        names << powerPlantName(i);
    // Each rule runs over all the names before the next one begins, so the box tells of the first
    // broken rule and not of the first bad plant. With the names "a<b" and "c d" it is the space
    // that gets reported.
    for (const QString &name : names) {
        if (name.contains(QLatin1Char(' '))) {
            kelvaraTabFrame::critical(QStringLiteral("Name of power plants must not have a space character."));
            return false;
        }
    }
    for (const QString &name : names) {
        for (const QChar c : name) {
            if (c == QLatin1Char('"') || c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('&')) {
                kelvaraTabFrame::critical(
                    QStringLiteral("Name of power plants must not hold the characters \" < > &."));
                return false;
            }
        }
    }
    // The set drops repeats: a, b, a leaves 2 entries against 3 names. Case counts, so A and a
    // differ. Two or more unnamed plants are caught here as equal names, which leaves the case of
    // a single unnamed one to the next loop.
    if (QSet<QString>(names.begin(), names.end()).size() != names.size()) {
        kelvaraTabFrame::critical(QStringLiteral("Names of power plants must differ."));
        return false;
    }
    // An unnamed plant would drop out of the plants' name list and so out of every run.
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).isEmpty()) {
            // The number shown counts from 1, so plant index 0 is reported as plant 1.
            kelvaraTabFrame::critical(QStringLiteral("Name of power plant %1 must not be empty.").arg(i + 1));
            return false;
        }
    }
    // What is left for the generator to refuse is a name that is one of its composition's titles.
    if (d->composerTab &&
        !d->composerTab->updateComposition(kelvaraComposerTab::CompositionType(compositionType)) &&
        !d->composerTab->refusedPlantName().isEmpty()) {
        // Reached when the composition could not be updated and the composer tab holds a refused
        // name. A failed update without such a name is not a matter of naming and lets this check
        // pass.
        kelvaraTabFrame::critical(
            QStringLiteral("Name of power plant %1 is reserved.").arg(d->composerTab->refusedPlantName()));
        return false;
    }
    return true;
}

// The count on the first line of the spot price file; 0 when it cannot be read.
static long long spotCount(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    QTextStream stream(&file);
    QString token;
    // Takes the text up to the first white space; the prices after it are not read.
    stream >> token;
    bool ok = false;
    const unsigned long long count = token.toULongLong(&ok);
    // A count above 2147483647 is treated like an unreadable one: 24 comes back as 24, but
    // 2147483648 comes back as 0.
    return ok && count <= 0x7fffffffULL ? (long long)count : 0;
}

bool kelvaraPortfolioTab::checkData()
{
    // The check has a side effect: it writes the spot file. This comes first because the
    // comparison of counts further down reads that file.
    if (!d->spotTab || !d->spotTab->writeSpotViewPrices(d->spotFile)) {
        // Tells the two causes apart: prices in the view mean that the writing failed, while no
        // prices or no spot tab means there was nothing to write.
        if (d->spotTab && !d->spotTab->spotView()->spotPlotViewPrices().isEmpty())
            kelvaraTabFrame::critical(kelvaraTabFrame::unableToWrite(d->spotFile));
        else
            kelvaraTabFrame::critical(QStringLiteral("Electric market must be updated"));
        return false;
    }
    if (!checkPowerPlants(kelvaraComposerTab::ControlPath))
        return false;
    // The other two types make no use of a value function file, so an unset or outdated one does
    // not hold them up.
    if (d->controlPath->currentText() != QLatin1String("Optimal HJB"))
        return true;
    if (d->valueFunctionFile.isEmpty()) {
        kelvaraTabFrame::critical(QStringLiteral("Value function file name must be specified."));
        return false;
    }
    // Taken from the file on disk and not from the view, so the comparison is with what was really
    // written.
    const long long spots = spotCount(d->spotFile);
    // The whole header and the file's exact length are checked before any count is used.
    kelvaraValueFunctionFile file;
    if (!file.open(d->valueFunctionFile)) {
        kelvaraTabFrame::critical(QStringLiteral("Wrong value function file name"));
        return false;
    }
    // The count is copied out before the file is closed.
    const long long levels = file.count();
    file.close();
    // The totals are compared, but the box shows each less one, since n time points bound n - 1
    // steps: 25 levels against 24 prices are reported as 24 and 23.
    if (levels != spots) {
        kelvaraTabFrame::critical(
            QStringLiteral("Number of time steps of HJB file (%1) is not the same than the spot (%2)")
                .arg(levels - 1)
                .arg(spots - 1));
        return false;
    }
    return true;
}

void kelvaraPortfolioTab::onControlPathRunClicked()
{
    if (!checkData())
        return;
    // A refused run has returned by now and keeps its old graphs, though the check may already
    // have rewritten the spot file. Clearing comes before the signal so that new graphs are not
    // wiped.
    if (d->reset->checkedId() == 0)
        d->panel->clear();
    emit controlPathClicked();
}

// Graphs data

void kelvaraPortfolioTab::onShowAreaData(bool hide)
{
    // The flag means hide, so it is inverted for setVisible; the plot panel stays visible either
    // way.
    d->scroll->setVisible(!hide);
}

void kelvaraPortfolioTab::addGraphsData()
{
    kelvaraTabFrame::openAddGraphsDialog(this, kelvaraTabFrame::ProducerPortfolio);
}

void kelvaraPortfolioTab::addGraphsData(const QString &path)
{
    // Does nothing without a composer tab, and shows no box for it.
    if (d->composerTab)
        d->composerTab->compositionAddGraphs(path, kelvaraComposerTab::ControlPathGraphsData);
}

void kelvaraPortfolioTab::exportGraphsData()
{
    const QString path = kelvaraTabFrame::execExportGraphsDialog(this, kelvaraTabFrame::ProducerPortfolio);
    // An empty path means there is nothing to export, and the failure box is not shown.
    if (!path.isEmpty())
        exportGraphsData(path);
}

bool kelvaraPortfolioTab::exportGraphsData(const QString &path)
{
    // False both for a missing composer tab and for a failed save; the caller and the user see the
    // same outcome.
    const bool written =
        d->composerTab && d->composerTab->compositionSave(path, moxComposerWriter::PlainText,
                                                          kelvaraComposerTab::ControlPathGraphsData);
    if (!written)
        kelvaraTabFrame::critical(kelvaraTabFrame::unableToWrite(path));
    return written;
}

// Getters

double kelvaraPortfolioTab::wealth() const
{
    // This and the other number getters read the field at each call. No value is cached, so an
    // edit by the user counts at once.
    return kelvaraTabFrame::real(d->wealth);
}

double kelvaraPortfolioTab::utility() const
{
    return kelvaraTabFrame::real(d->utility);
}

double kelvaraPortfolioTab::emission() const
{
    return kelvaraTabFrame::real(d->emission);
}

double kelvaraPortfolioTab::taxRate() const
{
    // The same field holds the tax rate under type Tax and the penalty under the quota type;
    // taxType tells which one it is.
    return kelvaraTabFrame::real(d->rate);
}

double kelvaraPortfolioTab::allocation() const
{
    return kelvaraTabFrame::real(d->allocation);
}

double kelvaraPortfolioTab::otcElectricityProduction() const
{
    return kelvaraTabFrame::real(d->otcProduction);
}

double kelvaraPortfolioTab::otcPrice() const
{
    return kelvaraTabFrame::real(d->otcPrice);
}

int kelvaraPortfolioTab::taxState() const
{
    return d->taxState->checkedId();
}

int kelvaraPortfolioTab::taxType() const
{
    // 0 is Tax and 1 is Quota with market, following the order of the entries in the constructor.
    return d->taxType->currentIndex();
}

int kelvaraPortfolioTab::controlPathType() const
{
    // 0 is Conditional marginal cost, 1 is Marginal cost and 2 is Optimal HJB.
    return d->controlPath->currentIndex();
}

int kelvaraPortfolioTab::resetGraphsBeforeSimulation() const
{
    return d->reset->checkedId();
}

QString kelvaraPortfolioTab::valueFunctionHJBFileName() const
{
    return d->valueFunctionFile;
}

QString kelvaraPortfolioTab::spotFileName() const
{
    return d->spotFile;
}

int kelvaraPortfolioTab::numberOfPowerPlants() const
{
    return d->plants.size();
}

QString kelvaraPortfolioTab::powerPlantName(int index) const
{
    // An index without a plant gives an empty name, the same answer as for a plant that has no
    // name yet.
    const kelvaraLineEdit *field = d->plantField(index, "name");
    return field ? field->text() : QString();
}

double kelvaraPortfolioTab::powerPlantCapacity(int index) const
{
    return kelvaraTabFrame::real(d->plantField(index, "capacity"));
}

double kelvaraPortfolioTab::powerPlantCost(int index) const
{
    return kelvaraTabFrame::real(d->plantField(index, "cost"));
}

double kelvaraPortfolioTab::powerPlantEmission(int index) const
{
    return kelvaraTabFrame::real(d->plantField(index, "emission"));
}

// Setters

void kelvaraPortfolioTab::setWealth(const double &value)
{
    // As in the other setters, the call is logged before the field changes.
    d->calls.record("setWealth", plantReal(value));
    kelvaraTabFrame::setReal(d->wealth, value);
}

void kelvaraPortfolioTab::setUtility(const double &value)
{
    d->calls.record("setUtility", plantReal(value));
    kelvaraTabFrame::setReal(d->utility, value);
}

void kelvaraPortfolioTab::setEmission(const double &value)
{
    d->calls.record("setEmission", plantReal(value));
    kelvaraTabFrame::setReal(d->emission, value);
}

void kelvaraPortfolioTab::setTaxRate(const double &value)
{
    d->calls.record("setTaxRate", plantReal(value));
    kelvaraTabFrame::setReal(d->rate, value);
}

void kelvaraPortfolioTab::setAllocation(const double &value)
{
    d->calls.record("setAllocation", plantReal(value));
    kelvaraTabFrame::setReal(d->allocation, value);
}

void kelvaraPortfolioTab::setOtcElectricityProduction(const double &value)
{
    d->calls.record("setOtcElectricityProduction", plantReal(value));
    kelvaraTabFrame::setReal(d->otcProduction, value);
}

void kelvaraPortfolioTab::setOtcPrice(const double &value)
{
    d->calls.record("setOtcPrice", plantReal(value));
    kelvaraTabFrame::setReal(d->otcPrice, value);
}

void kelvaraPortfolioTab::setTaxState(const int &value)
{
    d->calls.record("setTaxState", QString::number(value));
    // A value other than 0 or 1 is in the record already but changes nothing else.
    if (value != 0 && value != 1)
        return;
    d->taxState->setCheckedId(value);
    // Applies the rule for the new state directly. State 1 overwrites rate and allocation with 0,
    // so a caller restoring saved values sets the state before those two.
    onTaxStateClicked(value);
}

void kelvaraPortfolioTab::setTaxType(const int &value)
{
    d->calls.record("setTaxType", QString::number(value));
    d->taxType->setCurrentIndex(value);
    // Covers the case where the index was already current and no signal came. After a real change
    // the rule runs twice, with the same result. Type Tax resets the allocation, so setAllocation
    // belongs after this call.
    onTaxTypeChanged();
}

void kelvaraPortfolioTab::setControlPathType(const int &value)
{
    d->calls.record("setControlPathType", QString::number(value));
    d->controlPath->setCurrentIndex(value);
    // Called directly for the same reason as in setTaxType: an unchanged index sends no signal.
    onControlPathTypeChanged();
}

void kelvaraPortfolioTab::setResetGraphsBeforeSimulation(const int &value)
{
    d->calls.record("setResetGraphsBeforeSimulation", QString::number(value));
    d->reset->setCheckedId(value);
}

void kelvaraPortfolioTab::setValueFunctionHJBFileName(const QString &value)
{
    d->calls.record("setValueFunctionHJBFileName", value);
    // Stored without looking at the file; checkData opens it when an HJB run is asked for.
    d->valueFunctionFile = value;
    // baseName cuts at the first dot and drops the folder, so data/hjb.v2.txt shows as hjb on the
    // button.
    d->fileButton->setText(QFileInfo(value).baseName());
}

void kelvaraPortfolioTab::setPowerPlantName(int index, const QString &name)
{
    // Logged even when no plant has this index. The setter does not create plants, so a caller
    // adds them with powerAdded first.
    d->recordPlant("setPowerPlantName", index, name);
    if (kelvaraLineEdit *field = d->plantField(index, "name"))
        field->setText(name);
}

void kelvaraPortfolioTab::setPowerPlantCapacity(int index, const double &value)
{
    d->recordPlant("setPowerPlantCapacity", index, plantReal(value));
    kelvaraTabFrame::setReal(d->plantField(index, "capacity"), value);
}

void kelvaraPortfolioTab::setPowerPlantCost(int index, const double &value)
{
    d->recordPlant("setPowerPlantCost", index, plantReal(value));
    kelvaraTabFrame::setReal(d->plantField(index, "cost"), value);
}

void kelvaraPortfolioTab::setPowerPlantEmission(int index, const double &value)
{
    // The log entry starts with the plant index, which is the position at the time of the call and
    // may mean another plant after a removal.
    d->recordPlant("setPowerPlantEmission", index, plantReal(value));
    kelvaraTabFrame::setReal(d->plantField(index, "emission"), value);
}
