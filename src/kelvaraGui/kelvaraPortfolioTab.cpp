#include "kelvaraPortfolioTab.h"

#include "kelvaraComposerTab.h"
#include "kelvaraCheckBoxGroup.h"
#include "kelvaraComboBox.h"
#include "kelvaraGroupBox.h"
#include "kelvaraLineEdit.h"
#include "kelvaraPushButton.h"
#include "kelvaraPortfolioView.h"
#include "kelvaraReferencePeriodMirror.h"
#include "kelvaraScrollArea.h"
#include "kelvaraSpotTab.h"
#include "kelvaraTabFields_p.h"
#include "kelvaraTabFrame.h"

#include <kelvaraCore/kelvaraValueFunctionFile.h>

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QTextStream>
#include <QVBoxLayout>

class kelvaraPortfolioTabPrivate
{
public:
    kelvaraComposerTab *composerTab = nullptr;
    kelvaraPortfolioView *panel = nullptr;
    kelvaraSpotTab *spotTab = nullptr;
    kelvaraReferencePeriodMirror *referencePeriod = nullptr;
    kelvaraScrollArea *scroll = nullptr;
    QList<kelvaraGroupBox *> sections;
    // One "Power plant" box per plant, in order of addition.
    QList<kelvaraGroupBox *> plants;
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
    QString valueFunctionFile;
    kelvaraCheckBoxGroup *reset = nullptr;
    kelvaraPushButton *run = nullptr;
    kelvaraPushButton *add = nullptr;
    // The setter calls in order.
    kelvaraTabFields f;

    QVBoxLayout *layout() const { return qobject_cast<QVBoxLayout *>(scroll->widget()->layout()); }
    kelvaraLineEdit *plantField(int index, const char *tag) const
    {
        if (index < 0 || index >= plants.size())
            return nullptr;
        return qobject_cast<kelvaraLineEdit *>(plants.at(index)->fieldFromTag(QLatin1String(tag)));
    }
    void fitFields()
    {
        kelvaraGroupBox::resizeGroupBoxes(sections + plants, 0, 100);
    }
};

namespace {

typedef kelvaraTabFrame::Rows Rows;

QPair<QString, QWidget *> row(const QString &label, QWidget *field)
{
    return qMakePair(label, field);
}

} // namespace

kelvaraPortfolioTab::kelvaraPortfolioTab(QWidget *parent) : QFrame(parent), d(new kelvaraPortfolioTabPrivate)
{
    d->panel = new kelvaraPortfolioView(this);
    d->referencePeriod = new kelvaraReferencePeriodMirror;
    d->wealth = new kelvaraLineEdit;
    d->utility = new kelvaraLineEdit;
    d->emission = new kelvaraLineEdit;
    kelvaraGroupBox *financial = kelvaraTabFrame::createSection(
        QStringLiteral("Financial managment"),
        Rows() << row(QStringLiteral("Initial wealth"), d->wealth)
               << row(QStringLiteral("Elasticity of the utility function "), d->utility)
               << row(QStringLiteral("Initial emission"), d->emission),
        QStringLiteral("portfolioTabFinancialManagment"));
    d->taxState = new kelvaraCheckBoxGroup(QStringList() << QStringLiteral("Yes") << QStringLiteral("No"), 0);
    d->taxType = new kelvaraComboBox(QStringList() << QStringLiteral("Tax") << QStringLiteral("Quota with market"));
    d->rate = new kelvaraLineEdit;
    d->allocation = new kelvaraLineEdit;
    d->co2 = kelvaraTabFrame::createSection(QStringLiteral("CO2 regulation rules"),
                                            Rows() << row(QStringLiteral("State"), d->taxState)
                                                   << row(QStringLiteral("Type"), d->taxType)
                                                   << row(QString(), d->rate)
                                                   << row(QStringLiteral("Initial allocation"), d->allocation),
                                            QStringLiteral("portfolioTabTax"));
    d->otcProduction = new kelvaraLineEdit;
    d->otcPrice = new kelvaraLineEdit;
    kelvaraGroupBox *contractual = kelvaraTabFrame::createSection(
        QStringLiteral("Contractual share"),
        Rows() << row(QStringLiteral("OTC Electricity production"), d->otcProduction)
               << row(QStringLiteral("OTC price"), d->otcPrice),
        QStringLiteral("portfolioTabContractualShare"));
    d->controlPath = new kelvaraComboBox(QStringList() << QStringLiteral("Conditional marginal cost")
                                                       << QStringLiteral("Marginal cost")
                                                       << QStringLiteral("Optimal HJB"));
    d->fileButton = new kelvaraPushButton(QStringLiteral("Browse..."));
    d->reset = new kelvaraCheckBoxGroup(QStringList() << QStringLiteral("Yes") << QStringLiteral("No"), 0);
    d->run = new kelvaraPushButton(QStringLiteral("Run"));
    d->run->setObjectName(QStringLiteral("run"));
    kelvaraGroupBox *controlPath =
        kelvaraTabFrame::createSection(QStringLiteral("Control path simulation"),
                                       Rows() << row(QStringLiteral("Type"), d->controlPath)
                                              << row(QStringLiteral("Value function file"), d->fileButton)
                                              << row(QStringLiteral("Reset graphs before"), d->reset)
                                              << row(QStringLiteral("Simulate"), d->run),
                                       QStringLiteral("portfolioTabControlPath"));
    d->add = new kelvaraPushButton(QStringLiteral("Add"));
    kelvaraGroupBox *plants = kelvaraTabFrame::createSection(
        QStringLiteral("Power plants"), Rows() << row(QStringLiteral("New"), d->add),
        QStringLiteral("portfolioTabPowerPlants"));
    d->sections << d->referencePeriod << financial << d->co2 << contractual << controlPath
                << kelvaraTabFrame::createGraphsSection(this, d->panel) << plants;
    d->scroll = kelvaraTabFrame::createColumn(kelvaraTabFrame::ProducerPortfolio, d->sections);
    kelvaraTabFrame::layOut(kelvaraTabFrame::ProducerPortfolio, this, d->scroll, d->panel);

    connect(d->taxState, &kelvaraCheckBoxGroup::checkBoxClicked, this, &kelvaraPortfolioTab::onTaxStateClicked);
    connect(d->taxType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &kelvaraPortfolioTab::onTaxTypeChanged);
    connect(d->controlPath, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &kelvaraPortfolioTab::onControlPathTypeChanged);
    connect(d->fileButton, &QAbstractButton::clicked, this, &kelvaraPortfolioTab::onValueFunctionHJBFile);
    connect(d->add, &QAbstractButton::clicked, this, &kelvaraPortfolioTab::powerAdded);
    connect(d->run, &QAbstractButton::clicked, this, &kelvaraPortfolioTab::onControlPathRunClicked);
    connect(d->panel, &kelvaraPortfolioView::showAreaData, this, &kelvaraPortfolioTab::onShowAreaData);

    onTaxStateClicked(0);
    setControlPathType(0);
    setResetGraphsBeforeSimulation(0);
    clean();
    powerAdded();
    // What the construction did is not the caller's record.
    d->f.calls.clear();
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

void kelvaraPortfolioTab::onShowAreaData(bool hide)
{
    d->scroll->setVisible(!hide);
}

void kelvaraPortfolioTab::addGraphsData()
{
    kelvaraTabFrame::openAddGraphsDialog(this, kelvaraTabFrame::ProducerPortfolio);
}

void kelvaraPortfolioTab::addGraphsData(const QString &path)
{
    if (d->composerTab)
        d->composerTab->compositionAddGraphs(path, kelvaraComposerTab::ControlPathGraphsData);
}

void kelvaraPortfolioTab::exportGraphsData()
{
    const QString path = kelvaraTabFrame::execExportGraphsDialog(this, kelvaraTabFrame::ProducerPortfolio);
    if (!path.isEmpty())
        exportGraphsData(path);
}

bool kelvaraPortfolioTab::exportGraphsData(const QString &path)
{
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

double kelvaraPortfolioTab::wealth() const
{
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
    return d->taxType->currentIndex();
}

int kelvaraPortfolioTab::controlPathType() const
{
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

void kelvaraPortfolioTab::setWealth(const double &value)
{
    d->f.record("setWealth", QString::number(value, 'g', 6));
    kelvaraTabFrame::setReal(d->wealth, value);
}

void kelvaraPortfolioTab::setUtility(const double &value)
{
    d->f.record("setUtility", QString::number(value, 'g', 6));
    kelvaraTabFrame::setReal(d->utility, value);
}

void kelvaraPortfolioTab::setEmission(const double &value)
{
    d->f.record("setEmission", QString::number(value, 'g', 6));
    kelvaraTabFrame::setReal(d->emission, value);
}

void kelvaraPortfolioTab::setTaxRate(const double &value)
{
    d->f.record("setTaxRate", QString::number(value, 'g', 6));
    kelvaraTabFrame::setReal(d->rate, value);
}

void kelvaraPortfolioTab::setAllocation(const double &value)
{
    d->f.record("setAllocation", QString::number(value, 'g', 6));
    kelvaraTabFrame::setReal(d->allocation, value);
}

void kelvaraPortfolioTab::setOtcElectricityProduction(const double &value)
{
    d->f.record("setOtcElectricityProduction", QString::number(value, 'g', 6));
    kelvaraTabFrame::setReal(d->otcProduction, value);
}

void kelvaraPortfolioTab::setOtcPrice(const double &value)
{
    d->f.record("setOtcPrice", QString::number(value, 'g', 6));
    kelvaraTabFrame::setReal(d->otcPrice, value);
}

void kelvaraPortfolioTab::setTaxState(const int &value)
{
    d->f.record("setTaxState", QString::number(value));
    if (value != 0 && value != 1)
        return;
    d->taxState->setCheckedId(value);
    onTaxStateClicked(value);
}

void kelvaraPortfolioTab::setTaxType(const int &value)
{
    d->f.record("setTaxType", QString::number(value));
    d->taxType->setCurrentIndex(value);
    onTaxTypeChanged();
}

void kelvaraPortfolioTab::setControlPathType(const int &value)
{
    d->f.record("setControlPathType", QString::number(value));
    d->controlPath->setCurrentIndex(value);
    onControlPathTypeChanged();
}

void kelvaraPortfolioTab::setResetGraphsBeforeSimulation(const int &value)
{
    d->f.record("setResetGraphsBeforeSimulation", QString::number(value));
    d->reset->setCheckedId(value);
}

void kelvaraPortfolioTab::setValueFunctionHJBFileName(const QString &value)
{
    d->f.record("setValueFunctionHJBFileName", value);
    d->valueFunctionFile = value;
    // The base name: the file name up to its first dot.
    d->fileButton->setText(QFileInfo(value).baseName());
}

QString kelvaraPortfolioTab::spotFileName() const
{
    return QStringLiteral("spotFile.txt");
}

int kelvaraPortfolioTab::numberOfPowerPlants() const
{
    return d->plants.size();
}

bool kelvaraPortfolioTab::checkPowerPlants()
{
    QString message;
    const int count = numberOfPowerPlants();
    if (count == 0)
        message = QStringLiteral("One power plant at least must be added");
    QStringList names;
    for (int i = 0; i < count && message.isEmpty(); ++i) {
        const QString name = powerPlantName(i);
        if (name.contains(QLatin1Char(' ')))
            message = QStringLiteral("Name of power plants must not have a space character.");
        names << name;
    }
    // Names become titles and attribute values of the run's composition.
    for (int i = 0; i < names.size() && message.isEmpty(); ++i) {
        const QString &name = names.at(i);
        if (name.contains(QLatin1Char('"')) || name.contains(QLatin1Char('<')) || name.contains(QLatin1Char('>')) ||
            name.contains(QLatin1Char('&')))
            message = QStringLiteral("Name of power plants must not hold the characters \" < > &.");
    }
    for (int i = 0; i < names.size() && message.isEmpty(); ++i)
        if (names.indexOf(names.at(i), i + 1) > i)
            message = QStringLiteral("Names of power plants must differ.");
    if (message.isEmpty())
        return true;
    kelvaraTabFrame::critical(message);
    return false;
}

QString kelvaraPortfolioTab::powerPlantName(int index) const
{
    kelvaraLineEdit *field = d->plantField(index, "name");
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

void kelvaraPortfolioTab::powerAdded()
{
    d->f.record("powerAdded");
    auto *box = new kelvaraGroupBox(QStringLiteral("Power plant"), 2, nullptr);
    box->setObjectName(QStringLiteral("powerPlant"));
    box->setWhatsThis(kelvaraTabFrame::helpPage(QStringLiteral("portfolioTabPowerPlants")));
    box->addRow(QStringLiteral("Name"), new kelvaraLineEdit(QString(), box), QStringLiteral("name"));
    box->addRow(QStringLiteral("Emission rate (t/MWh)"), new kelvaraLineEdit(QString(), box), QStringLiteral("emission"));
    box->addRow(QStringLiteral("Marginal production cost (") + QChar(0x20AC) + QStringLiteral("/MWh)"),
                new kelvaraLineEdit(QString(), box), QStringLiteral("cost"));
    box->addRow(QStringLiteral("Capacity (MW)"), new kelvaraLineEdit(QString(), box), QStringLiteral("capacity"));
    auto *remove = new kelvaraPushButton(QStringLiteral("Apply"));
    box->addRow(QStringLiteral("Delete"), remove);
    d->layout()->addWidget(box);
    d->plants.append(box);
    d->fitFields();
    kelvaraTabFrame::fitColumn(d->scroll, 10);
    // The box goes with deleteLater: the request comes from a button inside it.
    QPointer<kelvaraGroupBox> target(box);
    connect(remove, &QAbstractButton::clicked, this, [this, target] {
        if (target)
            powerRemoved(target);
    });
}

void kelvaraPortfolioTab::powerRemoved(QWidget *box)
{
    auto *plant = qobject_cast<kelvaraGroupBox *>(box);
    if (!plant || !d->plants.contains(plant))
        return;
    d->f.record("powerRemoved", QString::number(d->plants.indexOf(plant)));
    d->plants.removeAll(plant);
    d->layout()->removeWidget(plant);
    plant->hide();
    plant->deleteLater();
}

void kelvaraPortfolioTab::setPowerPlantName(int index, const QString &name)
{
    d->f.record("setPowerPlantName", QString::number(index) + QLatin1String(", ") + name);
    if (kelvaraLineEdit *field = d->plantField(index, "name"))
        field->setText(name);
}

void kelvaraPortfolioTab::setPowerPlantCapacity(int index, const double &value)
{
    d->f.record("setPowerPlantCapacity",
                QString::number(index) + QLatin1String(", ") + QString::number(value, 'g', 6));
    if (kelvaraLineEdit *field = d->plantField(index, "capacity"))
        kelvaraTabFrame::setReal(field, value);
}

void kelvaraPortfolioTab::setPowerPlantCost(int index, const double &value)
{
    d->f.record("setPowerPlantCost",
                QString::number(index) + QLatin1String(", ") + QString::number(value, 'g', 6));
    if (kelvaraLineEdit *field = d->plantField(index, "cost"))
        kelvaraTabFrame::setReal(field, value);
}

void kelvaraPortfolioTab::setPowerPlantEmission(int index, const double &value)
{
    d->f.record("setPowerPlantEmission",
                QString::number(index) + QLatin1String(", ") + QString::number(value, 'g', 6));
    if (kelvaraLineEdit *field = d->plantField(index, "emission"))
        kelvaraTabFrame::setReal(field, value);
}

// Clears the panel and removes every plant, as before a project is opened.
void kelvaraPortfolioTab::clean()
{
    d->f.record("clean");
    d->panel->clear();
    const QList<kelvaraGroupBox *> plants = d->plants;
    for (kelvaraGroupBox *plant : plants) {
        d->plants.removeAll(plant);
        d->layout()->removeWidget(plant);
        plant->hide();
        plant->deleteLater();
    }
}

void kelvaraPortfolioTab::onTaxStateClicked(int id)
{
    if (id == 1) {
        d->rate->setText(QStringLiteral("0"));
        d->allocation->setText(QStringLiteral("0"));
    }
    d->taxType->setEnabled(id != 1);
    d->rate->setEnabled(id != 1);
    d->allocation->setEnabled(id != 1);
    if (id == 0)
        onTaxTypeChanged();
}

void kelvaraPortfolioTab::onTaxTypeChanged(int)
{
    auto *label = qobject_cast<QAbstractButton *>(d->co2->labelFromWidget(d->rate));
    const bool tax = d->taxType->currentText() == QLatin1String("Tax");
    if (label)
        label->setText(tax ? QStringLiteral("Tax rate") : QStringLiteral("Penality"));
    if (tax) {
        d->allocation->setText(QStringLiteral("0"));
        d->allocation->setEnabled(false);
    } else {
        d->allocation->setEnabled(true);
    }
}

void kelvaraPortfolioTab::onControlPathTypeChanged(int)
{
    d->fileButton->setEnabled(d->controlPath->currentText() == QLatin1String("Optimal HJB"));
}

void kelvaraPortfolioTab::onValueFunctionHJBFile()
{
    QFileDialog dialog(this, tr("Choose Value function file (HJB results)"),
                       d->valueFunctionFile.isEmpty() ? QDir::currentPath() : QFileInfo(d->valueFunctionFile).path(),
                       QStringLiteral("TXT file (*.txt)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setStyleSheet(QStringLiteral("background-color: none ; color: none; background: none;"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        setValueFunctionHJBFileName(dialog.selectedFiles().first());
}

bool kelvaraPortfolioTab::checkData()
{
    // The spot prices are written on every call, whatever the later checks find.
    if (!d->spotTab || !d->spotTab->writeSpotViewPrices(spotFileName())) {
        kelvaraTabFrame::critical(QStringLiteral("Electric market must be updated"));
        return false;
    }
    if (!checkPowerPlants())
        return false;
    if (d->controlPath->currentText() != QLatin1String("Optimal HJB"))
        return true;
    if (d->valueFunctionFile.isEmpty()) {
        kelvaraTabFrame::critical(QStringLiteral("Value function file name must be specified."));
        return false;
    }
    unsigned spots = 0;
    QFile spotFile(spotFileName());
    if (spotFile.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&spotFile);
        QString token;
        in >> token;
        bool ok = false;
        spots = token.toUInt(&ok);
        if (!ok)
            spots = 0;
    }
    // The header with its counts and the file's exact length checked before anything is used.
    kelvaraValueFunctionFile file;
    if (!file.open(d->valueFunctionFile)) {
        kelvaraTabFrame::critical(QStringLiteral("Wrong value function file name"));
        return false;
    }
    const long long levels = file.count();
    file.close();
    if (levels != spots) {
        kelvaraTabFrame::critical(QStringLiteral("Number of time steps of HJB file (%1) is not the same than the spot (%2)")
                                      .arg(levels - 1)
                                      .arg(qint64(spots) - 1));
        return false;
    }
    return true;
}

void kelvaraPortfolioTab::onControlPathRunClicked()
{
    if (!checkData())
        return;
    if (resetGraphsBeforeSimulation() == 0)
        d->panel->clear();
    emit controlPathClicked();
}
