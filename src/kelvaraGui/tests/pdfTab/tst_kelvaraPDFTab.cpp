// The density tab as a user meets it: its sections and start state, the checks of a run typed into
// its fields, the plant check of the portfolio tab that the run asks last, and a picture of the tab.

#include "../criticalBoxCatcher.h"

#include <kelvaraGui/kelvaraCheckBoxGroup>
#include <kelvaraGui/kelvaraGroupBox>
#include <kelvaraGui/kelvaraLineEdit>
#include <kelvaraGui/kelvaraPDFTab>
#include <kelvaraGui/kelvaraPDFView>
#include <kelvaraGui/kelvaraPortfolioTab>
#include <kelvaraGui/kelvaraPushButton>

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Finds an input field by its object name, not by its label. The result is null when the tab has
// no such field.
kelvaraLineEdit *field(kelvaraPDFTab &tab, const char *name)
{
    return tab.findChild<kelvaraLineEdit *>(QLatin1String(name));
}

// Replaces the text by key events alone: select everything, delete, then type. With an empty text
// only the deletion remains, so the field ends up empty.
void type(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Collects the titles in the order in which the boxes are found in the object tree. startState()
// relies on this when it compares the positions of sections.
QStringList sectionTitles(QWidget &tab)
{
    QStringList titles;
    for (QGroupBox *box : tab.findChildren<QGroupBox *>())
        titles << box->title();
    return titles;
}

} // namespace

class tst_kelvaraPDFTab : public QObject
{
    Q_OBJECT

private slots:
    void startState();
    void checks_data();
    void checks();
    void plantCheck_data();
    void plantCheck();
    void setNumberOfBinsShowsIt();
    void picture();
};

void tst_kelvaraPDFTab::startState()
{
    kelvaraPDFTab tab;
    const QStringList titles = sectionTitles(tab);
    for (const char *title : {"Reference period for the simulation", "Parameters", "Monte-Carlo parameters",
                              "Simulation", "Graphs"})
        QVERIFY2(titles.contains(QLatin1String(title)), title);
    QVERIFY(titles.indexOf("Parameters") < titles.indexOf("Monte-Carlo parameters"));
    QVERIFY(titles.indexOf("Monte-Carlo parameters") < titles.indexOf("Simulation"));
    // Each row's field is found under its label.
    auto row = [&tab](const char *label) -> QWidget * {
        // Goes through the sections and takes the first one that knows the label. Null means that
        // no section has such a row.
        for (kelvaraGroupBox *box : tab.findChildren<kelvaraGroupBox *>())
            if (QWidget *w = box->fieldFromTag(QLatin1String(label)))
                return w;
        return nullptr;
    };
    // QCOMPARE needs both sides to have the same type, hence the cast to the base class.
    QCOMPARE(row("Number of bins"), static_cast<QWidget *>(field(tab, "numberOfBins")));
    QCOMPARE(row("Number of simulations"), static_cast<QWidget *>(field(tab, "numberOfMonteCarloSimulations")));
    QCOMPARE(row("Number of simulations pre-step"),
             static_cast<QWidget *>(field(tab, "numberOfMonteCarloSimulationsPreStep")));
    QVERIFY(qobject_cast<kelvaraCheckBoxGroup *>(row("Reset graphs before")));
    QCOMPARE(row("Simulate"), static_cast<QWidget *>(tab.findChild<kelvaraPushButton *>(QStringLiteral("run"))));
    for (const char *name : {"numberOfBins", "numberOfMonteCarloSimulations", "numberOfMonteCarloSimulationsPreStep"})
        QVERIFY(field(tab, name) && field(tab, name)->text().isEmpty());
    auto *run = tab.findChild<kelvaraPushButton *>(QStringLiteral("run"));
    QVERIFY(run);
    QCOMPARE(run->text(), QStringLiteral("Run"));
    QCOMPARE(tab.resetGraphsBeforeSimulation(), 0);
    // The tab records calls of its setters. Building it must leave that record empty, so its own
    // start values do not count as calls.
    QVERIFY(tab.setterCalls().isEmpty());
}

void tst_kelvaraPDFTab::checks_data()
{
    QTest::addColumn<QString>("simulations");
    QTest::addColumn<QString>("preStep");
    QTest::addColumn<QString>("bins");
    QTest::addColumn<QString>("message");
    const QString simulations = QStringLiteral("Number of Monte-Carlo simulations must be greater than 0");
    const QString preStep = QStringLiteral("Number of Monte-Carlo simulations pre-step must be greater than 0");
    const QString bins = QStringLiteral("Number of bins must be greater than 10");
    // All three fields are empty, but only the message about simulations is expected. The checks
    // run in the order simulations, pre-step, bins and stop at the first failure.
    QTest::newRow("start state") << "" << "" << "" << simulations;
    QTest::newRow("no pre-step") << "1000" << "" << "" << preStep;
    // The limit itself is refused: 10 bins fail and 11 in the next row pass.
    QTest::newRow("bins 10") << "1000" << "100" << "10" << bins;
    QTest::newRow("bins 11") << "1000" << "100" << "11" << "";
    QTest::newRow("negative count") << "-5" << "100" << "11" << simulations;
    // A fraction is cut off, not rounded. 2.7 counts as 2 and passes, while 0.5 in the next row
    // counts as 0 and is refused.
    QTest::newRow("2.7 reads 2") << "2.7" << "100" << "11" << "";
    QTest::newRow("0.5 reads 0") << "0.5" << "100" << "11" << simulations;
    QTest::newRow("letters") << "many" << "100" << "11" << simulations;
}

void tst_kelvaraPDFTab::checks()
{
    QFETCH(QString, simulations);
    QFETCH(QString, preStep);
    QFETCH(QString, bins);
    QFETCH(QString, message);
    kelvaraPDFTab tab;
    type(field(tab, "numberOfMonteCarloSimulations"), simulations);
    type(field(tab, "numberOfMonteCarloSimulationsPreStep"), preStep);
    type(field(tab, "numberOfBins"), bins);
    // The spy and the box catcher must both exist before the click, or they would miss what it
    // sets off.
    QSignalSpy clicked(&tab, &kelvaraPDFTab::pdfClicked);
    criticalBoxCatcher boxes;
    QTest::mouseClick(tab.findChild<kelvaraPushButton *>(QStringLiteral("run")), Qt::LeftButton);
    if (message.isEmpty()) {
        // An empty message marks a row with valid input: the signal goes out once and no box
        // appears.
        QCOMPARE(clicked.count(), 1);
        QVERIFY(boxes.texts.isEmpty());
    } else {
        QCOMPARE(clicked.count(), 0);
        // Comparing the whole list also checks that exactly one box came up, even where several
        // fields are wrong.
        QCOMPARE(boxes.texts, QStringList{message});
        QCOMPARE(boxes.titles, QStringList{"Kel Vara"});
        QCOMPARE(boxes.icons, QList<QMessageBox::Icon>{QMessageBox::Critical});
    }
    // Only this row looks at the number behind the text, to pin down the cut from 2.7 to 2.
    if (simulations == QLatin1String("2.7"))
        QCOMPARE(tab.numberOfMonteCarloSimulations(), 2);
}

void tst_kelvaraPDFTab::plantCheck_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("message");
    QTest::newRow("no plant") << QStringList() << "One power plant at least must be added";
    // One offending name is enough, and it need not be the first. Only the space character counts
    // here, since the tab character in the next row passes.
    QTest::newRow("blank") << QStringList{"coal", "gas plant"} << "Name of power plants must not have a space character.";
    QTest::newRow("tab passes") << QStringList{"gas\tplant"} << "";
    QTest::newRow("quote") << QStringList{"a\"b"} << "Name of power plants must not hold the characters \" < > &.";
    QTest::newRow("less") << QStringList{"a<b"} << "Name of power plants must not hold the characters \" < > &.";
    QTest::newRow("ampersand") << QStringList{"a&b"} << "Name of power plants must not hold the characters \" < > &.";
    // Empty names are compared like other names, so two of them are duplicates. A single empty
    // name, two rows further down, is accepted.
    QTest::newRow("two empty") << QStringList{"", ""} << "Names of power plants must differ.";
    QTest::newRow("duplicate") << QStringList{"coal", "gas", "coal"} << "Names of power plants must differ.";
    QTest::newRow("one empty") << QStringList{""} << "";
    QTest::newRow("distinct") << QStringList{"coal", "gas"} << "";
    // The blank rule comes first, as the portfolio run has it.
    QTest::newRow("blank before quote") << QStringList{"a\"b", "c d"} << "Name of power plants must not have a space character.";
}

void tst_kelvaraPDFTab::plantCheck()
{
    QFETCH(QStringList, names);
    QFETCH(QString, message);
    kelvaraPortfolioTab portfolio;
    // Start from no plants at all, so that the plant added in round i has index i when it is
    // named.
    portfolio.clean();
    for (int i = 0; i < names.size(); ++i) {
        portfolio.powerAdded();
        portfolio.setPowerPlantName(i, names.at(i));
    }
    kelvaraPDFTab tab;
    // The tab refers to the portfolio tab for the plant check. The portfolio is declared first and
    // so outlives the tab.
    tab.setPortfolioTab(&portfolio);
    // These three values pass the tab's own checks, 10 and 5 being above 0 and 20 above 10, so the
    // outcome depends on the plants alone.
    tab.setNumberOfMonteCarloSimulations(10);
    tab.setNumberOfMonteCarloSimulationsPreStep(5);
    tab.setNumberOfBins(20);
    criticalBoxCatcher boxes;
    QCOMPARE(tab.checkData(), message.isEmpty());
    QCOMPARE(boxes.texts, message.isEmpty() ? QStringList() : QStringList{message});
}

void tst_kelvaraPDFTab::setNumberOfBinsShowsIt()
{
    kelvaraPDFTab tab;
    tab.setNumberOfBins(50);
    QCOMPARE(field(tab, "numberOfBins")->text(), QStringLiteral("50"));
    QCOMPARE(tab.numberOfBins(), 50);
    tab.setResetGraphsBeforeSimulation(1);
    QCOMPARE(tab.resetGraphsBeforeSimulation(), 1);
    // The check box on screen has to follow the setter, not just the value that the getter
    // returns.
    QCOMPARE(tab.findChild<kelvaraCheckBoxGroup *>()->checkedId(), 1);
    // The extra parentheses keep the macro from reading the comma inside the braces as a separator
    // between its arguments. The record holds each call with its argument, in call order.
    QCOMPARE(tab.setterCalls(), (QStringList{"setNumberOfBins(50)", "setResetGraphsBeforeSimulation(1)"}));
}

void tst_kelvaraPDFTab::picture()
{
    kelvaraPDFTab tab;
    tab.resize(1200, 750);
    tab.show();
    type(field(tab, "numberOfMonteCarloSimulations"), QStringLiteral("1000"));
    type(field(tab, "numberOfMonteCarloSimulationsPreStep"), QStringLiteral("100"));
    type(field(tab, "numberOfBins"), QStringLiteral("50"));
    // The tab must be on screen before its plots are laid out and the picture is taken.
    QVERIFY(QTest::qWaitForWindowExposed(&tab));
    // As after a run: the panel lays its six plots out.
    tab.pdfView()->updateViewLayout();
    // Runs the event loop for a moment so that pending layout and paint events are handled before
    // the grab.
    QTest::qWait(50);
    // Saving an image does not create missing directories, so the folder is made first.
    QDir().mkpath(QStringLiteral(KELVARA_SHOTS_DIR));
    const QString path = QStringLiteral(KELVARA_SHOTS_DIR "/kelvaraPDFTab.png");
    QVERIFY(tab.grab().save(path));
}

QTEST_MAIN(tst_kelvaraPDFTab)
#include "tst_kelvaraPDFTab.moc"
