// The program's start-up run in this process, with projects on its command line, and driven as a user
// drives it once its event loop runs: a solve from the HJB tab against the console solver's driver,
// File > Quit and the settings it leaves, a project saved and opened again, two projects at once.
// Each start has the settings the earlier ones left (one XDG_CONFIG_HOME for the process).

#include "../../../src/kelvaraGui/tests/criticalBoxCatcher.h"
#include "../../../src/kelvaraGui/tests/hjbDriverComparison.h"
#include "../../../src/kelvaraGui/tests/tabValues.h"
#include "fileDialogs.h"

#include <kelvaraMainWindow.h>
#include <kelvaraMainWindowTitleBar.h>
#include <kelvaraStartup.h>

#include <kelvaraGui/kelvaraGroupBox>
#include <kelvaraGui/kelvaraTab>
#include <moxComposer/moxComposerDocument>

#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QSplashScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <xcb/xcb.h>

#include <functional>
#include <vector>

namespace {

// What the next start does once its event loop runs, with its window.
std::function<void(kelvaraMainWindow *)> scenario;

// The shown window once the splash screen has finished on it, or null.
kelvaraMainWindow *mainWindowAfterSplash()
{
    kelvaraMainWindow *found = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QSplashScreen *>(widget) && widget->isVisible())
            return nullptr;
        if (kelvaraMainWindow *window = qobject_cast<kelvaraMainWindow *>(widget))
            found = window->isVisible() ? window : nullptr;
    }
    return found;
}

// Called from the constructor of every application object: once the start-up's event loop runs and
// the splash screen has gone (not in the events processed for the splash, nor in the loops of the
// runs that open the projects), the scenario is played.
// A scenario that fails, or a window that never shows, ends the loop with a code of its own.
void playScenarioInEventLoop()
{
    if (!scenario)
        return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            QTimer *poll = new QTimer(QCoreApplication::instance());
            QElapsedTimer *clock = new QElapsedTimer;
            clock->start();
            QObject::connect(poll, &QTimer::timeout, [poll, clock] {
                kelvaraMainWindow *window = mainWindowAfterSplash();
                if (QThread::currentThread()->loopLevel() != 1 || !window) {
                    if (clock->elapsed() > 120000) {
                        qWarning("no window in the event loop after 120 s");
                        poll->stop();
                        poll->deleteLater();
                        delete clock;
                        QCoreApplication::exit(98);
                    }
                    return;
                }
                poll->stop();
                poll->deleteLater();
                delete clock;
                const std::function<void(kelvaraMainWindow *)> play = std::move(scenario);
                scenario = nullptr;
                play(window);
                if (QTest::currentTestFailed()) {
                    QCoreApplication::exit(99);
                    return;
                }
                // A scenario ends its start (Quit, the window closed): one whose end does not come fails.
                QTimer::singleShot(30000, QCoreApplication::instance(), [] {
                    qWarning("the start still runs 30 s after its scenario");
                    QCoreApplication::exit(97);
                });
            });
            poll->start(50);
        },
        Qt::QueuedConnection);
}
Q_COREAPP_STARTUP_FUNCTION(playScenarioInEventLoop)

// kelvara <arguments>, playing the scenario; the program's exit code.
int start(const QStringList &arguments, std::function<void(kelvaraMainWindow *)> play)
{
    scenario = std::move(play);
    QList<QByteArray> bytes = QList<QByteArray>() << "kelvara";
    for (const QString &argument : arguments)
        bytes << argument.toLocal8Bit();
    std::vector<char *> argv;
    for (QByteArray &b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    const int code = kelvaraStartup::run(int(bytes.size()), argv.data());
    scenario = nullptr;
    return code;
}

QString settingsFile()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/orvane/Kelvara.conf");
}

// Opens the window's File menu with the mouse and clicks the entry.
bool chooseFromFileMenu(kelvaraMainWindow *window, const QString &entry)
{
    QMenuBar *bar = window->mainMenuBar();
    QAction *file = bar->actions().value(0);
    if (!file || file->text() != QLatin1String("File") || !file->menu())
        return false;
    QMenu *menu = file->menu();
    QAction *chosen = nullptr;
    for (QAction *action : menu->actions())
        if (action->text() == entry)
            chosen = action;
    if (!chosen)
        return false;
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(file).center());
    QElapsedTimer clock;
    clock.start();
    while (!menu->isVisible() && clock.elapsed() < 10000)
        QTest::qWait(20);
    if (!menu->isVisible())
        return false;
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(chosen).center());
    return true;
}

QPushButton *solverRun(kelvaraHJBTab *tab)
{
    for (kelvaraGroupBox *section : tab->findChildren<kelvaraGroupBox *>())
        if (section->title() == QLatin1String("Solver"))
            return qobject_cast<QPushButton *>(section->fieldFromTag(QStringLiteral("Simulate")));
    return nullptr;
}

// Watches the progress dialogs of runs: the label of the first one seen, and a Cancel for one still
// open after the deadline, so that a run that does not end fails the test instead of hanging it.
class progressWatch : public QObject
{
public:
    explicit progressWatch(int deadline)
    {
        clock.start();
        connect(&timer, &QTimer::timeout, this, [this, deadline] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                QProgressDialog *dialog = qobject_cast<QProgressDialog *>(widget);
                if (!dialog || !dialog->isVisible())
                    continue;
                if (label.isEmpty())
                    label = dialog->labelText();
                if (clock.elapsed() > deadline && !cancelled) {
                    cancelled = true;
                    dialog->cancel();
                }
            }
        });
        timer.start(20);
    }

    static bool anyOpen()
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (qobject_cast<QProgressDialog *>(widget) && widget->isVisible())
                return true;
        return false;
    }

    QString label;
    bool cancelled = false;

private:
    QTimer timer;
    QElapsedTimer clock;
};

QStringList getters(kelvaraMainWindow *window)
{
    kelvaraTab *t = window->tab();
    return tabValues::getters(t->spotTab(), t->portfolioTab(), t->pdfTab(), t->hjbTab());
}

// The console solver's small run with policy iteration: Gauss-Seidel, explicit, two passes.
const hjbDriverComparison::Case smallCase{4, QStringLiteral("GaussSeidel"), 0.0, 2};

} // namespace

class tst_kelvaraEndToEnd : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString small;
    QString allValues;
    QStringList savedGetters;
    QByteArray savedBytes;

private slots:
    void solveFromTheHJBTab();
    void saveAndOpenAgain();
    void twoProjects();
};

void tst_kelvaraEndToEnd::solveFromTheHJBTab()
{
    QVERIFY(dir.isValid());
    QVERIFY(qEnvironmentVariable("XDG_CONFIG_HOME").startsWith(QDir::tempPath()));
    small = dir.filePath("small.kvr");
    const QString valueFunction = dir.filePath("small.vf");

    // The project: the HJB tab and those it reads filled, saved; the window closed, not quit.
    int code = start(QStringList(), [&](kelvaraMainWindow *window) {
        kelvaraTab *t = window->tab();
        hjbDriverComparison::fillTabs(t->spotTab(), t->portfolioTab(), t->hjbTab(), smallCase);
        t->hjbTab()->setWriteValueFunctionHJBFile(0);
        t->hjbTab()->setValueFunctionHJBFileName(valueFunction);
        criticalBoxCatcher boxes;
        QVERIFY(window->saveProjectAs(small));
        QCOMPARE(boxes.texts, QStringList());
        window->close();
    });
    QCOMPARE(code, 0);
    QVERIFY(QFile::exists(small));
    QVERIFY(!QFile::exists(valueFunction));
    QVERIFY(!QSettings(settingsFile(), QSettings::IniFormat).contains("kelvaraMainWindow/size"));

    // kelvara small.kvr: the HJB tab's Solver Run, File > Quit.
    bool played = false;
    code = start(QStringList() << small, [&](kelvaraMainWindow *window) {
        QCOMPARE(window->projectPath(), small);
        QCOMPARE(window->titleBar()->title(), QString("small"));
        QTabWidget *tabs = window->tab()->tabWidget();
        int hjb = -1;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == QLatin1String("Hamilton-Jacobi-Bellman analyse"))
                hjb = i;
        QVERIFY(hjb >= 0);
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier,
                          tabs->tabBar()->tabRect(hjb).center());
        QTRY_COMPARE(tabs->currentIndex(), hjb);
        QPushButton *run = solverRun(window->tab()->hjbTab());
        QVERIFY(run);
        QCOMPARE(run->text(), QString("Run"));

        criticalBoxCatcher boxes;
        progressWatch progress(120000);
        // The run holds the click until its progress dialog ends.
        QTest::mouseClick(run, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!progressWatch::anyOpen(), 10000);
        QCOMPARE(progress.label, QString("HJB simulation in progress..."));
        QVERIFY(!progress.cancelled);
        QCOMPARE(boxes.texts, QStringList());

        // The console solver's driver on the same parameters, with the plugins the start-up loaded.
        const QByteArray generated = hjbDriverComparison::readAll(valueFunction);
        QString why;
        const QByteArray driven = hjbDriverComparison::runDriver(dir.path(), smallCase, &why);
        QVERIFY2(!driven.isEmpty(), qPrintable(why));
        int steps = 0;
        const QString shape = hjbDriverComparison::shapeDifference(generated, driven, &steps);
        QVERIFY2(shape.isEmpty(), qPrintable(shape));
        QCOMPARE(steps, 8);
        const QString difference =
            hjbDriverComparison::firstValueDifference(generated, driven, steps, smallCase.theta);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));

        QVERIFY(chooseFromFileMenu(window, "Quit"));
        played = true;
    });
    QVERIFY(played);
    QCOMPARE(code, 0);
    QSettings settings(settingsFile(), QSettings::IniFormat);
    QCOMPARE(settings.value("recentFileList").toStringList(), QStringList({small}));
    QVERIFY(settings.value("kelvaraMainWindow/pos").toPoint() != QPoint());
    QVERIFY(settings.value("kelvaraMainWindow/size").toSize().isValid());
    QCOMPARE(settings.value("kelvaraMainWindow/fullScreen").toString(), QString("false"));
}

void tst_kelvaraEndToEnd::saveAndOpenAgain()
{
    allValues = dir.filePath("all.kvr");
    // Every field of the four tabs set, File > Save As... with the Ascii filter, File > Quit.
    bool played = false;
    int code = start(QStringList(), [&](kelvaraMainWindow *window) {
        kelvaraTab *t = window->tab();
        tabValues::setAll(t->spotTab(), t->portfolioTab(), t->pdfTab(), t->hjbTab());
        savedGetters = getters(window);
        const QString path = allValues;
        onNextFileDialog([path](QFileDialog *dialog) { chooseFile(dialog, "Ascii project (*.kvr)", path); });
        criticalBoxCatcher boxes;
        QVERIFY(chooseFromFileMenu(window, "Save As..."));
        QTRY_COMPARE(window->projectPath(), allValues);
        QCOMPARE(boxes.texts, QStringList());
        QCOMPARE(window->storageType(), moxComposerWriter::PlainText);
        QVERIFY(!moxIsBinary(allValues));
        savedBytes = hjbDriverComparison::readAll(allValues);
        QVERIFY(!savedBytes.isEmpty());
        QVERIFY(chooseFromFileMenu(window, "Quit"));
        played = true;
    });
    QVERIFY(played);
    QCOMPARE(code, 0);

    // kelvara all.kvr: the same getters; File > Save writes the same bytes.
    played = false;
    code = start(QStringList() << allValues, [&](kelvaraMainWindow *window) {
        QCOMPARE(window->projectPath(), allValues);
        QCOMPARE(getters(window), savedGetters);
        QVERIFY(QFile::remove(allValues));
        criticalBoxCatcher boxes;
        QVERIFY(chooseFromFileMenu(window, "Save"));
        QTRY_VERIFY(QFile::exists(allValues));
        QCOMPARE(boxes.texts, QStringList());
        QCOMPARE(hjbDriverComparison::readAll(allValues), savedBytes);
        QVERIFY(chooseFromFileMenu(window, "Quit"));
        played = true;
    });
    QVERIFY(played);
    QCOMPARE(code, 0);
    // Save As adds no recent file, the command line does.
    QCOMPARE(QSettings(settingsFile(), QSettings::IniFormat).value("recentFileList").toStringList(),
             QStringList({allValues, small}));
}

// Both opened in turn into the one window, moved by 0 before the first and by 30 before the second;
// the second is shown.
void tst_kelvaraEndToEnd::twoProjects()
{
    QVERIFY2(!allValues.isEmpty(), "needs the projects of the earlier cases");
    const QString first = dir.filePath("first.kvr");
    const QString second = dir.filePath("second.kvr");
    QVERIFY(QFile::copy(small, first));
    QVERIFY(QFile::copy(allValues, second));
    const QPoint stored =
        QSettings(settingsFile(), QSettings::IniFormat).value("kelvaraMainWindow/pos").toPoint();
    bool played = false;
    const int code = start(QStringList() << first << second, [&](kelvaraMainWindow *window) {
        QCOMPARE(window->pos(), stored + QPoint(30, 30));
        QCOMPARE(window->projectPath(), second);
        QCOMPARE(window->titleBar()->title(), QString("second"));
        QCOMPARE(getters(window), savedGetters);
        window->close();
        played = true;
    });
    QVERIFY(played);
    QCOMPARE(code, 0);
    QCOMPARE(QSettings(settingsFile(), QSettings::IniFormat).value("recentFileList").toStringList().mid(0, 2),
             QStringList({second, first}));
}

int main(int argc, char **argv)
{
    // The start-up makes the application object of each start. An X server resets when its last client
    // leaves, and refuses connections while it does: this one stays connected between the starts.
    xcb_connection_t *display = xcb_connect(nullptr, nullptr);
    tst_kelvaraEndToEnd test;
    const int result = QTest::qExec(&test, argc, argv);
    xcb_disconnect(display);
    return result;
}

#include "tst_endToEnd.moc"
