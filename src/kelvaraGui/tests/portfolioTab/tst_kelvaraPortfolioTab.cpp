// The producer-portfolio tab as a user meets it: start state, the CO2 and control-path rules, plant
// boxes, and the checks of a control-path run against crafted spot and value-function files.

#include "../criticalBoxCatcher.h"
#include "../generatorFixture.h"

#include <kelvaraCore/kelvaraValueFunctionFile.h>
#include <kelvaraGui/kelvaraCheckBoxGroup>
#include <kelvaraGui/kelvaraComboBox>
#include <kelvaraGui/kelvaraGroupBox>
#include <kelvaraGui/kelvaraLineEdit>
#include <kelvaraGui/kelvaraPortfolioTab>
#include <kelvaraGui/kelvaraPushButton>

#include <QDir>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {

// Finds a field by section title and row tag. The search goes on to the next box of the same title
// when one lacks the tag, and gives null when none has it, so callers check or cast the result.
QWidget *rowField(QWidget &tab, const QString &section, const QString &label)
{
    for (kelvaraGroupBox *box : tab.findChildren<kelvaraGroupBox *>())
        if (box->title() == section)
            if (QWidget *w = box->fieldFromTag(label))
                return w;
    return nullptr;
}

// Reads the text shown beside a field, which can differ from its tag: the plant field tagged
// "cost" is labelled "Marginal production cost (€/MWh)". Gives a null string when no label is
// found.
QString rowLabel(QWidget &tab, const QString &section, QWidget *field)
{
    for (kelvaraGroupBox *box : tab.findChildren<kelvaraGroupBox *>())
        if (box->title() == section)
            if (auto *label = qobject_cast<QAbstractButton *>(box->labelFromWidget(field)))
                return label->text();
    return QString();
}

// A value-function file of nE x nS points and count blocks.
bool writeValueFunction(const QString &path, int count)
{
    const double emission[2] = {0, 1};
    const double spot[3] = {10, 20, 30};
    kelvaraValueFunctionFile file;
    if (!file.create(path, emission, 2, spot, 3, count))
        return false;
    // Six values, one for each pair of the 2 emission and 3 spot points. The contents do not
    // matter to the checks, so the same block is written count times.
    const double block[6] = {1, 2, 3, 4, 5, 6};
    for (int k = 0; k < count; ++k)
        if (!file.writeBlock(block, 6))
            return false;
    // The result of finish() counts too, so a file that could not be completed is reported as a
    // failure.
    return file.finish();
}

// Encodes a count as the four little-endian bytes used in the crafted headers, whatever the byte
// order of the machine: 2 becomes 02 00 00 00.
QByteArray int32(qint32 v)
{
    QByteArray b(4, 0);
    qToLittleEndian(v, b.data());
    return b;
}

// Succeeds only when the whole array was accepted by write(). An existing file is truncated first.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class tst_kelvaraPortfolioTab : public QObject
{
    Q_OBJECT

private slots:
    // QTestLib calls init() before each test function and again before each data row, so no row
    // sees files of another.
    void init();
    void startState();
    void co2Rules_data();
    void co2Rules();
    void controlPathRule();
    void plants();
    void checks_data();
    void checks();
    void picture();

private:
    // Removes the directory and its files when it is replaced or destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_kelvaraPortfolioTab::init()
{
    m_dir.reset(new QTemporaryDir);
    // The tab uses the relative name "spotFile.txt", so the working directory decides where it
    // lands. A fresh one lets checks() take the file's existence as proof that this run wrote it.
    QDir::setCurrent(m_dir->path());
}

void tst_kelvaraPortfolioTab::startState()
{
    kelvaraPortfolioTab tab;
    QCOMPARE(tab.numberOfPowerPlants(), 1);
    QCOMPARE(tab.powerPlantName(0), QString());
    QCOMPARE(tab.taxState(), 0);
    QCOMPARE(tab.taxType(), 0);
    QWidget *rate = rowField(tab, "CO2 regulation rules", QString());
    auto *allocation = qobject_cast<QLineEdit *>(rowField(tab, "CO2 regulation rules", "Initial allocation"));
    // QVERIFY leaves the function on failure, so the lines below never dereference a null pointer.
    QVERIFY(allocation);
    QCOMPARE(allocation->text(), QStringLiteral("0"));
    // The start type is the tax, which has no initial allocation.
    QVERIFY(!allocation->isEnabled());
    Q_UNUSED(rate);
    auto *type = qobject_cast<kelvaraComboBox *>(rowField(tab, "Control path simulation", "Type"));
    QCOMPARE(type->currentText(), QStringLiteral("Conditional marginal cost"));
    auto *file = qobject_cast<QPushButton *>(rowField(tab, "Control path simulation", "Value function file"));
    QCOMPARE(file->text(), QStringLiteral("Browse..."));
    // A value-function file belongs to control path type 2, while the tab starts with type 0.
    QVERIFY(!file->isEnabled());
    QCOMPARE(tab.resetGraphsBeforeSimulation(), 0);
    QVERIFY(rowField(tab, "Financial managment", "Elasticity of the utility function "));
    QCOMPARE(qobject_cast<QPushButton *>(rowField(tab, "Power plants", "New"))->text(), QStringLiteral("Add"));
    QCOMPARE(tab.findChild<kelvaraPushButton *>(QStringLiteral("run"))->text(), QStringLiteral("Run"));
    kelvaraGroupBox *plant = tab.findChild<kelvaraGroupBox *>(QStringLiteral("powerPlant"));
    QVERIFY(plant);
    QCOMPARE(plant->title(), QStringLiteral("Power plant"));
    for (const char *tag : {"name", "emission", "cost", "capacity"})
        QVERIFY(qobject_cast<kelvaraLineEdit *>(plant->fieldFromTag(QLatin1String(tag))));
    QCOMPARE(qobject_cast<QAbstractButton *>(plant->labelFromWidget(plant->fieldFromTag("cost")))->text(),
             QStringLiteral("Marginal production cost (\u20AC/MWh)"));
    QCOMPARE(qobject_cast<QPushButton *>(plant->fieldFromTag("Delete"))->text(), QStringLiteral("Apply"));
    // Building the tab must not look like user or script input, so the log of setter calls starts
    // empty.
    QVERIFY(tab.setterCalls().isEmpty());
    QCOMPARE(tab.spotFileName(), QStringLiteral("spotFile.txt"));
}

// Rate 12 and allocation 7 are entered in each case, and the columns give what the fields show
// afterwards. A tax zeroes and disables the allocation, a quota keeps the 7, and state "No" zeroes
// both. The label follows the type even under "No".
void tst_kelvaraPortfolioTab::co2Rules_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("typeEnabled");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("allocation");
    QTest::addColumn<bool>("allocationEnabled");
    QTest::newRow("yes tax") << 0 << 0 << true << "Tax rate" << "12" << "0" << false;
    QTest::newRow("yes quota") << 0 << 1 << true << "Penality" << "12" << "7" << true;
    QTest::newRow("no tax") << 1 << 0 << false << "Tax rate" << "0" << "0" << false;
    QTest::newRow("no quota") << 1 << 1 << false << "Penality" << "0" << "0" << false;
}

void tst_kelvaraPortfolioTab::co2Rules()
{
    QFETCH(int, state);
    QFETCH(int, type);
    QFETCH(bool, typeEnabled);
    QFETCH(QString, label);
    QFETCH(QString, rate);
    QFETCH(QString, allocation);
    QFETCH(bool, allocationEnabled);
    kelvaraPortfolioTab tab;
    tab.setTaxRate(12);
    tab.setAllocation(7);
    // Set after the amounts, so the quota rows also check that an allocation entered while the
    // type was still the tax survives the switch.
    tab.setTaxType(type);
    // The state as the user clicks it.
    auto *group = qobject_cast<kelvaraCheckBoxGroup *>(rowField(tab, "CO2 regulation rules", "State"));
    QList<QAbstractButton *> boxes;
    // The outer loop runs over the texts, so boxes.at(0) is "Yes" and boxes.at(1) is "No" whatever
    // the order of the children.
    for (const char *text : {"Yes", "No"})
        for (QAbstractButton *b : group->findChildren<QAbstractButton *>())
            if (b->text() == QLatin1String(text))
                boxes << b;
    QCOMPARE(boxes.size(), 2);
    // State 0 is the start state, so its rows need no click.
    if (state == 1)
        boxes.at(1)->click();
    QCOMPARE(tab.taxState(), state);
    auto *typeCombo = qobject_cast<QWidget *>(rowField(tab, "CO2 regulation rules", "Type"));
    QCOMPARE(typeCombo->isEnabled(), typeEnabled);
    auto *allocationField = qobject_cast<QLineEdit *>(rowField(tab, "CO2 regulation rules", "Initial allocation"));
    QLineEdit *rateField = nullptr;
    // The label of the rate field changes with the type, so the field is found by elimination: it
    // is the line edit of the section that is not the allocation.
    for (kelvaraGroupBox *box : tab.findChildren<kelvaraGroupBox *>())
        if (box->title() == QLatin1String("CO2 regulation rules"))
            for (QLineEdit *e : box->findChildren<QLineEdit *>())
                if (e != allocationField)
                    rateField = e;
    QVERIFY(rateField);
    QCOMPARE(rowLabel(tab, "CO2 regulation rules", rateField), label);
    QCOMPARE(rateField->text(), rate);
    QCOMPARE(allocationField->text(), allocation);
    QCOMPARE(allocationField->isEnabled(), allocationEnabled);
    if (state == 1) {
        // Back to "Yes" with the quota: "Penality", the allocation enabled and still "0".
        tab.setTaxType(1);
        // "No" overwrote the 7 with 0, and going back to "Yes" does not bring it back.
        boxes.at(0)->click();
        QCOMPARE(rowLabel(tab, "CO2 regulation rules", rateField), QStringLiteral("Penality"));
        QVERIFY(allocationField->isEnabled());
        QCOMPARE(allocationField->text(), QStringLiteral("0"));
    }
}

void tst_kelvaraPortfolioTab::controlPathRule()
{
    kelvaraPortfolioTab tab;
    auto *file = qobject_cast<QPushButton *>(rowField(tab, "Control path simulation", "Value function file"));
    // Type 2 is the one that reads a value-function file, hence the enabled button.
    tab.setControlPathType(2);
    QVERIFY(file->isEnabled());
    tab.setValueFunctionHJBFileName(QStringLiteral("/tmp/results/vf.final.txt"));
    // The button shows the name without its directory and cut at the first dot, so "vf.final.txt"
    // becomes "vf" and not "vf.final". The getter below still returns the full path.
    QCOMPARE(file->text(), QStringLiteral("vf"));
    tab.setControlPathType(1);
    QVERIFY(!file->isEnabled());
    // Leaving type 2 disables the button but forgets neither the shown name nor the stored path.
    QCOMPARE(file->text(), QStringLiteral("vf"));
    QCOMPARE(tab.valueFunctionHJBFileName(), QStringLiteral("/tmp/results/vf.final.txt"));
    // The log holds the setter calls in order with their arguments; the getter read just before
    // adds no entry.
    QCOMPARE(tab.setterCalls(), (QStringList{"setControlPathType(2)",
                                             "setValueFunctionHJBFileName(/tmp/results/vf.final.txt)",
                                             "setControlPathType(1)"}));
}

void tst_kelvaraPortfolioTab::plants()
{
    kelvaraPortfolioTab tab;
    // Taken before plants are added, to check that the scroll area does not get narrower as they
    // come.
    const int width = tab.findChild<QScrollArea *>()->width();
    auto *add = qobject_cast<QPushButton *>(rowField(tab, "Power plants", "New"));
    QTest::mouseClick(add, Qt::LeftButton);
    QTest::mouseClick(add, Qt::LeftButton);
    // One plant from the start state plus two clicks.
    QCOMPARE(tab.numberOfPowerPlants(), 3);
    for (int i = 0; i < 3; ++i)
        tab.setPowerPlantName(i, QStringLiteral("p%1").arg(i));
    QVERIFY(tab.findChild<QScrollArea *>()->width() >= width);
    // "Apply" of the first plant removes it; the former second plant is index 0.
    QList<kelvaraGroupBox *> boxes = tab.findChildren<kelvaraGroupBox *>(QStringLiteral("powerPlant"));
    // The box is picked by its name, so the test does not depend on the order in which
    // findChildren() lists the boxes.
    kelvaraGroupBox *first = nullptr;
    for (kelvaraGroupBox *box : boxes)
        if (qobject_cast<QLineEdit *>(box->fieldFromTag("name"))->text() == QLatin1String("p0"))
            first = box;
    QVERIFY(first);
    QTest::mouseClick(qobject_cast<QPushButton *>(first->fieldFromTag("Delete")), Qt::LeftButton);
    QCOMPARE(tab.numberOfPowerPlants(), 2);
    // Indices close up after a removal: p1 moves from 1 to 0 and p2 from 2 to 1.
    QCOMPARE(tab.powerPlantName(0), QStringLiteral("p1"));
    QCOMPARE(tab.powerPlantName(1), QStringLiteral("p2"));
    tab.clean();
    QCOMPARE(tab.numberOfPowerPlants(), 0);
    // The plant count drops at once, but widgets may be deleted later from the event loop. The
    // wait runs that loop before the boxes are counted.
    QTest::qWait(10);
    QCOMPARE(tab.findChildren<kelvaraGroupBox *>(QStringLiteral("powerPlant")).size(), 0);
}

// Each row breaks one rule, or none when the message is empty, which means that the run must
// start. The file column is a keyword for checks(): a number asks for a valid file with that many
// levels.
void tst_kelvaraPortfolioTab::checks_data()
{
    QTest::addColumn<int>("prices");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("controlPath");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    const QStringList one{"coal"};
    const QString characters = QStringLiteral("Name of power plants must not hold the characters \" < > &.");
    QTest::newRow("no spot prices") << 0 << one << 0 << "" << "Electric market must be updated";
    QTest::newRow("no plant") << 25 << QStringList() << 0 << "" << "One power plant at least must be added";
    QTest::newRow("blank") << 25 << QStringList{"Plant A"} << 0 << "" << "Name of power plants must not have a space character.";
    QTest::newRow("quote") << 25 << QStringList{"a\"b"} << 0 << "" << characters;
    QTest::newRow("greater") << 25 << QStringList{"a>b"} << 0 << "" << characters;
    // A single empty name is allowed, as the next row shows; two of them fail because they are
    // equal.
    QTest::newRow("two empty") << 25 << QStringList{"", ""} << 0 << "" << "Names of power plants must differ.";
    QTest::newRow("empty passes") << 25 << QStringList{""} << 0 << "" << "";
    QTest::newRow("hjb without file") << 25 << one << 2 << "" << "Value function file name must be specified.";
    QTest::newRow("missing file") << 25 << one << 2 << "missing.txt" << "Wrong value function file name";
    QTest::newRow("shorter than header") << 25 << one << 2 << "short" << "Wrong value function file name";
    QTest::newRow("negative count") << 25 << one << 2 << "negative" << "Wrong value function file name";
    QTest::newRow("length differs") << 25 << one << 2 << "long" << "Wrong value function file name";
    // Steps are one fewer than levels or prices: 9 levels give 8 steps and 25 prices give 24. The
    // file is well formed, so the message must name both numbers.
    QTest::newRow("9 levels, 25 prices") << 25 << one << 2 << "9" << "Number of time steps of HJB file (8) is not the same than the spot (24)";
    QTest::newRow("25 levels") << 25 << one << 2 << "25" << "";
    // The file does not exist, yet the run starts, because type 1 has no use for it.
    QTest::newRow("marginal cost opens nothing") << 25 << one << 1 << "missing.txt" << "";
}

void tst_kelvaraPortfolioTab::checks()
{
    QFETCH(int, prices);
    QFETCH(QStringList, names);
    QFETCH(int, controlPath);
    QFETCH(QString, file);
    QFETCH(QString, message);
    // The world must start without plants: the "no plant" row relies on it, and so does the loop
    // below, where plant i is the one just added.
    generatorFixture::world w(false);
    w.portfolio->setSpotTab(w.spot);
    if (prices > 0) {
        QVector<QPointF> samples;
        // With 25 prices the curve runs from (0, 30) to (24, 54).
        for (int i = 0; i < prices; ++i)
            samples << QPointF(i, 30 + i);
        QVERIFY(w.addCurve("ElectricityMarketSpotPrice", "spot", Qt::red, samples));
    }
    for (int i = 0; i < names.size(); ++i) {
        w.portfolio->powerAdded();
        w.portfolio->setPowerPlantName(i, names.at(i));
    }
    w.portfolio->setControlPathType(controlPath);
    QString path;
    if (!file.isEmpty()) {
        // Keywords get the suffix, so "9" becomes "9.txt" in the temporary directory, while
        // "missing.txt" is used as it stands and never created.
        path = QDir::current().filePath(file == QLatin1String("missing.txt") ? file : file + ".txt");
        bool ok = true;
        // The short file announces 2 values but holds 8 bytes after the count, room for one
        // double. The negative one has two counts of 1 with their values and then a block count of
        // -3.
        if (file == QLatin1String("short"))
            ok = writeBytes(path, int32(2) + QByteArray(8, 0));
        else if (file == QLatin1String("negative"))
            ok = writeBytes(path, int32(1) + QByteArray(8, 0) + int32(1) + QByteArray(8, 0) + int32(-3));
        else if (file == QLatin1String("long")) {
            // A valid file of two levels gets 8 extra bytes. Two levels do not fit 25 prices
            // either, so the expected message also shows that the length is checked before the
            // number of steps.
            ok = writeValueFunction(path, 2);
            QFile f(path);
            ok = ok && f.open(QIODevice::Append) && f.write(QByteArray(8, 0)) == 8;
        } else if (file != QLatin1String("missing.txt"))
            ok = writeValueFunction(path, file.toInt());
        // Stops here when the crafted file could not be written, so that a setup failure is not
        // taken for a failed check of the tab.
        QVERIFY(ok);
        w.portfolio->setValueFunctionHJBFileName(path);
    }
    QSignalSpy clicked(w.portfolio, &kelvaraPortfolioTab::controlPathClicked);
    // Has to exist before the click, because the message boxes come up while the click is handled.
    criticalBoxCatcher boxes;
    QTest::mouseClick(w.portfolio->findChild<kelvaraPushButton *>(QStringLiteral("run")), Qt::LeftButton);
    // Exactly one text is expected on failure: the first broken rule ends the checks.
    QCOMPARE(boxes.texts, message.isEmpty() ? QStringList() : QStringList{message});
    // The signal that starts the simulation goes out once when the checks pass and not at all
    // otherwise.
    QCOMPARE(clicked.count(), message.isEmpty() ? 1 : 0);
    // The spot price file is written whenever prices exist, whatever the later checks find.
    QCOMPARE(QFile::exists(QStringLiteral("spotFile.txt")), prices > 0);
}

// Saves a picture of a filled tab for people to look at. The image is not compared with anything;
// the test fails only when the window does not appear or the file cannot be saved.
void tst_kelvaraPortfolioTab::picture()
{
    kelvaraPortfolioTab tab;
    tab.powerAdded();
    tab.setPowerPlantName(0, QStringLiteral("coal"));
    tab.setPowerPlantCapacity(0, 450);
    tab.setPowerPlantName(1, QStringLiteral("gas"));
    tab.setWealth(1000);
    // The quota and control path type 2 enable the allocation field and the file button, so both
    // appear active in the picture.
    tab.setTaxType(1);
    tab.setControlPathType(2);
    tab.resize(1200, 750);
    tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tab));
    // save() does not create directories, so the path is made first. KELVARA_SHOTS_DIR must be a
    // string literal, since it is joined with the file name at compile time.
    QDir().mkpath(QStringLiteral(KELVARA_SHOTS_DIR));
    QVERIFY(tab.grab().save(QStringLiteral(KELVARA_SHOTS_DIR "/kelvaraPortfolioTab.png")));
}

QTEST_MAIN(tst_kelvaraPortfolioTab)
#include "tst_kelvaraPortfolioTab.moc"
