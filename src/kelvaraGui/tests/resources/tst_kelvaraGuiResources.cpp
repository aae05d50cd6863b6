/*
 * Checks the resources found under :kelvaraGui/: style sheet, pictures and help pages. A
 * data-driven test takes rows of path and picture size and checks that each path resolves, is
 * stored with the expected compression and, for a picture, has the expected size. The other tests
 * look at how the tree is registered and at the content of single resources. The list of help
 * pages and the path of the sheet are shared by the table and the content tests, so a change to
 * either affects both.
 */
#include <moxCore/moxGlobal>
#include <moxGui/tests/resourceCheck.h>

#include <QFile>
#include <QRegularExpression>
#include <QResource>
#include <QTest>

// rcc generates this pair under the name of the resource collection, without a header, so they are
// declared by hand. They must stand outside the namespace below: declared inside it, they would
// name other functions and fail to link.
int qInitResources_kelvaraGui();
int qCleanupResources_kelvaraGui();

namespace {

// File names relative to :kelvaraGui/doc/. A page added here also needs the count in
// everyPathResolves_data raised, and it must be empty to pass
// helpPagesAreEmptyButTheReferencePeriod.
const QStringList helpPages = {"spotTabReferencePeriod.html",
                               "spotTabModel.html",
                               "spotTabCalibration.html",
                               "spotTabDayNight.html",
                               "spotTabSpot.html",
                               "spotTabSpotParameters.html",
                               "spotTabSpotParametersNight.html",
                               "spotTabGraphs.html",
                               "spotTabCalibrationSpotParameters.html",
                               "spotTabCalibrationOptimizer.html",
                               "portfolioTabFinancialManagment.html",
                               "portfolioTabTax.html",
                               "portfolioTabContractualShare.html",
                               "portfolioTabControlPath.html",
                               "portfolioTabPowerPlants.html",
                               "PDFTabParameters.html",
                               "PDFTabMonteCarloParameters.html",
                               "PDFTabSimulation.html",
                               "HJBTabParameters.html",
                               "HJBTabGrid.html",
                               "HJBTabEmissionInterval.html",
                               "HJBTabSpotPriceInterval.html",
                               "HJBTabSolver.html",
                               "HJBTabIndifferencePrice.html",
                               "HJBTabIsolines.html"};

// everyPathResolves compares paths with this constant to pick the expected compression, so the
// sheet's row has to use the constant too.
const QString composerTabSheet = ":kelvaraGui/kelvaraComposerTab.qss";

} // namespace

class tst_kelvaraGuiResources : public QObject
{
    Q_OBJECT

private slots:
    void everyPathResolves_data()
    {
        QTest::addColumn<QString>("path");
        // A default QSize is invalid (-1 by -1) and marks a row that is not a picture; the test
        // then stops before the size check.
        QTest::addColumn<QSize>("size");
        QTest::newRow("composer tab sheet") << composerTabSheet << QSize();
        const QList<QPair<QString, QSize>> pictures = {
            {"run_active.png", QSize(32, 32)},
            {"step_active.png", QSize(32, 32)},
            {"continue_active.png", QSize(32, 32)},
            {"stop_active.png", QSize(32, 32)},
            {"settings_icon.png", QSize(128, 128)},
            {"graphexport.png", QSize(128, 128)},
            {"tagscope_sweep.png", QSize(22, 22)},
            {"tagscope_sweep_pressed.png", QSize(22, 22)},
            {"tagscopewell.png", QSize(32, 14)},
            {"backgroundGray.png", QSize(300, 300)},
            {"backgroundLightGray.png", QSize(300, 300)},
            {"composergraphbg.png", QSize(300, 300)},
            {"powerPlant.png", QSize(150, 129)},
            {"combo_downarrow.png", QSize(136, 128)},
            {"down_arrow.png", QSize(7, 5)},
            {"up_arrow.png", QSize(7, 5)},
            {"down_arrow_disabled.png", QSize(7, 5)},
            {"up_arrow_disabled.png", QSize(7, 5)},
            {"headerview_down_arrow.png", QSize(15, 15)},
            {"headerview_up_arrow.png", QSize(15, 15)},
            {"spinup.png", QSize(15, 11)},
            {"spinup_hover.png", QSize(15, 11)},
            {"spinup_pressed.png", QSize(15, 11)},
            {"spindown.png", QSize(15, 11)},
            {"spindown_hover.png", QSize(15, 11)},
            {"spindown_pressed.png", QSize(15, 11)},
        };
        // The count catches an entry dropped from the table. On a mismatch QCOMPARE returns from
        // this function, so the rows below are not added.
        QCOMPARE(pictures.size(), 26);
        for (const auto &picture : pictures)
            QTest::newRow(qPrintable(picture.first))
                << ":kelvaraGui/pixmaps/" + picture.first << picture.second;
        QCOMPARE(helpPages.size(), 25);
        for (const QString &page : helpPages)
            QTest::newRow(qPrintable(page)) << ":kelvaraGui/doc/" + page << QSize();
    }

    void everyPathResolves()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QResource resource(path);
        // Validity comes first, so that a missing path fails with its name before its compression
        // or size is asked for.
        QVERIFY2(resource.isValid(), qPrintable(path));
        // The sheet is the one entry expected to be compressed. rcc settles the algorithm at build
        // time, so a build that picks Zstandard for the sheet fails here even if its text is
        // right.
        QCOMPARE(resource.compressionAlgorithm(),
                 path == composerTabSheet ? QResource::ZlibCompression : QResource::NoCompression);
        if (!size.isValid())
            return;
        // The helper returns a description of the problem, and an empty string stands for success.
        const QString problem = resourceCheck::pictureProblem(path, size);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void treeIsRegisteredWithTheLibrary()
    {
        // One picture serves as the probe, since the two functions remove and add the collection
        // as a whole. Cleanup goes before init; both have the same type, so a swap would still
        // compile.
        const QString problem = resourceCheck::registrationProblem(
            ":kelvaraGui/pixmaps/settings_icon.png", qCleanupResources_kelvaraGui, qInitResources_kelvaraGui);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void composerBackgroundIsTheLightGrayPicture()
    {
        QFile light(":kelvaraGui/pixmaps/backgroundLightGray.png");
        QFile composer(":kelvaraGui/pixmaps/composergraphbg.png");
        // Both opens are checked, because two files that failed to open would read as two empty
        // arrays and compare equal.
        QVERIFY(light.open(QIODevice::ReadOnly));
        QVERIFY(composer.open(QIODevice::ReadOnly));
        QCOMPARE(composer.readAll(), light.readAll());
    }

    void helpPagesAreEmptyButTheReferencePeriod()
    {
        for (const QString &page : helpPages) {
            const QString text = moxReadFile(":kelvaraGui/doc/" + page);
            // Two booleans are compared: for the reference period both must be false, for the
            // other pages both true. Writing text into one of those pages therefore fails here.
            QCOMPARE(text.isEmpty(), page != "spotTabReferencePeriod.html");
        }
    }

    void referencePeriodPage()
    {
        const QString page = moxReadFile(":kelvaraGui/doc/spotTabReferencePeriod.html");
        QVERIFY(page.contains("<title>Reference Period</title>"));
        QVERIFY(page.contains("<h1>Reference Period</h1>"));
        // Captures the bold word of a list entry: "<li><b>startDate</b> :</li>" gives startDate.
        // An entry with other spacing around the colon is not matched and would be missing from
        // names.
        const QRegularExpression bold("<li><b>(\\w+)</b> :</li>");
        QStringList names;
        for (auto it = bold.globalMatch(page); it.hasNext();)
            names << it.next().captured(1);
        // Order and number count, not just presence. The extra parentheses keep the commas of the
        // braced list from splitting the macro's arguments.
        QCOMPARE(names, (QStringList{"startDate", "startHour", "endDate", "endHour", "unitOfTime"}));
        QVERIFY(page.contains("<br/>"));
        QVERIFY(page.contains("<a href=\"referencePeriod.pdf\">More details...</a>"));
    }

    void composerTabSheetReadsAsPlainText()
    {
        const QString sheet = moxReadFile(composerTabSheet);
        QVERIFY(sheet.startsWith("/*"));
        const QStringList selectors = {
            "QFrame#mainWindowSegmentedButtons QPushButton {",
            "QPushButton#mainWindowSegmentedButtonLeft,",
            "moxTagScope QLineEdit {",
            "moxTagScope QFrame#moxTagScopeHeader {",
            "moxTagScope QToolButton {",
            "moxTagScope QFrame#moxTagScopeWell {",
            "moxTagCloud {",
            "moxItemList {",
            "QHeaderView::section {",
            "moxComposerSceneView {",
            "moxComposerSceneNodeEditor QLabel {",
            "moxComposerSceneNodeEditor QLineEdit {",
            "moxComposerSceneNodeEditor QFrame#moxComposerSceneNodeEditorTitle,",
            "moxComposerSceneNodeEditorList {",
            "moxComposerStackView QUndoView {",
            "moxDistributor QFrame#moxDistributorHeader {",
            "moxDistributedControllerHeaderView {",
            "moxDistributedControllerTargetView {",
            "moxDistributedControllerStatusView {",
            "moxDistributedControllerJobView {",
            "moxDistributedControllerFilterView {",
            "moxDistributedControllerSubmitView {",
            "moxDistributedControllerSubmitView QLabel {",
            "moxDistributedControllerSubmitView QLabel#moxDistributedControllerSubmitViewHeader {",
            "moxLogViewBar {",
            "moxLogViewTree {",
            "moxLogViewList {",
            "moxNotificationDisplay QLabel#moxNotificationDisplayMessage {",
        };
        // Each search starts where the last selector was found, so the list must follow the order
        // of the sheet. With a match at 120, the next search begins at 120, and a later rule
        // placed before that point is reported. The closing " {" or "," keeps
        // "moxDistributedControllerSubmitView {" from matching the longer
        // "moxDistributedControllerSubmitView QLabel {".
        int from = 0;
        for (const QString &selector : selectors) {
            const int at = sheet.indexOf(selector, from);
            QVERIFY2(at >= 0, qPrintable("missing or out of order: " + selector));
            from = at;
        }
        QVERIFY(sheet.contains("url(:kelvaraGui/pixmaps/tagscopewell.png)"));
        QVERIFY(sheet.contains("url(:kelvaraGui/pixmaps/tagscope_sweep_pressed.png)"));
        QVERIFY(sheet.contains("alternate-background-color: #f3f6fa;"));
        // The text searches above would not notice a syntax mistake between the rules; this check
        // expects an empty list of warnings for the whole sheet.
        QCOMPARE(resourceCheck::styleSheetWarnings(sheet), QStringList());
    }
};

QTEST_MAIN(tst_kelvaraGuiResources)
#include "tst_kelvaraGuiResources.moc"
