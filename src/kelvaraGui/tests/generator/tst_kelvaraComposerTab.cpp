// The composition generator without the HJB panel: its hidden workspace, graphs data of three
// panels, opening and saving, and runs through the real evaluator.

#include "../criticalBoxCatcher.h"
#include "../fifoUnblocker.h"
#include "moxComposer/tests/graphFixtures.h"
#include "../generatorFixture.h"
#include <kelvaraCore/kelvaraValueFunctionFile>

#include "moxCore/tests/moxFileSizeLimit.h"

#include <QShowEvent>
#include <kelvaraGui/kelvaraCompositionTables>
#include <kelvaraGui/kelvaraPDFView>
#include <kelvaraGui/kelvaraPortfolioView>
#include <kelvaraGui/kelvaraSpotView>
#include <moxComposer/moxComposerSceneNodeLeaf>
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxComposer/moxComposerScene>
#include <kelvaraComposer/kelvaraComposer>
#include <kelvaraPlot/kelvaraPlotView>
#include <moxComposer/moxComposerCompass>
#include <moxComposer/moxComposerFactoryView>
#include <moxComposer/moxComposerGraph>
#include <moxComposer/moxComposerSceneNodeEditor>
#include <moxComposer/moxComposerStack>
#include <moxComposer/moxComposerView>
#include <moxDistributed/moxDistributor>
#include <moxGui/moxItemList>
#include <moxGui/moxItemView>
#include <moxLog/moxLog>
#include <moxLog/moxLogModel>
#include <moxLog/moxLogView>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDataStream>
#include <new>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTemporaryDir>

#include <QTest>
#include <QToolBar>
#include <QtConcurrent>
#include <cmath>

using namespace generatorFixture;

#ifndef KELVARA_WORKSPACE_SHOT_ONLY
namespace {

// Empty when the variable is not set. graphsData needs it to find its golden files.
QString dataDir()
{
    return qEnvironmentVariable("KELVARA_TEST_DATA");
}

// True only when the file could be opened and every byte was taken. Earlier content is cut off
// first.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened gives the same empty result as an empty file, so callers compare
// with content they know is there.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A missing model gives -1, which no real row count can equal.
int rowsOf(QAbstractItemModel *model)
{
    return model ? model->rowCount() : -1;
}

} // namespace
#endif

// Most of the tests build their own fixture world, so panels, composer and tables start fresh.
// With KELVARA_WORKSPACE_SHOT_ONLY defined only initTestCase and workspaceShot remain, so a new
// test needs both its declaration and its body inside the guarded parts.
class tst_kelvaraComposerTab : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void workspaceShot();

#ifndef KELVARA_WORKSPACE_SHOT_ONLY
    void hiddenWorkspace();
    void libraryListsApplicationNodes();
    void selectionFillsInspector();
    void poolThreadLogLine();
    void progressLabel_data();
    void progressLabel();
    void modifiedFlag();

    void graphsData_data();
    void graphsData();
    void graphsDataRecords();
    void emptyPanelsWriteNothing();

    void openRefused_data();
    void openRefused();
    void saveFailureKeepsOldFile();
    void interruptedRunFileIsFoundAgain_data();
    void interruptedRunFileIsFoundAgain();
    void runErrorText();
    void runEndedByAnExceptionIsSaid();
    void refusedTextIsNotRun();
    void runEmptiesComposer();
    void screenshots();
#endif
};

// QtTest calls this slot by its name before the first test, so the reader's static setting holds
// for every test here.
void tst_kelvaraComposerTab::initTestCase()
{
    moxComposerReader::setHeadless(true);
}

#ifndef KELVARA_WORKSPACE_SHOT_ONLY
// Walks through the widget tree of a generator that was never shown. Since nothing is on screen,
// it checks structure, names, texts and sizes.
void tst_kelvaraComposerTab::hiddenWorkspace()
{
    world w(false);
    kelvaraComposerTab *g = w.generator;
    QVERIFY(!g->isVisible());
    QVERIFY(g->titlesFlag());
    QVERIFY(!g->isComposerModified());

    // Joins each text with its shortcut, so one comparison covers the names, the keys and their
    // order.
    QStringList actionTexts;
    for (QAction *action : g->actions())
        actionTexts << action->text() + "=" + action->shortcut().toString();
    QCOMPARE(actionTexts, QStringList({"Switch to composition perspective=Ctrl+Alt+1",
                                       "Switch to distributed perspective=Ctrl+Alt+2"}));

    QToolBar *toolBar = g->findChild<QToolBar *>();
    QVERIFY(toolBar);
    QCOMPARE(toolBar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QCOMPARE(toolBar->iconSize(), QSize(32, 32));
    QStringList runs;
    // Takes only entries with both a text and an icon, so separators and other bare entries do not
    // get into the list.
    for (QAction *action : toolBar->actions())
        if (!action->text().isEmpty() && !action->icon().isNull())
            runs << action->text() + "=" + action->shortcut().toString();
    QCOMPARE(runs, QStringList({"Run=Ctrl+Shift+R", "Step=Ctrl+Shift+N", "Cont=Ctrl+Shift+C",
                                "Next=Ctrl+Shift+T", "Stop=Ctrl+Shift+."}));

    QVERIFY(g->findChild<QFrame *>("mainWindowSegmentedButtons"));
    // The buttons are looked up by object name, so renaming them in the workspace makes these
    // lookups return null.
    auto *left = g->findChild<QPushButton *>("mainWindowSegmentedButtonLeft");
    auto *middle = g->findChild<QPushButton *>("mainWindowSegmentedButtonMiddle");
    QVERIFY(left && middle);
    QCOMPARE(left->text(), QString("Composition"));
    QCOMPARE(middle->text(), QString("Distribution"));
    QCOMPARE(left->size(), QSize(75, 25));
    QCOMPARE(middle->size(), QSize(75, 25));
    // Composition is the view chosen at the start, so exactly one of the two buttons is checked.
    QVERIFY(left->isCheckable() && left->isChecked());
    QVERIFY(middle->isCheckable() && !middle->isChecked());

    QVERIFY(g->composer() && g->composer()->parentWidget());
    QCOMPARE(g->composer()->view()->backgroundBrush().color(), QColor(Qt::white));
    QVERIFY(g->findChild<moxLogView *>());
    moxDistributor *distributor = g->findChild<moxDistributor *>();
    // isVisible() is false for every child of a window that is not shown. isHidden() is stricter:
    // it says that the distributor itself was hidden and would stay so when the workspace is
    // shown.
    QVERIFY(distributor && distributor->isHidden());

    // Outer vertical splitter: main splitter (left column, composer) above the log area.
    QList<QSplitter *> splitters = g->findChildren<QSplitter *>(QString(), Qt::FindDirectChildrenOnly);
    // Only direct children are searched; the nested splitters would be found too otherwise, and
    // the count would not be 1.
    QCOMPARE(splitters.size(), 1);
    QSplitter *outer = splitters.first();
    QCOMPARE(outer->orientation(), Qt::Vertical);
    QCOMPARE(outer->count(), 2);
    // The cast gives null when the widget is not a splitter, which the next check catches.
    auto *main = qobject_cast<QSplitter *>(outer->widget(0));
    QVERIFY(main && main->orientation() == Qt::Horizontal);
    QCOMPARE(main->widget(1), static_cast<QWidget *>(g->composer()));
    auto *column = qobject_cast<QSplitter *>(main->widget(0));
    QVERIFY(column && column->orientation() == Qt::Vertical);
    // From top to bottom the column holds the library, the inspector, the distributor and the
    // compass. The checks below go by index, so inserting a widget shifts them.
    QCOMPARE(column->count(), 4);
    QCOMPARE(column->widget(0), static_cast<QWidget *>(g->findChild<moxComposerFactoryView *>("factoryView")));
    QCOMPARE(column->widget(1), static_cast<QWidget *>(g->findChild<moxComposerSceneNodeEditor *>("nodeEditor")));
    QCOMPARE(column->widget(2), static_cast<QWidget *>(distributor));
    QCOMPARE(column->widget(3), static_cast<QWidget *>(g->composer()->compass()));
    QVERIFY(!g->styleSheet().isEmpty());
    QCOMPARE(g->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
}

// The library view offers the application's node types, in the factory's order, then the note entry.
void tst_kelvaraComposerTab::libraryListsApplicationNodes()
{
    world w(false);
    auto *library = w.generator->findChild<moxComposerFactoryView *>("factoryView");
    QVERIFY(library);
    moxComposerFactory *factory = w.generator->composer()->factory();
    // Filled on its first show (told here by the event alone: showing it needs a GL context).
    QVERIFY(!library->factory());
    QShowEvent shown;
    QCoreApplication::sendEvent(library, &shown);
    QCOMPARE(library->factory(), factory);
    QStringList listed;
    moxItemList *list = library->view()->list();
    for (int i = 0; i < list->count(); ++i)
        listed << list->item(i)->text();
    const QStringList names = factory->nodes();
    QVERIFY(!names.isEmpty());
    // One more than the factory's names, for the note entry, which comes last and is left out of
    // the comparison below.
    QCOMPARE(listed.size(), names.size() + 1);
    QCOMPARE(listed.mid(0, names.size()), names);
    const QHash<QString, QString> types = factory->types();
    // The list shows names, not types, so each type is first turned back into its name. The
    // failure message is the type itself, since the loop would not show which one is missing.
    for (const char *type : {"kelvaraPowerPlant", "kelvaraSpot", "kelvaraPlotView", "real"})
        QVERIFY2(listed.contains(types.key(QLatin1String(type))), type);
}

// A node selected in the scene shows in the inspector; its port edits land on the composer's stack.
void tst_kelvaraComposerTab::selectionFillsInspector()
{
    world w(false);
    auto *inspector = w.generator->findChild<moxComposerSceneNodeEditor *>("nodeEditor");
    QVERIFY(inspector);
    kelvaraComposer *composer = w.generator->composer();
    // Two unconnected nodes are loaded, so the test can tell that the inspector shows the selected
    // one and not just the first.
    QVERIFY(composer->read("<!DOCTYPE mox><mox><node x=\"0\" y=\"0\"  type=\"real\" title=\"alpha\" id=\"0\">"
                           "<value>1</value></node><node x=\"0\" y=\"80\"  type=\"real\" title=\"beta\" "
                           "id=\"1\"><value>2</value></node></mox>"));
    moxComposerSceneNode *beta = nullptr;
    // The node is found by its title, so the test does not depend on the order in which the reader
    // adds nodes.
    for (moxComposerSceneNode *node : composer->scene()->root()->nodes())
        if (node->title() == QLatin1String("beta"))
            beta = node;
    QVERIFY(beta);
    QVERIFY(!inspector->node());
    // Selecting the node is all the test does; the inspector has to learn of it through the
    // generator's own connections.
    beta->setSelected(true);
    QCOMPARE(inspector->node(), beta);
    // Collects the texts of all line edits, so the test need not know which field holds the title.
    QStringList titles;
    for (QLineEdit *edit : inspector->findChildren<QLineEdit *>())
        titles << edit->text();
    QVERIFY2(titles.contains("beta"), qPrintable(titles.join(',')));

    // The root composite takes a new input port through the stack the tab gave the inspector.
    const int commands = composer->stack()->count();
    inspector->setNode(composer->scene()->root());
    // One port edit must arrive as exactly one command. If the inspector had another stack, or
    // none, the composer's count would not change.
    inspector->addInputPort();
    QCOMPARE(composer->stack()->count(), commands + 1);
    // Takes the new port back, so that the root is as it was loaded when the run starts.
    composer->stack()->undo();

    // A run empties the composer; the inspector lets the removed node go.
    beta->setSelected(true);
    w.generator->runProcess(kelvaraComposerTab::PDFGraphsData, QString());
    // The node goes away with the run, so an inspector that kept it would hold a pointer to
    // something no longer in the scene.
    QVERIFY(composer->scene()->root()->nodes().isEmpty());
    QVERIFY(!inspector->node());
}

// Logs from a pool thread and checks that the line reaches the view's model while the model stays
// in the thread it lives in.
void tst_kelvaraComposerTab::poolThreadLogLine()
{
    world w(false);
    moxLogView *view = w.generator->findChild<moxLogView *>();
    QVERIFY(view);
    // The model is looked for as a child of the log view first. Failing that, it is taken from the
    // item view inside.
    moxLogModel *model = view->findChild<moxLogModel *>();
    QAbstractItemModel *shown = model;
    if (!shown)
        if (auto *items = view->findChild<QAbstractItemView *>())
            shown = items->model();
    QVERIFY(shown);
    // Counted before logging, since other messages may already be in the model.
    const int before = rowsOf(shown);
    QThread *modelThread = shown->thread();
    // Waiting covers only the logging call itself. The line may reach the model later through the
    // event loop, so the row count is polled with QTRY_VERIFY, which keeps events running.
    QtConcurrent::run([] { moxWarn() << "a line from a pool thread"; }).waitForFinished();
    QTRY_VERIFY(rowsOf(shown) > before);
    QCOMPARE(shown->thread(), modelThread);
    // The new line must be the last row, which means that the model appends.
    QVERIFY(shown->data(shown->index(rowsOf(shown) - 1, 0)).toString().contains("a line from a pool thread"));
}

// An empty label has a text of its own; other labels are put in front of the common ending
// unchanged.
void tst_kelvaraComposerTab::progressLabel_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << ""
                           << "Update...";
    QTest::newRow("Graphs") << "Graphs"
                            << "Graphs simulation in progress...";
    QTest::newRow("unchanged") << "HJBIsolines"
                               << "HJBIsolines simulation in progress...";
}

void tst_kelvaraComposerTab::progressLabel()
{
    QFETCH(QString, label);
    QFETCH(QString, text);
    QCOMPARE(kelvaraComposerTab::progressLabel(label), text);
}

// Emits the composer's signal directly, so the flag is tested without a real edit. It must follow
// the signal both ways, since a flag that only rises would keep reporting changes after a save.
void tst_kelvaraComposerTab::modifiedFlag()
{
    world w(false);
    QVERIFY(!w.generator->isComposerModified());
    emit w.generator->composer()->modified(true);
    QVERIFY(w.generator->isComposerModified());
    emit w.generator->composer()->modified(false);
    QVERIFY(!w.generator->isComposerModified());
}

// The numbers are values of CompositionType and are cast back in the test, so a renumbered enum
// must be followed here and in the branches on the type.
void tst_kelvaraComposerTab::graphsData_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("golden");
    QTest::newRow("market") << 5 << "graphsData5.xml";
    QTest::newRow("portfolio") << 7 << "graphsData7.xml";
    QTest::newRow("density") << 9 << "graphsData9.xml";
}

// Fills one panel, builds its composition and compares the text with a golden file. The text is
// then read back through the node factory, and the nodes and edges found are compared with the
// tables.
void tst_kelvaraComposerTab::graphsData()
{
    QFETCH(int, type);
    QFETCH(QString, golden);
    world w(false);
    // One third has no finite decimal form, so it shows how numbers are rounded in the text: it
    // comes back as 0.333333 below.
    const QVector<QPointF> samples{{0, 1.5}, {1, 2.25}, {2, 1.0 / 3}};
    if (type == 5) {
        QVERIFY(w.addCurve("ElectricityMarketSpotPrice", "Spot price", QColor("#1f77b4"), samples));
        // A second curve in the same view, so that lists of several titles and colours are written
        // as well.
        QVERIFY(w.addCurve("ElectricityMarketSpotPrice", "Mean", QColor("#ff7f0e"), samples));
        QVERIFY(w.addCurve("ElectricityMarketCalibrationCDF", "CDF", QColor("#2ca02c"), samples));
    } else if (type == 7) {
        QVERIFY(w.addCurve("ControlPathWealth", "Wealth", QColor("#d62728"), samples));
        auto *group = w.view<kelvaraMultipleViews>("ControlPathMeanTimePowerPlantsProductionCapacity");
        QVERIFY(group);
        // The first value differs for each chart, 0.25 for plant 0 and 1.25 for plant 1, so
        // mixed-up charts would be noticed.
        for (int i = 0; i < 2; ++i) {
            // Charts are made through the view factory by type name, with a name of their own. The
            // names of their data and title nodes, such as chartPlant0Data, start with it.
            auto *chart = qobject_cast<kelvaraChartView *>(moxAbstractViewFactory::instance()->create(
                "kelvaraChartView", QString("chartPlant%1").arg(i)));
            QVERIFY(chart);
            chart->setTitle(QString("Plant %1").arg(i));
            chart->setNames({"on", "off peak"});
            chart->setColors({"#aa0000", "#00bb00"});
            chart->setData(QVector<double>{0.25 + i, 1.0 / 3});
            group->addView(chart);
        }
    } else {
        QVERIFY(w.addCurve("PDFWealth", "Wealth density", QColor("#9467bd"), samples));
    }
    // The result is only kept here. The text is compared with the golden file first, because it
    // can be right even when the factory lacks the node types needed to load it.
    const bool loaded = w.generator->updateComposition(kelvaraComposerTab::CompositionType(type));
    const QString text = w.generator->compositionText();
    QString why;
    QVERIFY2(matchesGolden(dataDir(), golden, text, &why), qPrintable(why));
    if (!hasNodeType(w.generator, "kelvaraPlotCurves"))
        QSKIP("the curve and view node types are not in the node factory yet");
    QVERIFY(loaded);

    // Read back: the live views' content stands in the file nodes' values once saved.
    readBack back(w.generator->composer()->factory());
    QVERIFY(back.read(text));
    const QStringList listing = back.listing();
    QVERIFY(!listing.isEmpty());
    // The listing holds one line for each node and one for each edge, so nothing may be lost or
    // doubled between the tables and the text.
    QCOMPARE(listing.size(), w.generator->tables().nodeCount() + w.generator->tables().edgeCount());
    if (type == 7) {
        // Prints the whole listing when the expected line is missing, since the check further down
        // would say only that it failed.
        if (!listing.contains("root: chartPlant0Data stringList 0.25|0.333333 @0,150"))
            qWarning().noquote() << listing.join("\n");
        // The group carries the panel's view name, each chart its own name and title node.
        QVERIFY(listing.contains(
            "root: ControlPathMeanTimePowerPlantsProductionCapacity kelvaraMultipleViews  @600,150"));
        // The title has a blank in it and must come back whole as a single string value.
        QVERIFY(listing.contains("root: chartPlant1Title string Plant 1 @200,100"));
        QVERIFY(listing.contains("root: chartPlant0Data stringList 0.25|0.333333 @0,150"));
    }
    w.generator->composer()->clear();
}

// Checks the records directly in the tables, without going through the text. Two views with one
// curve each give 9 nodes and 8 edges per view, hence 18 and 16.
void tst_kelvaraComposerTab::graphsDataRecords()
{
    world w(false);
    const QVector<QPointF> samples{{0, 1}, {1, 2}};
    QVERIFY(w.addCurve("PDFWealth", "a", Qt::red, samples));
    QVERIFY(w.addCurve("PDFUtility", "b", Qt::blue, samples));
    kelvaraComposerTab *g = w.generator;
    uint id = 0;
    int x = 0, y = 0;
    // The id and the position are taken by reference and carried on, so that further views can be
    // placed after these. Each view takes 300 in height: y goes from 0 to 600 for two.
    g->addPDFGraphsDataToComposition(id, x, y);
    QCOMPARE(x, 600);
    QCOMPARE(y, 600);
    QCOMPARE(g->tables().nodeCount(), 18);
    QCOMPARE(g->tables().edgeCount(), 16);
    const kelvaraCompositionTables &t = g->tables();
    // A record holds id, parent, type, value, x and y. PDFUtility comes first although PDFWealth
    // got its curve first, so the order does not follow the adding of curves.
    QCOMPARE(t.node("PDFUtilityGraphsDataFile"),
             QStringList({"0", "root", "file", "PDFUtility", "0", "150"}));
    // Titles stand in quotes, so that one with blanks stays whole, and a blank follows each entry,
    // the last one too.
    QCOMPARE(t.node("PDFUtilityCurvesTitles"), QStringList({"1", "root", "titlesList", "\"b\" ", "0", "50"}));
    QCOMPARE(t.node("PDFUtilityCurvesColors"),
             QStringList({"2", "root", "stringList", "#0000ff ", "0", "100"}));
    QCOMPARE(t.node("PDFUtilityCurves"), QStringList({"3", "root", "kelvaraPlotCurves", "", "200", "300"}));
    QCOMPARE(t.node("PDFUtility"), QStringList({"8", "root", "kelvaraPlotView", "", "400", "150"}));
    // The second view continues the numbering after id 8, so its titles node has id 10. Its y is
    // 300 for the first view plus the usual 50, which makes 350.
    QCOMPARE(t.node("PDFWealthCurvesTitles"),
             QStringList({"10", "root", "titlesList", "\"a\" ", "0", "350"}));
}

// Without curves the update still succeeds and gives an empty but valid document for each of the
// three panels.
void tst_kelvaraComposerTab::emptyPanelsWriteNothing()
{
    world w(false);
    for (int type : {5, 7, 9}) {
        QVERIFY(w.generator->updateComposition(kelvaraComposerTab::CompositionType(type)));
        QCOMPARE(w.generator->compositionText(), QString("<!DOCTYPE mox><mox></mox>"));
    }
}

void tst_kelvaraComposerTab::openRefused_data()
{
    QTest::addColumn<QByteArray>("content");
    // Empty content means that the test writes no file at all.
    QTest::newRow("missing") << QByteArray();
    // Opening a FIFO for reading would block until a writer comes: it is not opened at all.
    QTest::newRow("FIFO") << QByteArray("fifo");
    QTest::newRow("malformed") << QByteArray("<!DOCTYPE mox><mox><node x=\"0\" ");
    // Well-formed XML, so the refusal must come from the node types and not from the parser.
    QTest::newRow("process type") << QByteArray(
        "<!DOCTYPE mox><mox><node x=\"0\" y=\"0\"  type=\"kelvaraTax\" title=\"t\" id=\"0\"></node>"
        "<node x=\"0\" y=\"0\"  type=\"array_scalar_reader\" title=\"r\" id=\"1\"></node></mox>");
    // The node sits inside the body block of a loop, so a check of the top level alone would not
    // see it.
    QTest::newRow("nested node") << QByteArray(
        "<!DOCTYPE mox><mox><node x=\"0\" y=\"0\" w=\"300\" h=\"300\" type=\"while\" title=\"l\" id=\"2\">"
        "  <header x=\"0\" title=\"l\" y=\"0\" type=\"proxy\" id=\"3\"/>  <block w=\"300\" x=\"0\" "
        "title=\"Conditional\" y=\"30\" h=\"148\" blockid=\"0\" type=\"composite\" id=\"1\">  </block>"
        "  <block w=\"300\" x=\"0\" title=\"Body\" y=\"174\" h=\"96\" blockid=\"1\" type=\"composite\" "
        "id=\"0\"><node x=\"0\" y=\"0\"  type=\"real\" title=\"r\" id=\"5\"><value>1</value></node>  </block>"
        "  <footer x=\"0\" title=\"\" y=\"276\" type=\"proxy\" id=\"4\"/></node></mox>");
    QTest::newRow("http value") << QByteArray(
        "<!DOCTYPE mox><mox><node x=\"0\" y=\"0\"  type=\"file\" title=\"f\" id=\"0\">"
        "<value>http://example.org/x</value></node></mox>");
    // The file node's own value is a plain local name. The remote one comes in over the edge from
    // the string node, so a check of the file node's value alone would let it pass.
    QTest::newRow("wired file name") << QByteArray(
        "<!DOCTYPE mox><mox><node x=\"0\" y=\"0\"  type=\"string\" title=\"s\" id=\"0\">"
        "<value>http://127.0.0.1:9/x</value></node>"
        "<node x=\"0\" y=\"50\"  type=\"file\" title=\"f\" id=\"1\"><value>local</value></node>"
        "<edge><source node=\"0\" id=\"0\" type=\"output\"/>"
        "<destination node=\"1\" id=\"0\" type=\"input\"/></edge></mox>");
}

// Puts something into a tab, a list and a panel, tries to open the refused content in two ways,
// and checks that all of it still stands.
void tst_kelvaraComposerTab::openRefused()
{
    QFETCH(QByteArray, content);
    world w(false);
    w.spot->setVolatility(0.5);
    w.portfolio->powerAdded();
    QVERIFY(w.addCurve("ElectricityMarketSpotPrice", "kept", Qt::red, {{0, 1}}));
    QTemporaryDir dir;
    const QString path = dir.filePath("project.kvr");
    // Declared after the directory and so destroyed before it: the thread is joined and the FIFO
    // removed before the directory is cleaned up.
    std::unique_ptr<fifoUnblocker> fifo;
    if (content == "fifo") {
        fifo.reset(new fifoUnblocker(path));
        // If the FIFO could not be made, the path would be empty and the row would only repeat the
        // case of the missing file.
        QVERIFY(fifo->made());
    } else if (!content.isEmpty()) {
        QVERIFY(writeFile(path, content));
    }
    // The setup called setters itself, so their record is emptied just before the attempts.
    w.spot->clearSetterCalls();
    moxComposerScene *scene = w.generator->composer()->scene();
    const int kept = scene->keptCount();
    QVERIFY(!w.generator->compositionOpen(path));
    // Nothing of the refused project ran: none of its nodes is kept.
    QCOMPARE(scene->keptCount(), kept);
    // Adding graphs goes in by another method than opening a project, so it has to refuse the same
    // contents too.
    QVERIFY(!w.generator->compositionAddGraphs(path, kelvaraComposerTab::SpotGraphsData));
    // Tabs and panels unchanged, nothing left loaded.
    QVERIFY(w.spot->setterCalls().isEmpty());
    QCOMPARE(w.spot->volatility(), 0.5);
    // The one plant added above: a refused open neither removes plants nor adds any.
    QCOMPARE(w.portfolio->numberOfPowerPlants(), 1);
    QCOMPARE(w.view<kelvaraPlotView>("ElectricityMarketSpotPrice")->plotCurveList().size(), 1);
    QVERIFY(w.generator->composer()->scene()->root()->nodes().isEmpty());
    // A reader that only gave up after opening the FIFO would also return false; this check tells
    // the two apart.
    if (fifo)
        QVERIFY(!fifo->opened());
}

// The last column says whether the earlier file must return to its old name, which is so unless a
// complete file is already there.
void tst_kelvaraComposerTab::interruptedRunFileIsFoundAgain_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("putBack");
    QTest::newRow("no file") << QString() << true;
    QTest::newRow("partial file") << QString("partial") << true;
    QTest::newRow("complete file") << QString("complete") << false;
}

// A run killed while it writes leaves the user's earlier file under its aside name: the next run or
// open puts it back when the name holds no complete file, and says where it is otherwise.
void tst_kelvaraComposerTab::interruptedRunFileIsFoundAgain()
{
    QFETCH(QString, current);
    QFETCH(bool, putBack);
    QTemporaryDir dir;
    const QString path = dir.filePath("value.vf");
    // The six characters at the end stand for a part that differs from run to run, so the recovery
    // has to find the file from the rest of the name.
    const QString aside = path + ".kelvara-aside-Ab12Cd";
    QVERIFY(writeFile(aside, "earlier"));
    QByteArray complete;
    if (current == "partial") {
        QVERIFY(writeFile(path, "partial"));
    } else if (current == "complete") {
        // One emission and one spot value, one block.
        QDataStream out(&complete, QIODevice::WriteOnly);
        // QDataStream writes big-endian unless told otherwise, so the order is set before the
        // first value.
        out.setByteOrder(QDataStream::LittleEndian);
        // Three counts of 1 with a grid value after each of the first two: 4 + 8 + 4 + 8 + 4 = 28
        // bytes.
        out << qint32(1) << 0.0 << qint32(1) << 0.0 << qint32(1);
        // Brings the array to the length of a complete file with these counts. Bytes added by
        // resize have no set value, so the result is later compared with this same array.
        complete.resize(int(kelvaraValueFunctionFile::fileSize(1, 1, 1)));
        QVERIFY(writeFile(path, complete));
    }
    // Another name in the same directory has no aside file: there is no message, and the aside
    // file of value.vf must stay for the next call.
    QCOMPARE(kelvaraComposerTab::recoverValueFunctionFile(dir.filePath("other.vf")), QString());
    // The message must name the aside file in every case, because it is the user's only hint to
    // where the earlier results are.
    const QString message = kelvaraComposerTab::recoverValueFunctionFile(path);
    QVERIFY2(message.contains(aside), qPrintable(message));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    if (putBack) {
        QVERIFY2(message.contains("put back as " + path), qPrintable(message));
        QCOMPARE(file.readAll(), QByteArray("earlier"));
        QVERIFY(!QFile::exists(aside));
        // The aside file has been used up, so a second call finds nothing to do and says nothing.
        QCOMPARE(kelvaraComposerTab::recoverValueFunctionFile(path), QString());
    } else {
        // A complete newer file wins: it is not overwritten, and the earlier one stays under its
        // aside name for the user to decide.
        QCOMPARE(file.readAll(), complete);
        QVERIFY(QFile::exists(aside));
    }
}

// An empty label stands for an update that is not a named run, and the sentence then starts with
// "The update".
void tst_kelvaraComposerTab::runErrorText()
{
    QCOMPARE(kelvaraComposerTab::runErrorMessage("HJB", "not enough memory"),
             QString("The HJB run ended by an error: not enough memory. Its graphs are cleared."));
    QCOMPARE(kelvaraComposerTab::runErrorMessage(QString(), "x"),
             QString("The update ended by an error: x. Its graphs are cleared."));
}

// A run that an exception ends (memory a grid cannot get) says so in a box and leaves no results of
// its own: the panel is emptied.
void tst_kelvaraComposerTab::runEndedByAnExceptionIsSaid()
{
    world w(false);
    QVERIFY(w.addCurve("ElectricityMarketSpotPrice", "earlier", Qt::red, {{0, 1}}));
    moxComposerSceneNodeComposite *root = w.generator->composer()->scene()->root();
    // Builds a node by hand whose work throws std::bad_alloc, which gives the same exception as a
    // failed allocation without using up memory.
    auto *item = new moxComposerSceneNodeLeaf;
    item->wrap(new tstLeaf(QStringLiteral("memory"), [](tstLeaf *) { throw std::bad_alloc(); }));
    // The node has to be entered in three places: the composite that lists it, the graph that is
    // evaluated and the scene that shows it.
    item->setParent(root);
    root->addNode(item);
    w.generator->composer()->graph()->addNode(item);
    w.generator->composer()->scene()->addItem(item);
    // Must exist before the run starts. The box is modal, and without something to accept it the
    // test would wait for a person.
    criticalBoxCatcher boxes;
    w.generator->runProcess(kelvaraComposerTab::SimulateSpot, QStringLiteral("Spot"));
    // Polled, because the run may report its end only after runProcess has returned. The text of
    // std::bad_alloc is replaced by words a user can understand.
    QTRY_COMPARE(boxes.texts,
                 QStringList({"The Spot run ended by an error: not enough memory. Its graphs are cleared."}));
    // The curve from before is gone too, so that old graphs cannot be taken for results of the
    // failed run.
    QVERIFY(w.view<kelvaraPlotView>("ElectricityMarketSpotPrice")->plotCurveList().isEmpty());
    QVERIFY(w.generator->composer()->scene()->root()->nodes().isEmpty());
}

// Makes saves fail in two ways, by a path that cannot exist and by a limit on file size, and
// checks each time that the file on disk still has its old bytes.
void tst_kelvaraComposerTab::saveFailureKeepsOldFile()
{
    world w(false);
    QTemporaryDir dir;
    // A directory path below a regular file cannot be written, even as root.
    const QString blocker = dir.filePath("plain");
    QVERIFY(writeFile(blocker, "old"));
    QVERIFY(!w.generator->compositionSave(blocker + "/project.kvr", moxComposerWriter::PlainText,
                                          kelvaraComposerTab::SpotGraphsData));
    QCOMPARE(readFile(blocker), QByteArray("old"));

    const QString path = dir.filePath("graphs.kvrEMGD");
    QVERIFY(
        w.generator->compositionSave(path, moxComposerWriter::PlainText, kelvaraComposerTab::SpotGraphsData));
    QVERIFY(readFile(path).contains("mox"));
    // Graphs data and a project, cut short by the file-size limit: the good file stays.
    const QByteArray good = readFile(path);
    // The limit below is 8 bytes, so a shorter file would fit under it and the save would not be
    // cut short.
    QVERIFY(good.size() > 8);
    QCOMPARE(moxRunWithFileSizeLimit(8,
                                     [&] {
                                         return w.generator->compositionSave(path, moxComposerWriter::PlainText,
                                                                             kelvaraComposerTab::SpotGraphsData);
                                     }),
             0);
    QCOMPARE(readFile(path), good);
    // The compressed format of a whole project gets the same check, on the same file.
    QCOMPARE(moxRunWithFileSizeLimit(
                 8, [&] { return w.generator->compositionSave(path, moxComposerWriter::Compressed, kelvaraComposerTab::DataOnly); }),
             0);
    QCOMPARE(readFile(path), good);
    w.generator->composer()->clear();
}

// The composer starts with an older composition, and a save follows. Whatever the reader does with
// the new text, the old node must not end up in the file.
void tst_kelvaraComposerTab::refusedTextIsNotRun()
{
    world w(false);
    // An earlier composition stays loaded when the reader refuses a text: it must not be saved.
    QVERIFY(w.generator->composer()->read("<!DOCTYPE mox><mox><node x=\"0\" y=\"0\"  type=\"real\" "
                                          "title=\"earlier\" id=\"0\"><value>1</value></node></mox>"));
    QTemporaryDir dir;
    const QString path = dir.filePath("x.kvrEMGD");
    QVERIFY(writeFile(path, "old"));
    // The curve and view types are refused while the factory lacks them; with them the text reads.
    QVERIFY(w.addCurve("ElectricityMarketSpotPrice", "a\"b", Qt::red, {{0, 1}}));
    // Either result is accepted here; the branches below check what each one must leave on disk.
    const bool saved =
        w.generator->compositionSave(path, moxComposerWriter::PlainText, kelvaraComposerTab::SpotGraphsData);
    // A refused text means no save, so the old file must be untouched.
    if (!saved)
        QCOMPARE(readFile(path), QByteArray("old"));
    else
        QVERIFY(!readFile(path).contains("earlier"));
    w.generator->composer()->clear();
}

// After a run both the scene and the graph must be empty, while the tables still describe the last
// generated composition.
void tst_kelvaraComposerTab::runEmptiesComposer()
{
    world w(false);
    QVERIFY(w.addCurve("PDFWealth", "a", Qt::red, {{0, 1}, {1, 2}}));
    // Fills the tables. The text read next goes straight to the composer, so the tables do not
    // describe it.
    w.generator->updateComposition(kelvaraComposerTab::PDFGraphsData);
    QVERIFY(w.generator->composer()->read(
        "<!DOCTYPE mox><mox><node x=\"0\" y=\"0\"  type=\"real\" title=\"a\" id=\"0\"><value>1</value></node>"
        "<node x=\"0\" y=\"0\"  type=\"real\" title=\"b\" id=\"1\"><value>2</value></node>"
        "<edge> <source node=\"0\" type=\"output\" id=\"0\"/> <destination node=\"1\" type=\"input\" "
        "id=\"0\"/> </edge></mox>"));
    QVERIFY(!w.generator->composer()->scene()->root()->nodes().isEmpty());
    w.generator->runProcess(kelvaraComposerTab::PDFGraphsData, QString());
    QVERIFY(w.generator->composer()->scene()->root()->nodes().isEmpty());
    // The graph keeps its own list of items beside the scene, so it is checked as well. An edge
    // was loaded with the two nodes to make sure that connections go too.
    QVERIFY(w.generator->composer()->graph()->items().isEmpty());
    // The tables keep the last composition.
    QVERIFY(w.generator->tables().nodeCount() > 0);
}

#endif
namespace {

// Saves the graphs data of one density curve; the composer keeps the composition it saved.
bool saveDensityGraphs(world &w, const QString &path)
{
    QVector<QPointF> samples;
    // A bell curve with its top of 1 at i = 25 and a variance of 40. At i = 0 it is exp(-7.8125),
    // about 0.0004, so the curve has practically run out at the edges.
    for (int i = 0; i < 50; ++i)
        samples << QPointF(i, std::exp(-0.5 * (i - 25) * (i - 25) / 40.0));
    if (!w.addCurve("PDFWealth", "Wealth density", QColor("#1f77b4"), samples))
        return false;
    w.generator->compositionSave(path, moxComposerWriter::PlainText, kelvaraComposerTab::PDFGraphsData);
    // Success is judged by the file being there, which is what the callers need.
    return QFile::exists(path);
}

} // namespace

// A picture for a person to look at: the workspace with a generated composition on its canvas, the
// node library and the inspector of a selected node in its left column. The library's tag switch
// needs a GL context, so the picture comes from the run on an X server.
void tst_kelvaraComposerTab::workspaceShot()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("needs an X server");
    // Falls back to the system's temporary directory, so the test also runs without the variable.
    // The picture is left there, unlike the project file, which goes away with its own directory.
    const QString dir = qEnvironmentVariable("KELVARA_SCREENSHOT_DIR", QDir::tempPath());
    QDir().mkpath(dir);
    QTemporaryDir files;
    world w(false);
    QVERIFY(saveDensityGraphs(w, files.filePath("graphs.kvrPDFGD")));
    const moxComposerSceneNodeList nodes = w.generator->composer()->scene()->root()->nodes();
    QVERIFY(!nodes.isEmpty());
    // Selecting a node fills the inspector, which would otherwise be empty in the picture.
    nodes.first()->setSelected(true);
    w.generator->resize(1400, 900);
    w.generator->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.generator));
    // An exposed window may still have layout and paint events waiting; the short wait lets them
    // run before the grab.
    QTest::qWait(100);
    QVERIFY(w.generator->grab().save(dir + "/generator_workspace.png"));
    w.generator->hide();
    w.generator->composer()->clear();
}

#ifndef KELVARA_WORKSPACE_SHOT_ONLY
// A panel after a graphs-data import, for a person to look at.
void tst_kelvaraComposerTab::screenshots()
{
    const QString dir = qEnvironmentVariable("KELVARA_SCREENSHOT_DIR", QDir::tempPath());
    QDir().mkpath(dir);
    QTemporaryDir files;
    const QString path = files.filePath("graphs.kvrPDFGD");
    {
        // This world ends with the block, so the curve seen later can come only from the file.
        world w(false);
        QVERIFY(saveDensityGraphs(w, path));
        w.generator->composer()->clear();
    }
    world w(false);
    QVERIFY(w.generator->compositionAddGraphs(path, kelvaraComposerTab::PDFGraphsData));
    kelvaraPlotView *plot = w.view<kelvaraPlotView>("PDFWealth");
    QVERIFY(plot);
    // The imported curve stays in the view once the composer is cleared.
    QCOMPARE(plot->plotCurveList().size(), 1);
    // All 50 samples written by saveDensityGraphs must have come through the file, together with
    // the title.
    QCOMPARE(plot->plotCurveList().first()->dataSize(), 50);
    QCOMPARE(plot->plotCurveList().first()->title(), QString("Wealth density"));
    // The view is not shown in this test, so no window gives it a size; it is set here to make the
    // picture large enough to read.
    w.pdf->pdfView()->resize(900, 700);
    QVERIFY(w.pdf->pdfView()->grab().save(dir + "/generator_pdf_panel_after_import.png"));
}
#endif

// The generator's widgets need the QApplication that this macro creates before any test runs.
QTEST_MAIN(tst_kelvaraComposerTab)
#include "tst_kelvaraComposerTab.moc"
