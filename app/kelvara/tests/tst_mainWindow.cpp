// The main window in-process on an X server: settings, project files, states, the drag, the bars,
// and the shipped example project.

#include "../../../src/kelvaraGui/tests/criticalBoxCatcher.h"
#include "../../../src/kelvaraGui/tests/fifoUnblocker.h"
#include "exampleProject.h"
#include "fileDialogs.h"

#include <kelvaraMainWindow.h>
#include <kelvaraMainWindowBottomBar.h>
#include <kelvaraMainWindowLeftBar.h>
#include <kelvaraMainWindowRightBar.h>
#include <kelvaraMainWindowTitleBar.h>
#include <kelvaraStartup.h>

#include <kelvaraComposer/kelvaraComposer>
#include <kelvaraGui/kelvaraComposerTab>
#include <kelvaraGui/kelvaraPortfolioTab>
#include <kelvaraGui/kelvaraTab>
#include <kelvaraPlot/kelvaraPlot3DView>
#include <kelvaraPlot/kelvaraPlot3DView_p.h>
#include <kelvaraPlot/kelvaraPlotCurve>
#include <kelvaraPlot/kelvaraPlotView>
#include <moxComposer/moxComposerDocument>
#include <moxComposer/moxComposerScene>
#include <moxCore/moxAbstractViewFactory>
#include <moxCore/moxPluginManager>
#include <moxGui/moxRecentFilesMenu>
#include <moxGui/moxSpacer>

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QSizeGrip>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// Returned as a temporary, since a QSettings cannot be copied: a named local could not be returned
// here, which is why the other helpers build their own object. The organization and application
// names are the ones initTestCase sets, so every test reads and writes one store.
QSettings windowSettings()
{
    return QSettings(QStringLiteral("orvane"), QStringLiteral("Kelvara"));
}

// Prepares the store before a window is constructed, since the tests expect the constructor to
// read it. No position is written here: a test that needs one writes the key itself.
void storeWindow(const QVariant &size, bool fullScreen)
{
    QSettings settings(QStringLiteral("orvane"), QStringLiteral("Kelvara"));
    settings.beginGroup("kelvaraMainWindow");
    // This tests the variant, not the size in it: a default QVariant() leaves the key absent, as
    // on a first start, while any QVariant built from a QSize is stored.
    if (size.isValid())
        settings.setValue("size", size);
    settings.setValue("fullScreen", fullScreen);
    settings.endGroup();
    // Puts the values into the file now, so that the window built next finds them however it opens
    // its settings.
    settings.sync();
}

// Newest first, as saveAndOpen checks. An absent key gives an empty list, which the tests read as
// "no project was recorded".
QStringList recentFiles()
{
    QSettings settings(QStringLiteral("orvane"), QStringLiteral("Kelvara"));
    return settings.value("recentFileList").toStringList();
}

// A new window's one plant has no name, which a save refuses.
void namePlant(kelvaraMainWindow &window)
{
    window.tab()->portfolioTab()->setPowerPlantName(0, QStringLiteral("coal"));
}

// The whole file, or an empty array when it cannot be opened. An empty result therefore does not
// tell an empty file from an absent one; the tests compare it with bytes or text they expect to be
// there.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// QTest runs the slots in the order of their declaration, on one object. The temporary folder is
// shared by them, so each test uses file names of its own; the settings are not shared, as init
// empties them. Views registered in the view factory do carry over from one test to the next,
// which exampleProject has to deal with.
class tst_kelvaraMainWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    // Sets the identity by hand, because these tests build windows directly and do not go through
    // kelvaraStartup::run. The names must match those in the settings helpers above, or the window
    // and the tests would use different files.
    void initTestCase()
    {
        QCoreApplication::setApplicationName("Kelvara");
        QCoreApplication::setOrganizationName("orvane");
        QCoreApplication::setOrganizationDomain("orvane.com");
        // The style sheet is a compiled-in resource. A failure in initTestCase makes QTest skip
        // the tests that follow, so a binary built without the resource stops here with one clear
        // message.
        QVERIFY(QFile::exists(":kelvara/kelvara.qss"));
    }

    // Runs before each test function and before each of its data rows. A test that wants stored
    // settings must therefore write them in its own body, and nothing a previous row stored can
    // reach the next one.
    void init()
    {
        QSettings settings(QStringLiteral("orvane"), QStringLiteral("Kelvara"));
        settings.clear();
    }

    void settingsAtStart_data()
    {
        // A QVariant column rather than a QSize one, so that the first row can say "nothing
        // stored", which storeWindow and the test both recognise by isValid().
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("fullScreen");
        QTest::addColumn<QSize>("size");
        QTest::newRow("none") << QVariant() << false << QSize(1200, 750);
        // Within the test server's 1280 x 1024 screen (a larger size is brought within it).
        QTest::newRow("1250 x 800 kept") << QVariant(QSize(1250, 800)) << false << QSize(1250, 800);
        // The size is replaced as a whole, not dimension by dimension: 1250 is wide enough, but
        // 700 is below 750, so the width drops to 1200 as well. In the next row 1100 is below
        // 1200, and the height of 900 is given up for 750.
        QTest::newRow("1250 x 700") << QVariant(QSize(1250, 700)) << false << QSize(1200, 750);
        QTest::newRow("1100 x 900") << QVariant(QSize(1100, 900)) << false << QSize(1200, 750);
    }

    void settingsAtStart()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, fullScreen);
        QFETCH(QSize, size);
        storeWindow(stored, fullScreen);
        kelvaraMainWindow window;
        // Two stages are kept apart here. The constructor restores the stored size as it is, even
        // 1100 x 900, and falls back to 600 x 400 at (200, 200); only showWithoutProject then
        // applies the 1200 x 750 rule.
        QCOMPARE(window.size(), stored.isValid() ? stored.toSize() : QSize(600, 400));
        if (!stored.isValid())
            QCOMPARE(window.pos(), QPoint(200, 200));
        kelvaraStartup::showWithoutProject(&window);
        QCOMPARE(window.size(), size);
        QCOMPARE(window.windowTitle(), QString("Kel Vara"));
        QVERIFY(!window.windowIcon().isNull());
    }

    // A stored full screen takes precedence over the stored size: 900 x 600 is not used, and the
    // normal geometry stays at the default 600 x 400. The button must already offer the way back,
    // although nobody has clicked it.
    void fullScreenStored()
    {
        storeWindow(QSize(900, 600), true);
        kelvaraMainWindow window;
        QVERIFY(window.windowState() & Qt::WindowFullScreen);
        QCOMPARE(window.bottomBar()->fullScreenAction()->text(), QString("Restore view"));
        QCOMPARE(window.normalGeometry().size(), QSize(600, 400));
    }

    void quitWritesClosingDoesNot()
    {
        {
            kelvaraMainWindow window;
            window.show();
            window.resize(1250, 780);
            window.close();
        }
        // The inner scope has destroyed the window, so neither close() nor the destructor may have
        // written anything. After init's clear() the file may not exist at all, and that counts as
        // not written too.
        QVERIFY(!QFile::exists(QSettings(QStringLiteral("orvane"), QStringLiteral("Kelvara")).fileName()) ||
                !windowSettings().contains("kelvaraMainWindow/size"));
        kelvaraMainWindow window;
        window.show();
        window.resize(1250, 780);
        // A resize of a shown window is settled with the X server through events. Waiting for the
        // final size keeps writeSettings from storing an intermediate one.
        QTRY_COMPARE(window.size(), QSize(1250, 780));
        window.writeSettings();
        QSettings settings = windowSettings();
        QCOMPARE(settings.value("kelvaraMainWindow/size").toSize(), QSize(1250, 780));
        QCOMPARE(settings.value("kelvaraMainWindow/fullScreen").toBool(), false);
        QVERIFY(settings.contains("kelvaraMainWindow/pos"));
    }

    void menusAndShortcuts()
    {
        kelvaraMainWindow window;
        QMenuBar *bar = window.mainMenuBar();
        QCOMPARE(bar->height(), 25);
        const QList<QAction *> menus = bar->actions();
        QCOMPARE(menus.size(), 2);
        QCOMPARE(menus.at(0)->text(), QString("File"));
        QCOMPARE(menus.at(1)->text(), QString("Help"));
        QStringList entries;
        // Separators are listed as "-", so the comparison fixes their place as well. The entries
        // below are then taken by index, with the separator counted: Quit is 5, not 4.
        for (QAction *action : menus.at(0)->menu()->actions())
            entries << (action->isSeparator() ? QString("-") : action->text());
        QCOMPARE(entries, QStringList({"Open", "Open recent...", "Save", "Save As...", "-", "Quit"}));
        const QList<QAction *> file = menus.at(0)->menu()->actions();
        QCOMPARE(file.at(0)->shortcut(), QKeySequence(QKeySequence::Open));
        QCOMPARE(file.at(2)->shortcut(), QKeySequence(QKeySequence::Save));
        QCOMPARE(file.at(3)->shortcut(), QKeySequence("Ctrl+Shift+S"));
        QCOMPARE(file.at(5)->shortcut(), QKeySequence("Ctrl+Q"));
        QCOMPARE(menus.at(1)->menu()->actions().first()->text(), QString("About Kelvara"));
        QCOMPARE(file.at(1)->menu(), (QMenu *)window.recentFilesMenu());
    }

    void dialogs()
    {
        kelvaraMainWindow window;
        // The caller owns the dialog. It is declared after the window and so destroyed before it;
        // a child deleted first takes itself off its parent's list, and nothing is deleted twice.
        std::unique_ptr<QFileDialog> open(window.createOpenDialog());
        QCOMPARE(open->windowTitle(), QString("Open project"));
        QCOMPARE(open->nameFilters(), QStringList({"kelvara project (*.kvr)"}));
        QCOMPARE(open->fileMode(), QFileDialog::AnyFile);
        QCOMPARE(open->acceptMode(), QFileDialog::AcceptOpen);
        QCOMPARE(open->directory().absolutePath(), QDir::current().absolutePath());
        QCOMPARE(open->styleSheet(), QString("background-color: none ; color: none; background: none;"));
        std::unique_ptr<QFileDialog> save(window.createSaveDialog());
        QCOMPARE(save->windowTitle(), QString("Save project as ..."));
        // Both filters have the same suffix, so the file name cannot tell the two formats apart:
        // the chosen filter's text does. chooseFile has to pass these strings exactly.
        QCOMPARE(save->nameFilters(), QStringList({"Ascii project (*.kvr)", "Binary project (*.kvr)"}));
        QCOMPARE(save->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(save->defaultSuffix(), QString("kvr"));
        // With the overwrite question left on, saving over an existing file through this dialog
        // brings up a box, which onNextFileDialog refuses. Tests that go through the dialog
        // therefore use new names.
        QVERIFY(!save->testOption(QFileDialog::DontConfirmOverwrite));
        // The helpers in fileDialogs.h look for a modal QFileDialog and its "fileNameEdit" field,
        // which exist only in Qt's own dialog, not in a native one.
        QVERIFY(save->testOption(QFileDialog::DontUseNativeDialog));
        std::unique_ptr<QMessageBox> about(window.createAboutBox());
        QCOMPARE(about->windowTitle(), QString("About Kelvara"));
        QCOMPARE(about->iconPixmap().size(), QSize(275, 275));
        QVERIFY(about->text().contains("Kelvara developers"));
        QVERIFY(about->text().contains("rights"));
    }

    void saveAndOpen()
    {
        kelvaraMainWindow window;
        namePlant(window);
        QCOMPARE(window.titleBar()->title(), QString("untitled"));
        // Save of an untitled project is Save As; cancelled, nothing changes.
        onNextFileDialog([](QFileDialog *dialog) { dialog->reject(); });
        // The call returns only after its modal dialog has closed, so the answer had to be
        // arranged beforehand: the timer fires inside the dialog's own event loop. Set after this
        // line, it would come too late.
        QVERIFY(!window.saveProject());
        QVERIFY(window.projectPath().isEmpty());

        // No suffix on purpose: the dialog's default suffix has to turn "study" into "study.kvr".
        const QString binary = dir.filePath("study");
        onNextFileDialog(
            [binary](QFileDialog *dialog) { chooseFile(dialog, "Binary project (*.kvr)", binary); });
        QVERIFY(window.saveProjectAs());
        QCOMPARE(window.projectPath(), binary + ".kvr");
        QCOMPARE(window.storageType(), moxComposerWriter::Compressed);
        // storageType() is what the window remembers; this looks at the file itself. Both are
        // checked, since a later Save relies on the first and a later open on the second.
        QVERIFY(moxIsBinary(binary + ".kvr"));
        QCOMPARE(window.titleBar()->title(), QString("study"));
        // Save keeps the storage type; Save As adds no recent file.
        QVERIFY(window.saveProject());
        QVERIFY(moxIsBinary(binary + ".kvr"));
        QVERIFY(recentFiles().isEmpty());

        // Two dots in the name: the title is cut at the first one, so "base.run2.kvr" gives "base"
        // and not "base.run2".
        const QString plain = dir.filePath("base.run2.kvr");
        onNextFileDialog(
            [plain](QFileDialog *dialog) { chooseFile(dialog, "Ascii project (*.kvr)", plain); });
        QVERIFY(window.saveProjectAs());
        QCOMPARE(window.storageType(), moxComposerWriter::PlainText);
        QVERIFY(!moxIsBinary(plain));
        QCOMPARE(window.titleBar()->title(), QString("base"));

        kelvaraMainWindow other;
        criticalBoxCatcher boxes;
        // The result is kept and checked after the boxes, so that a refused open fails with the
        // text of its message instead of a bare "false".
        const bool opened = other.openProject(binary + ".kvr");
        QCOMPARE(boxes.texts, QStringList());
        QVERIFY(opened);
        QCOMPARE(other.storageType(), moxComposerWriter::Compressed);
        QVERIFY(other.openProject(plain));
        QCOMPARE(other.storageType(), moxComposerWriter::PlainText);
        QCOMPARE(other.titleBar()->title(), QString("base"));
        // Opening is what records a file, the latest in front: the binary project was opened first
        // and the plain one second, so the plain one leads.
        QCOMPARE(recentFiles(), QStringList({plain, binary + ".kvr"}));
    }

    void failedOpenAndSaveChangeNothing()
    {
        kelvaraMainWindow window;
        namePlant(window);
        const QString path = dir.filePath("kept.kvr");
        QVERIFY(window.saveProjectAs(path));
        // The state to be kept: the file's bytes here, the folder's listing next. The listing also
        // holds what earlier tests left in the shared folder, so it is compared as a difference
        // and not against fixed names.
        const QByteArray bytes = readAll(path);
        const QStringList before =
            QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);

        criticalBoxCatcher boxes;
        const QString missing = dir.filePath("missing.kvr");
        QVERIFY(!window.openProject(missing));
        // Three different failures: a project that does not exist, a save onto a folder with the
        // project's name, and a save into folders that do not exist, which the save does not
        // create.
        QVERIFY(QDir(dir.path()).mkpath("folder.kvr"));
        QVERIFY(!window.saveProjectAs(dir.filePath("folder.kvr")));
        QVERIFY(!window.saveProjectAs(dir.filePath("no/such/place.kvr")));
        // The system's reason follows the path.
        QCOMPARE(boxes.texts, QStringList({"Unable to open project " + missing + ": No such file or directory",
                                           "Unable to write file " + dir.filePath("folder.kvr") +
                                               ": a folder of that name exists",
                                           "Unable to write file " + dir.filePath("no/such/place.kvr") +
                                               ": No such file or directory"}));
        QCOMPARE(boxes.titles.first(), QString("Kel Vara"));
        QCOMPARE(window.projectPath(), path);
        QCOMPARE(window.titleBar()->title(), QString("kept"));
        QCOMPARE(window.storageType(), moxComposerWriter::PlainText);
        QVERIFY(recentFiles().isEmpty());
        QCOMPARE(readAll(path), bytes);
        // The folder made by the test itself is the one entry allowed to be new. A partial or
        // temporary file left behind by either refused save would show up here. Sorting puts the
        // added name where the listing by name has it.
        QStringList after = QStringList(before) << "folder.kvr";
        after.sort();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
                 after);
    }

    void nonRegularProjectIsNotOpened_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("FIFO") << "fifo.kvr";
        QTest::newRow("device") << "/dev/null";
        QTest::newRow("folder") << ".";
    }

    // A FIFO would block the window in open() for good: only a regular file is opened.
    void nonRegularProjectIsNotOpened()
    {
        QFETCH(QString, name);
        // An absolute name is taken as it is, "." stands for the temporary folder itself, and any
        // other name is a file in that folder.
        const QString path = name.startsWith('/') ? name : (name == "." ? dir.path() : dir.filePath(name));
        // Made for the FIFO row only and null in the others. Being declared before the window, it
        // outlives it, and so is still there for whatever the window does with the path.
        std::unique_ptr<fifoUnblocker> fifo;
        if (name == "fifo.kvr") {
            fifo.reset(new fifoUnblocker(path));
            QVERIFY(fifo->made());
        }
        kelvaraMainWindow window;
        criticalBoxCatcher boxes;
        QVERIFY(!window.openProject(path));
        QCOMPARE(boxes.texts, QStringList({"Unable to open project " + path + ": not a regular file"}));
        QVERIFY(window.projectPath().isEmpty());
        QVERIFY(recentFiles().isEmpty());
        // The right message is not enough: the refusal has to come without the FIFO having been
        // opened, so the type must be found out from the path beforehand.
        if (fifo)
            QVERIFY(!fifo->opened());
    }

    // Each File/Open makes a dialog (a file system model, a watcher thread): it is deleted when it closes.
    void openDialogIsDeletedWhenClosed()
    {
        kelvaraMainWindow window;
        namePlant(window);
        const QString path = dir.filePath("dialog.kvr");
        QVERIFY(window.saveProjectAs(path));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Both ways of closing, and a rejection again after a project has been accepted, so that a
        // dialog left over from an earlier round would be noticed.
        for (bool accept : {false, true, false}) {
            // Unlike saveProjectAs without a path, this returns with the dialog still open, so the
            // test can look it up among the window's children and close it directly, with no
            // timer.
            window.openProject();
            QFileDialog *dialog = window.findChild<QFileDialog *>();
            QVERIFY(dialog);
            // A QPointer turns null when its object is destroyed, so the deletion can be observed
            // without touching a dead dialog.
            QPointer<QFileDialog> guard(dialog);
            if (accept)
                chooseFile(dialog, "kelvara project (*.kvr)", path);
            else
                QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
            // Both closings above are queued calls. They run, and the deletion follows, only while
            // this macro processes events.
            QTRY_VERIFY(guard.isNull());
            QVERIFY(window.findChildren<QFileDialog *>().isEmpty());
        }
        QCOMPARE(window.projectPath(), path);
    }

    void storedGeometryIsClampedToTheScreen_data()
    {
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<QSize>("size");
        // Each row goes wrong in its own way: "huge" in both dimensions, "far away" in the
        // position alone with a size that fits, "wide" in the width alone.
        QTest::newRow("huge") << QPoint(200, 200) << QSize(100000, 100000);
        QTest::newRow("far away") << QPoint(-50000, 90000) << QSize(800, 600);
        QTest::newRow("wide") << QPoint(0, 0) << QSize(100000, 300);
    }

    // A stored size no screen holds would need a backing store of gigabytes at every start.
    void storedGeometryIsClampedToTheScreen()
    {
        QFETCH(QPoint, position);
        QFETCH(QSize, size);
        {
            // Written directly, as storeWindow takes no position. The scope ends the object before
            // the window is built.
            QSettings settings(QStringLiteral("orvane"), QStringLiteral("Kelvara"));
            settings.setValue("kelvaraMainWindow/pos", position);
            settings.setValue("kelvaraMainWindow/size", size);
            settings.sync();
        }
        kelvaraMainWindow window;
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(window.width() <= available.width() && window.height() <= available.height(),
                 qPrintable(QString("%1 x %2").arg(window.width()).arg(window.height())));
        // Only the top left corner is tested here; the size was checked above. The last check is
        // the counterpart: a rectangle of 300 x 200 that fits must keep its size, so clamping may
        // not touch ordinary geometries.
        QVERIFY(available.contains(window.pos()));
        QCOMPARE(kelvaraMainWindow::clampedGeometry(QRect(QPoint(10, 10), QSize(300, 200))).size(),
                 QSize(300, 200));
    }

    // A plain project with characters past ASCII is text: opened and saved, it stays text.
    void utf8ProjectIsSavedPlain()
    {
        kelvaraMainWindow window;
        window.tab()->portfolioTab()->setPowerPlantName(0, QStringLiteral("Süd€"));
        const QString path = dir.filePath("utf8.kvr");
        QVERIFY(window.saveProjectAs(path));
        // In UTF-8 the second letter is the two bytes C3 BC. The literal stops there because a
        // hexadecimal escape takes in every hex digit that follows: with the "d" added, "\xbcd"
        // would be read as one escape.
        QVERIFY(readAll(path).contains("S\xc3\xbc"));
        QVERIFY(!moxIsBinary(path));
        kelvaraMainWindow other;
        QVERIFY(other.openProject(path));
        QCOMPARE(other.storageType(), moxComposerWriter::PlainText);
        // Saved from the second window, whose storage type came from the file it opened. The
        // checks after it read this second save, not the first.
        QVERIFY(other.saveProject());
        QVERIFY(readAll(path).startsWith("<"));
        QVERIFY(readAll(path).contains("S\xc3\xbc"));
    }

    void failedReadKeepsTheProject()
    {
        kelvaraMainWindow window;
        namePlant(window);
        const QString path = dir.filePath("first.kvr");
        QVERIFY(window.saveProjectAs(path));
        const QString broken = dir.filePath("broken.kvr");
        {
            QFile file(broken);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The start of a project, cut off inside a tag: the file is there and can be opened,
            // so the failure comes from reading the content. That is a later stage than the absent
            // file of the test above, and its message has no system reason after the path.
            file.write("<!DOCTYPE mox><mox><node x=\"0\" ");
        }
        criticalBoxCatcher boxes;
        QVERIFY(!window.openProject(broken));
        QCOMPARE(boxes.texts, QStringList({"Unable to open project " + broken}));
        QCOMPARE(window.projectPath(), path);
        QCOMPARE(window.titleBar()->title(), QString("first"));
        // Save must go to the project that is still loaded. Had the refused open changed the path,
        // this would overwrite the broken file, which the next line rules out.
        QVERIFY(window.saveProject());
        QCOMPARE(readAll(broken), QByteArray("<!DOCTYPE mox><mox><node x=\"0\" "));
        QVERIFY(readAll(path).contains("mox"));
    }

    void saveRefusesPlantNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("reserved") << "spot" << "Name of power plant spot is reserved.";
        QTest::newRow("reserved, spot path") << "startDate" << "Name of power plant startDate is reserved.";
        // An empty name cannot identify its plant, so the message uses the position, counted from
        // 1: the plant at index 0 is "power plant 1".
        QTest::newRow("empty") << "" << "Name of power plant 1 must not be empty.";
    }
    void saveRefusesPlantNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        kelvaraMainWindow window;
        namePlant(window);
        const QString path = dir.filePath("plants.kvr");
        // A first save under an accepted name gives a file to lose. The refused save must then
        // leave its bytes as they were, so the names have to be checked before the file is
        // written.
        QVERIFY(window.saveProjectAs(path));
        const QByteArray bytes = readAll(path);
        window.tab()->portfolioTab()->setPowerPlantName(0, name);
        criticalBoxCatcher boxes;
        QVERIFY(!window.saveProject());
        QCOMPARE(boxes.texts, QStringList({message}));
        QCOMPARE(readAll(path), bytes);
    }

    void fullScreenToggle()
    {
        kelvaraMainWindow window;
        window.show();
        window.activateWindow();
        // A key press triggers a shortcut only in the active window. The state changes below go
        // through the window manager, hence the waiting checks after each of them.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QAction *toggle = window.bottomBar()->fullScreenAction();
        QCOMPARE(toggle->shortcut(), QKeySequence("Ctrl+F"));
        QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(window.windowState() & Qt::WindowFullScreen);
        QCOMPARE(toggle->text(), QString("Restore view"));
        QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(!(window.windowState() & Qt::WindowFullScreen));
        QCOMPARE(toggle->text(), QString("Show fullscreen"));

        window.switchMaximizedNormalScreen();
        QTRY_VERIFY(window.windowState() & Qt::WindowMaximized);
        QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(window.windowState() & Qt::WindowFullScreen);
        QVERIFY(!(window.windowState() & Qt::WindowMaximized));
        QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
        // The exact state is compared, not one flag: leaving full screen leads to the normal
        // window, even though it was maximised before full screen.
        QTRY_COMPARE(window.windowState(), Qt::WindowNoState);
        QCOMPARE(toggle->text(), QString("Show fullscreen"));

        // Full screen, then maximised: the full-screen button follows.
        window.switchFullNormalScreen();
        // Brings the button to its full-screen look beside the direct switch. The maximising
        // switch that follows has to put the text back to "Show fullscreen" by itself.
        window.bottomBar()->setIconFullScreen();
        window.switchMaximizedNormalScreen();
        QTRY_VERIFY(window.windowState() & Qt::WindowMaximized);
        QCOMPARE(toggle->text(), QString("Show fullscreen"));
        window.switchMinimizedNormalScreen();
        QTRY_VERIFY(window.windowState() & Qt::WindowMinimized);
        window.switchMinimizedNormalScreen();
        QTRY_VERIFY(!(window.windowState() & Qt::WindowMinimized));
    }

    void drag_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("moves");
        // The first column is a key that drag() turns into a widget and a point in it. The last
        // three rows are the opposite cases: the wrong button, and widgets that need the press for
        // themselves.
        QTest::newRow("left bar's top spacer") << "leftSpacer" << int(Qt::LeftButton) << true;
        QTest::newRow("title label") << "titleLabel" << int(Qt::LeftButton) << true;
        QTest::newRow("empty part of the left bar") << "leftBar" << int(Qt::LeftButton) << true;
        QTest::newRow("empty right bar") << "rightBar" << int(Qt::LeftButton) << true;
        QTest::newRow("right button on the title") << "titleLabel" << int(Qt::RightButton) << false;
        QTest::newRow("tool button") << "openButton" << int(Qt::LeftButton) << false;
        QTest::newRow("tab") << "tab" << int(Qt::LeftButton) << false;
    }

    void drag()
    {
        QFETCH(QString, target);
        QFETCH(int, button);
        QFETCH(bool, moves);
        kelvaraMainWindow window;
        window.move(100, 100);
        window.resize(1200, 750);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget *widget = nullptr;
        QPoint at;
        if (target == "leftSpacer") {
            widget = window.leftBar();
            // Inside the top spacer, which is 20 high: y = 8 lies above the first button. The left
            // bar's other point, 20 above its lower end, lies beyond the last button.
            at = QPoint(12, 8);
        } else if (target == "titleLabel") {
            widget = window.titleBar()->titleLabel();
            at = widget->rect().center();
        } else if (target == "leftBar") {
            widget = window.leftBar();
            at = QPoint(12, widget->height() - 20);
        } else if (target == "rightBar") {
            widget = window.rightBar();
            at = widget->rect().center();
        } else if (target == "openButton") {
            widget = window.leftBar()->widgetForAction(window.leftBar()->openAction());
            at = widget->rect().center();
        } else {
            QTabBar *tabs = window.tab()->tabWidget()->tabBar();
            widget = tabs;
            at = tabs->tabRect(1).center();
        }
        QVERIFY(widget);
        // Read back after the window is exposed instead of assuming (100, 100), as a window
        // manager may place it elsewhere.
        const QPoint start = window.pos();
        QTest::mousePress(widget, Qt::MouseButton(button), Qt::NoModifier, at);
        // A move with the button held, as the X server delivers it (QTest's own move warps the pointer).
        QMouseEvent move(QEvent::MouseMove, at + QPoint(40, 30), widget->mapToGlobal(at + QPoint(40, 30)),
                         Qt::NoButton, Qt::MouseButtons(button), Qt::NoModifier);
        // Delivered at once, without the event queue. The event names no button as its cause but
        // lists the held one, which is how a move during a drag looks.
        QApplication::sendEvent(widget, &move);
        QTest::mouseRelease(widget, Qt::MouseButton(button), Qt::NoModifier, at + QPoint(40, 30));
        // Lets a move that should not have happened take effect first: the check for the rows that
        // stay put does not wait, and would otherwise pass too early.
        QApplication::processEvents();
        if (moves)
            QTRY_COMPARE(window.pos(), start + QPoint(40, 30));
        else
            QCOMPARE(window.pos(), start);
    }

    void bars()
    {
        kelvaraMainWindow window;
        struct Expected
        {
            QToolBar *bar;
            const char *name;
            Qt::Orientation orientation;
            QSize icons;
        };
        const Expected expected[4] = {{window.titleBar(), "titleBar", Qt::Horizontal, QSize(25, 25)},
                                      {window.leftBar(), "leftBar", Qt::Vertical, QSize(24, 24)},
                                      {window.rightBar(), "rightBar", Qt::Vertical, QSize(24, 24)},
                                      {window.bottomBar(), "bottomBar", Qt::Horizontal, QSize(50, 50)}};
        // The limit of 25 applies across the bar: to the height of a horizontal bar, to the width
        // of a vertical one. It holds for the bottom bar too, although its icon size is 50 x 50.
        for (const Expected &e : expected) {
            QCOMPARE(e.bar->objectName(), QString(e.name));
            QCOMPARE(e.bar->orientation(), e.orientation);
            QCOMPARE(e.bar->iconSize(), e.icons);
            QVERIFY(!e.bar->isMovable());
            QVERIFY(!e.bar->isFloatable());
            if (e.orientation == Qt::Horizontal)
                QCOMPARE(e.bar->maximumHeight(), 25);
            else
                QCOMPARE(e.bar->maximumWidth(), 25);
            QVERIFY(!e.bar->styleSheet().isEmpty());
        }
        QVERIFY(window.rightBar()->actions().isEmpty());

        // Left bar: (0, 20) spacer, Open, Save, (0, 10) spacer, What's This.
        const QList<QAction *> left = window.leftBar()->actions();
        QCOMPARE(left.size(), 5);
        moxSpacer *top = qobject_cast<moxSpacer *>(window.leftBar()->widgetForAction(left.at(0)));
        moxSpacer *gap = qobject_cast<moxSpacer *>(window.leftBar()->widgetForAction(left.at(3)));
        QVERIFY(top && gap);
        QCOMPARE(top->minimumSize(), QSize(0, 20));
        QCOMPARE(gap->minimumSize(), QSize(0, 10));
        QCOMPARE(left.at(1)->text(), QString("Open project"));
        QCOMPARE(left.at(2)->text(), QString("Save project"));
        QVERIFY(left.at(4)->isCheckable()); // Qt's What's This action
        QVERIFY(!left.at(4)->icon().isNull());

        const QList<QAction *> title = window.titleBar()->actions();
        QCOMPARE(title.size(), 3);
        QCOMPARE(window.titleBar()->widgetForAction(title.at(1)), (QWidget *)window.titleBar()->titleLabel());
        // The label has the same object name as the bar that holds it, so a search by the name
        // "titleBar" must also give the type, and a style rule on that name applies to both.
        QCOMPARE(window.titleBar()->titleLabel()->objectName(), QString("titleBar"));
        QCOMPARE(window.titleBar()->title(), QString("untitled"));
        window.titleBar()->setTitle("/some/where/base.run2.kvr");
        QCOMPARE(window.titleBar()->title(), QString("base"));
        // Takes no state: one call switches the button's text to "Unmaximize", the next switches
        // it back. It has to be called once for each change, or the text and the window disagree.
        window.titleBar()->setIconMaximize();
        QCOMPARE(window.titleBar()->maximizeAction()->text(), QString("Unmaximize"));
        window.titleBar()->setIconMaximize();
        QCOMPARE(window.titleBar()->maximizeAction()->text(), QString("Maximize"));

        const QList<QAction *> bottom = window.bottomBar()->actions();
        QCOMPARE(bottom.size(), 5);
        QCOMPARE(bottom.at(1)->text(), QString("Kelvara"));
        QVERIFY(bottom.at(1)->isEnabled());
        bottom.at(1)->trigger(); // does nothing
        QCOMPARE(bottom.at(3), window.bottomBar()->fullScreenAction());
        QVERIFY(qobject_cast<QSizeGrip *>(window.bottomBar()->widgetForAction(bottom.at(4))));
    }

    // With KELVARA_SCREENSHOTS naming a folder: the window on each tab, full screen, and the About box.
    void screenshots()
    {
        const QString folder = qEnvironmentVariable("KELVARA_SCREENSHOTS");
        if (folder.isEmpty())
            QSKIP("KELVARA_SCREENSHOTS is not set");
        QVERIFY(QDir().mkpath(folder));
        kelvaraMainWindow window;
        // KELVARA_SOURCE_DIR must be defined by the build as a string literal: it is joined to the
        // rest of the path when compiling.
        QVERIFY(window.openProject(QStringLiteral(KELVARA_SOURCE_DIR "/examples/kelvara.kvr")));
        kelvaraStartup::showWithoutProject(&window);
        window.move(0, 0);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const char *const names[4] = {"market", "portfolio", "density", "hjb"};
        for (int i = 0; i < 4; ++i) {
            window.tab()->tabWidget()->setCurrentIndex(i);
            // Gives the tab just selected time to draw, since the picture is taken from the
            // screen. At 1200 x 750 and moved to the origin, the window fits on a 1280 x 1024
            // screen.
            QTest::qWait(300);
            // From the screen, so that the OpenGL views show too.
            QVERIFY(window.screen()->grabWindow(window.winId())
                        .save(folder + QStringLiteral("/kelvara-%1.png").arg(names[i])));
        }
        window.tab()->tabWidget()->setCurrentIndex(0);
        window.switchFullNormalScreen();
        QTest::qWait(500);
        QVERIFY(window.grab().save(folder + QStringLiteral("/kelvara-fullscreen.png")));
        window.switchFullNormalScreen();
        std::unique_ptr<QMessageBox> about(window.createAboutBox());
        about->show();
        QVERIFY(QTest::qWaitForWindowExposed(about.get()));
        QVERIFY(about->grab().save(folder + QStringLiteral("/kelvara-about.png")));
    }

    // The shipped project: the program's own save of the tabs filled as examples/hjb2d.xml after the
    // runs of the four tabs, so that opening it shows their results. KELVARA_UPDATE_GOLDEN=1 runs them
    // again and rewrites it (the runs draw random paths: the file is compared as a fixed point).
    void exampleProject()
    {
        const QString golden = QStringLiteral(KELVARA_SOURCE_DIR "/examples/kelvara.kvr");
        // The views belong to the view factory and outlive the windows of the earlier tests; a panel
        // whose view name is taken would leave that view out.
        auto forgetViews = [] {
            for (const QString &name : moxAbstractViewFactory::instance()->viewNames())
                moxAbstractViewFactory::instance()->remove(name);
        };
        forgetViews();
        if (qEnvironmentVariableIsSet("KELVARA_UPDATE_GOLDEN")) {
            // The plugins are initialised for the runs in this branch only; the comparison further
            // down just opens the file. Rewriting it therefore needs KELVARA_PLUGIN_DIR as well.
            moxPluginManager::instance()->setPath(qEnvironmentVariable("KELVARA_PLUGIN_DIR"));
            moxPluginManager::instance()->initialize();
            kelvaraMainWindow window;
            fillAsHjb2d(window.tab());
            const QString previous = QDir::currentPath();
            // The example's value function has the relative name "hjb2d.vf", so files written
            // under such names land in the temporary folder. The old directory is restored before
            // the first check, because a failing check leaves the function at once.
            QDir::setCurrent(dir.path());
            criticalBoxCatcher boxes;
            const bool ran = runExample(window.tab());
            QDir::setCurrent(previous);
            QCOMPARE(boxes.texts, QStringList());
            QVERIFY(ran);
            const QString path = dir.filePath("kelvara.kvr");
            QVERIFY(window.saveProjectAs(path));
            // QFile::copy does not overwrite, so the old file has to go first. The result is not
            // checked, as there may be no old file.
            QFile::remove(golden);
            QVERIFY(QFile::copy(path, golden));
        }
        // Needed a second time: the window of the branch above has registered views under the same
        // names, and the window opened next must be able to create its own.
        forgetViews();
        QVERIFY2(QFile::exists(golden), "no examples/kelvara.kvr (KELVARA_UPDATE_GOLDEN=1 writes it)");

        kelvaraMainWindow reopened;
        QVERIFY(reopened.openProject(golden));
        QCOMPARE(reopened.titleBar()->title(), QString("kelvara"));
        kelvaraTab *t = reopened.tab();
        moxComposerScene *scene = t->composerTab()->composer()->scene();
        const int kept = scene->keptCount();
        QVERIFY(kept > 0);
        // These values come from fillAsHjb2d. Whoever changes them there has to rewrite the
        // shipped project and adapt these lines.
        QCOMPARE(t->spotTab()->endDate(), QString("Mon Jan 9 2012"));
        QCOMPARE(t->portfolioTab()->numberOfPowerPlants(), 2);
        QCOMPARE(t->portfolioTab()->powerPlantName(1), QString("gas"));
        QCOMPARE(t->hjbTab()->emissionNumberOfValues(), 120);
        QCOMPARE(t->pdfTab()->numberOfMonteCarloSimulations(), 1000);
        // Every panel shows what its run drew.
        auto panelsShowTheRuns = [] {
            for (const char *name :
                 {"ElectricityMarketSpotPrice", "ControlPathWealth", "ControlPathCumulatedTotalEmission",
                  "PDFElectricitySpotPrice", "PDFWealth"}) {
                // The cast of a null pointer is null, so an absent view and one of another type
                // fail alike, with the view's name as the message.
                auto *plot = qobject_cast<kelvaraPlotView *>(moxAbstractViewFactory::instance()->view(name));
                QVERIFY2(plot && !plot->plotCurveList().isEmpty(), name);
                QVERIFY2(plot->plotCurveList().first()->dataSize() > 1, name);
            }
            for (const char *name : {"HJBValueFunctionSurface", "HJBInitialValueFunctionSurface"}) {
                auto *surface =
                    qobject_cast<kelvaraPlot3DView *>(moxAbstractViewFactory::instance()->view(name));
                // The size of the solver's grid in fillAsHjb2d: 120 emission values along x, 100
                // spot values along y.
                QVERIFY2(surface && surface->numberOfPointsX() == 120 && surface->numberOfPointsY() == 100,
                         name);
            }
        };
        panelsShowTheRuns();
        // A failing check inside the lambda returns from the lambda only. Without this test the
        // function would carry on with panels already known to be wrong.
        if (QTest::currentTestFailed())
            return;
        // The shipped file is the program's save of what it opens.
        // (Chart views are named by a counter of the process: "kelvaraChartView<n>".)
        const QString again = dir.filePath("again.kvr");
        QVERIFY(reopened.saveProjectAs(again));
        const QRegularExpression chart(QStringLiteral("kelvaraChartView[0-9]+"));
        // The counter depends on how many chart views the process has made before, so it is
        // removed from both texts: "kelvaraChartView3" and "kelvaraChartView12" become the same.
        // Everything else must match character by character.
        QCOMPARE(QString::fromUtf8(readAll(again)).replace(chart, "kelvaraChartView"),
                 QString::fromUtf8(readAll(golden)).replace(chart, "kelvaraChartView"));

        // Opening it again lets the nodes kept for the first opening's views go; the panels show the same,
        // and the surfaces, given the meshes they draw, keep their display lists (a build takes memory the
        // GL driver keeps).
        auto surfaceBuilds = [] {
            QVector<int> builds;
            for (const char *name : {"HJBInitialValueFunctionSurface", "HJBValueFunctionSurface",
                                     "HJBIndifferencePriceSurface"}) {
                auto *surface =
                    qobject_cast<kelvaraPlot3DView *>(moxAbstractViewFactory::instance()->view(name));
                // The static cast is unchecked: it relies on the widget of such a view being a
                // kelvaraPlot3DViewPrivate. A view that is not found is recorded as -1, which no
                // count of builds can be.
                builds.append(surface ? static_cast<kelvaraPlot3DViewPrivate *>(surface->widget())->builds
                                      : -1);
            }
            return builds;
        };
        const QVector<int> builds = surfaceBuilds();
        // Without this the comparison at the end would prove little: two lists of -1 or 0 are
        // equal even when no surface has been built.
        QVERIFY(!builds.contains(-1) && !builds.contains(0));
        QVERIFY(reopened.openProject(golden));
        // The count must equal the one after the first opening: more would mean that nodes kept
        // for the earlier views pile up with each opening.
        QCOMPARE(scene->keptCount(), kept);
        panelsShowTheRuns();
        QCOMPARE(surfaceBuilds(), builds);
    }
};

// One application object serves the whole run, so what belongs to the process, such as the view
// factory, the chart counter and the current directory, passes from one test to the next.
QTEST_MAIN(tst_kelvaraMainWindow)
#include "tst_mainWindow.moc"
