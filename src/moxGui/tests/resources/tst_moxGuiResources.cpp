/*
 * Checks the resources compiled into the moxGui library: that each listed path exists, is stored
 * with the expected compression and, for pictures, has the right format and size. It also reads
 * the switch scene and the style sheets back as text and lets Qt parse the sheets. The helpers
 * from resourceCheck do the picture, registration and warning checks and return their findings as
 * text, so a failed test says what is wrong.
 */
#include "../resourceCheck.h"

#include <moxCore/moxGlobal>

#include <QFile>
#include <QResource>
#include <QTest>

// rcc generates these two functions for the resource collection named moxGui, and no header
// declares them. The declarations must stay outside any namespace, or the linker would look for
// other functions.
int qInitResources_moxGui();
int qCleanupResources_moxGui();

class tst_moxGuiResources : public QObject
{
    Q_OBJECT

private slots:
    void everyPathResolves_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("compression");
        const QSize icon(16, 16);
        // A default QSize is -1 x -1 and so not valid. It marks the rows that are no pictures, and
        // everyPathResolves() stops early on it.
        const QSize none;
        // The column holds an int, so the enum values are converted here and in the scene's row.
        // The stored type must match the one that QFETCH asks for.
        const int plain = QResource::NoCompression;
        QTest::newRow("anchored bar sheet") << ":moxGui/moxAnchoredBar.qss" << none << plain;
        QTest::newRow("finder sheet") << ":moxGui/moxFinder.qss" << none << plain;
        QTest::newRow("switch scene") << ":moxGui/moxSwitch.qml" << none << int(QResource::ZlibCompression);
        // A new picture needs only a line here. The size is the exact pixel size of the file, and
        // its name also serves as the name of the test row.
        const QList<QPair<QString, QSize>> pictures = {
            {"mox.png", QSize(796, 466)},
            {"mox-anchored-bar-handle.png", QSize(15, 23)},
            {"mox-anchored-bar-action.png", icon},
            {"mox-anchored-bar-add.png", icon},
            {"mox-view-list.png", icon},
            {"mox-view-tree.png", icon},
            {"mox-tag_bg.png", QSize(200, 24)},
            {"mox-tag_fg.png", QSize(200, 24)},
            {"mox-tag_fg_dark.png", QSize(200, 24)},
            {"mox-item-list-delegate-arrow.png", QSize(9, 14)},
            {"mox-item-list-delegate-tags.png", QSize(15, 16)},
            {"moxSwitch-groove.png", QSize(39, 21)},
            {"moxSwitch-knob.png", QSize(19, 20)},
            {"moxLedBlue.png", icon},
            {"moxLedGray.png", icon},
            {"moxLedGreen.png", icon},
            {"moxLedPurple.png", icon},
            {"moxLedRed.png", icon},
            {"moxLedYellow.png", icon},
        };
        for (const auto &picture : pictures)
            QTest::newRow(qPrintable(picture.first))
                << ":moxGui/pixmaps/" + picture.first << picture.second << plain;
    }

    void everyPathResolves()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QFETCH(int, compression);
        QResource resource(path);
        QVERIFY2(resource.isValid(), qPrintable(path));
        QCOMPARE(int(resource.compressionAlgorithm()), compression);
        // Sheets and the scene are done at this point, because the picture check would reject them
        // as not being PNG.
        if (!size.isValid())
            return;
        const QString problem = resourceCheck::pictureProblem(path, size);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // The scene is the one resource in the table above stored with zlib compression, so this shows
    // that moxReadFile() delivers unpacked text. The closing brace at the end shows that the text
    // is not cut short; trimmed() allows for a final line break.
    void switchSceneReadsBackAsText()
    {
        const QString scene = moxReadFile(":moxGui/moxSwitch.qml");
        QVERIFY(scene.contains("import QtQuick 2.0"));
        QVERIFY(scene.contains("objectName: \"moxSwitch\""));
        QVERIFY(scene.contains("wrapper.foreground()"));
        QVERIFY(scene.trimmed().endsWith("}"));
    }

    // Takes the whole resource tree out of the process and puts it back. The helper calls the init
    // function before it returns a result about the cleanup, because the tests that follow read
    // from the same tree.
    void treeIsRegisteredWithTheLibrary()
    {
        const QString problem = resourceCheck::registrationProblem(
            ":moxGui/pixmaps/mox.png", qCleanupResources_moxGui, qInitResources_moxGui);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // The rules are searched for as plain text, so spaces and line breaks must match the sheet
    // exactly. The two neighbouring literals with the gradient stops join into one rule, as no
    // comma separates them.
    void styleSheetsParse_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("rules");
        QTest::newRow("anchored bar") << ":moxGui/moxAnchoredBar.qss"
                                      << QStringList{"moxAnchoredBar {", "moxAnchoredBar::separator {",
                                                     "stop: 0 #ffffff, stop: 0.4 #f5f5f5, stop: 0.5 #ebebeb, "
                                                     "stop: 1 #ebebeb",
                                                     "url(:moxGui/pixmaps/mox-anchored-bar-handle.png)",
                                                     "background-repeat: no-repeat;"};
        QTest::newRow("finder") << ":moxGui/moxFinder.qss"
                                << QStringList{"moxFinderToolBar {",
                                               "moxFinderPathBar {",
                                               "moxFinderSideView {",
                                               "moxFinderSideView::item {",
                                               "moxFinderSideView::item:selected {",
                                               "moxFinderSideView::item:selected:active {",
                                               "moxFinderSideView::item:selected:!active {",
                                               "moxFinderSideView::branch:selected {",
                                               "moxFinderSideView::branch:selected:active {",
                                               "moxFinderSideView::branch:selected:!active {",
                                               "qproperty-headerFontSize: 11;",
                                               "show-decoration-selected: 1;"};
    }

    void styleSheetsParse()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, rules);
        const QString sheet = moxReadFile(path);
        QVERIFY(sheet.startsWith("/*"));
        for (const QString &rule : rules)
            QVERIFY2(sheet.contains(rule), qPrintable(rule));
        // Comparing with an empty list, instead of asking whether the list is empty, lets a
        // failure show how the two lists differ.
        QCOMPARE(resourceCheck::styleSheetWarnings(sheet), QStringList());
    }

    // The counterpart of styleSheetsParse(): a property without a value and a brace too many must
    // produce a warning. Without this proof an empty list there could also mean that warnings are
    // not caught at all.
    void brokenStyleSheetIsSeen()
    {
        QVERIFY(!resourceCheck::styleSheetWarnings("moxAnchoredBar { background: }}").isEmpty());
    }
};

// Parsing a sheet creates a QWidget, which needs the application object that this macro sets up.
QTEST_MAIN(tst_moxGuiResources)
#include "tst_moxGuiResources.moc"
