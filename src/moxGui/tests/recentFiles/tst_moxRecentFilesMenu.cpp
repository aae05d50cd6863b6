/*
 * Checks the menu of recently used files against the list of paths it keeps in QSettings. The
 * tests add paths or write the list directly, then compare the stored list with the menu's
 * actions, their shortcuts and the signal that a chosen entry emits. They share one settings key,
 * which init() removes before each test, so their order does not matter. The menu's layout is the
 * same throughout: path entries with the newest first, a separator, then Clear Menu.
 */
#include <moxGui/moxRecentFilesMenu>

#include <QApplication>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

namespace {

// The path entries of the menu (those with data), in menu order.
QList<QAction *> entries(const moxRecentFilesMenu &menu)
{
    // Only path entries carry data, so the separator and Clear Menu drop out. The pointers belong
    // to the menu and are a snapshot; after another addition the list has to be fetched again.
    QList<QAction *> result;
    for (QAction *action : menu.actions())
        if (action->data().isValid())
            result << action;
    return result;
}

// Reads through a new QSettings object that uses the application's names, so it sees the store and
// not the menu's idea of it. A missing key gives an empty list.
QStringList stored()
{
    return QSettings().value("recentFileList").toStringList();
}

// Builds distinct paths that all share one file name: paths(2) is /projects/p0/run.kvr and
// /projects/p1/run.kvr.
QStringList paths(int count)
{
    QStringList result;
    for (int i = 0; i < count; ++i)
        result << QString("/projects/p%1/run.kvr").arg(i);
    return result;
}

// Relies on Clear Menu being the last action. The result is null for a menu without actions.
QAction *clearAction(const moxRecentFilesMenu &menu)
{
    const QList<QAction *> actions = menu.actions();
    return actions.isEmpty() ? nullptr : actions.last();
}

// Translates a single text, and only in the context moxRecentFilesMenu. If the menu looked its
// text up under another context, it would stay English and the translation test would fail.
class germanTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (QByteArray(context) == "moxRecentFilesMenu" && QByteArray(sourceText) == "Clear Menu")
            return QString("Liste leeren");
        // A null string means that this translator has no answer, so Qt goes on to other
        // translators and finally to the source text.
        return QString();
    }
    // QTranslator counts as empty until a translation file is loaded, and installTranslator()
    // returns false for an empty translator. This one has no file, so it must say that it holds
    // something.
    bool isEmpty() const override { return false; }
};

} // namespace

class tst_moxRecentFilesMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A default QSettings object derives its storage place from these two names, so they must
        // be set before the first one is created.
        QCoreApplication::setOrganizationName("orvane");
        QCoreApplication::setApplicationName("moxRecentFilesTest");
        // The store lives under the test runner's fresh configuration directory.
        QVERIFY(QSettings().fileName().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
    }

    // QTest calls init() before each test function and each table row, so every one of them starts
    // without a stored list.
    void init() { QSettings().remove("recentFileList"); }

    // A test function does not return to an event loop, so objects handed to deleteLater() would
    // pile up. This deletes them after each test.
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Even an empty menu has its separator and Clear Menu, but it is disabled as a whole. The
    // default maximum is 8.
    void emptyStoreGivesADisabledMenu()
    {
        moxRecentFilesMenu menu("Open recent...");
        QCOMPARE(menu.title(), QString("Open recent..."));
        QCOMPARE(menu.maxCount(), 8);
        const QList<QAction *> actions = menu.actions();
        QCOMPARE(actions.size(), 2);
        QVERIFY(actions.at(0)->isSeparator());
        QCOMPARE(actions.at(1)->text(), QString("Clear Menu"));
        QVERIFY(actions.at(1)->shortcut().isEmpty());
        QVERIFY(!menu.isEnabled());
    }

    void mostRecentFirstWithoutDuplicates()
    {
        moxRecentFilesMenu menu;
        menu.addRecentFile("dir1/x.kvr");
        menu.addRecentFile("dir2/y.kvr");
        // Adding a known path again moves it to the front instead of storing it twice. The store
        // goes from x to y, x and then to x, y.
        menu.addRecentFile("dir1/x.kvr");
        QCOMPARE(stored(), QStringList({"dir1/x.kvr", "dir2/y.kvr"}));
        const QList<QAction *> shown = entries(menu);
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(0)->text(), QString("x.kvr"));
        QCOMPARE(shown.at(0)->shortcut(), QKeySequence("Ctrl+Shift+1"));
        QCOMPARE(shown.at(0)->data().toString(), QString("dir1/x.kvr"));
        QCOMPARE(shown.at(1)->text(), QString("y.kvr"));
        QCOMPARE(shown.at(1)->shortcut(), QKeySequence("Ctrl+Shift+2"));
        QVERIFY(menu.isEnabled());
        // Two entries, the separator and Clear Menu make four actions, which puts the separator at
        // index 2.
        QCOMPARE(menu.actions().size(), 4);
        QVERIFY(menu.actions().at(2)->isSeparator());

        // Paths compare exactly: another spelling is another entry.
        menu.addRecentFile("DIR1/x.kvr");
        QCOMPARE(stored(), QStringList({"DIR1/x.kvr", "dir1/x.kvr", "dir2/y.kvr"}));
    }

    // The nine paths are p0 to p8. With the default maximum of 8, adding p8 pushes out p0, so p8
    // comes first and p1 is last with the shortcut number 8.
    void ninthPathDropsTheOldest()
    {
        moxRecentFilesMenu menu;
        const QStringList all = paths(9);
        for (const QString &path : all)
            menu.addRecentFile(path);
        QCOMPARE(stored().size(), 8);
        QCOMPARE(stored().first(), all.at(8));
        QVERIFY(!stored().contains(all.at(0)));
        QCOMPARE(entries(menu).size(), 8);
        QCOMPARE(entries(menu).last()->shortcut(), QKeySequence("Ctrl+Shift+8"));
    }

    // The text shows only the file name, so two entries can look the same. The full path in the
    // action's data is what tells them apart.
    void equalFileNamesKeepTheirPaths()
    {
        moxRecentFilesMenu menu;
        menu.addRecentFile("/a/run.kvr");
        menu.addRecentFile("/b/run.kvr");
        const QList<QAction *> shown = entries(menu);
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(0)->text(), shown.at(1)->text());
        QCOMPARE(shown.at(0)->data().toString(), QString("/b/run.kvr"));
        QCOMPARE(shown.at(1)->data().toString(), QString("/a/run.kvr"));
    }

    void ampersandsShowAsWritten()
    {
        moxRecentFilesMenu menu;
        // In an action's text a single ampersand marks a shortcut letter and a double one shows as
        // one. The menu must therefore double each of them for display, R&D becoming R&&D, and
        // keep the path in the data unchanged.
        menu.addRecentFile("/projects/R&D.kvr");
        menu.addRecentFile("/projects/a&&b.kvr");
        const QList<QAction *> shown = entries(menu);
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(0)->data().toString(), QString("/projects/a&&b.kvr"));
        QCOMPARE(shown.at(1)->data().toString(), QString("/projects/R&D.kvr"));
        // Escaped, the text has no mnemonic and shows every ampersand.
        QCOMPARE(QKeySequence::mnemonic(shown.at(1)->text()), QKeySequence());
        QCOMPARE(shown.at(1)->text(), QString("R&&D.kvr"));
        QCOMPARE(shown.at(1)->iconText(), QString("R&D.kvr"));
        QCOMPARE(shown.at(0)->iconText(), QString("a&&b.kvr"));
        QSignalSpy spy(&menu, &moxRecentFilesMenu::recentFileTriggered);
        shown.at(1)->trigger();
        QCOMPARE(spy.count(), 1);
        // The signal carries the path from the data, with one ampersand, and not the escaped text.
        QCOMPARE(spy.at(0).at(0).toString(), QString("/projects/R&D.kvr"));
    }

    void emptyPathsAreSkipped()
    {
        // Writes blanks straight into the store, before the menu is created, as addRecentFile()
        // would not put them there.
        QSettings().setValue("recentFileList", QStringList({"", "/a/x.kvr", ""}));
        moxRecentFilesMenu menu;
        QList<QAction *> shown = entries(menu);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.at(0)->data().toString(), QString("/a/x.kvr"));
        // Skipped blanks use up no number, so the first path shown gets 1 although it is second in
        // the store.
        QCOMPARE(shown.at(0)->shortcut(), QKeySequence("Ctrl+Shift+1"));
        menu.addRecentFile(QString());
        shown = entries(menu);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.at(0)->text(), QString("x.kvr"));
        // Adding an empty path leaves the store as it is, blanks included. Only the next real
        // addition writes the list again and drops them.
        QCOMPARE(stored(), QStringList({"", "/a/x.kvr", ""}));
        menu.addRecentFile("/b/y.kvr");
        QCOMPARE(stored(), QStringList({"/b/y.kvr", "/a/x.kvr"}));

        QSettings().remove("recentFileList");
        moxRecentFilesMenu other;
        other.addRecentFile(QString());
        QVERIFY(entries(other).isEmpty());
        QVERIFY(!other.isEnabled());
        // With nothing stored, an empty path must not even create the key.
        QVERIFY(!QSettings().contains("recentFileList"));
    }

    // shownCount is the smaller of the stored count and the effective maximum. A negative maximum
    // counts as 0, so -2 reads back as 0 and hides every entry.
    void maximum_data()
    {
        QTest::addColumn<int>("storedCount");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("shownCount");
        QTest::addColumn<int>("maxCount");
        QTest::newRow("3 of 8") << 8 << 3 << 3 << 3;
        QTest::newRow("negative") << 8 << -2 << 0 << 0;
        QTest::newRow("zero") << 8 << 0 << 0 << 0;
        QTest::newRow("10 of 10") << 10 << 10 << 10 << 10;
        QTest::newRow("more than stored") << 2 << 5 << 2 << 5;
    }

    void maximum()
    {
        QFETCH(int, storedCount);
        QFETCH(int, maximum);
        QFETCH(int, shownCount);
        QFETCH(int, maxCount);
        QSettings().setValue("recentFileList", paths(storedCount));
        moxRecentFilesMenu menu;
        // setProperty() returns true only for a declared property, so this also checks that
        // maxCount is one.
        QVERIFY(menu.setProperty("maxCount", maximum));
        QCOMPARE(menu.maxCount(), maxCount);
        const QList<QAction *> shown = entries(menu);
        QCOMPARE(shown.size(), shownCount);
        QCOMPARE(menu.isEnabled(), shownCount > 0);
        // The store keeps its length until the next addition.
        QCOMPARE(stored().size(), storedCount);
        for (int i = 0; i < shown.size(); ++i) {
            QCOMPARE(shown.at(i)->data().toString(), paths(storedCount).at(i));
            // Shortcuts exist for the digits 1 to 9 only. In the row with ten entries the last has
            // index 9 and must have none.
            const QKeySequence expected =
                i < 9 ? QKeySequence(QString("Ctrl+Shift+%1").arg(i + 1)) : QKeySequence();
            QCOMPARE(shown.at(i)->shortcut(), expected);
        }

        menu.addRecentFile("/new.kvr");
        // The addition cuts the store to the maximum: 8 stored with a maximum of 3 leaves min(9,
        // 3) = 3, and 2 with a maximum of 5 gives 3. A maximum of 0 leaves nothing, not even the
        // new path.
        QCOMPARE(stored().size(), qMin(storedCount + 1, maxCount));
    }

    void clearMenuEmptiesTheStore()
    {
        moxRecentFilesMenu menu;
        menu.addRecentFile("/a/x.kvr");
        QSignalSpy spy(&menu, &moxRecentFilesMenu::recentFileTriggered);
        clearAction(menu)->trigger();
        // Carries out deletions that the trigger may have posted, before the menu's actions are
        // looked at again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Clearing removes the key itself, where an empty list under the key would still fail
        // here.
        QVERIFY(!QSettings().contains("recentFileList"));
        QVERIFY(!menu.isEnabled());
        QCOMPARE(menu.actions().size(), 2);
        QCOMPARE(spy.count(), 0);
    }

    void choosingAnEntryEmitsItsPath()
    {
        moxRecentFilesMenu menu;
        menu.addRecentFile("/a/x.kvr");
        menu.addRecentFile("/b/y.kvr");
        QSignalSpy spy(&menu, &moxRecentFilesMenu::recentFileTriggered);
        // Index 1 is the older of the two paths, since the newest is at the top.
        entries(menu).at(1)->trigger();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QString("/a/x.kvr"));
        // With two entries index 2 is the separator, and triggering it must not emit a path.
        menu.actions().at(2)->trigger();
        QCOMPARE(spy.count(), 1);
    }

    void menusShareTheStore()
    {
        moxRecentFilesMenu first;
        moxRecentFilesMenu second;
        first.addRecentFile("/a/x.kvr");
        // An open menu does not notice what another one stores. It catches up at its own next
        // addition, which reads the store again and so keeps the other menu's path behind the new
        // one.
        QCOMPARE(entries(second).size(), 0);
        second.addRecentFile("/b/y.kvr");
        QCOMPARE(stored(), QStringList({"/b/y.kvr", "/a/x.kvr"}));
        QCOMPARE(entries(second).size(), 2);
    }

    void clearMenuIsTranslatedInTheClassContext()
    {
        germanTranslator translator;
        // The translator has to be in place before the menu is created, as the text is checked
        // right after construction with no language change in between.
        QVERIFY(QCoreApplication::installTranslator(&translator));
        moxRecentFilesMenu menu;
        QCOMPARE(clearAction(menu)->text(), QString("Liste leeren"));
        QCoreApplication::removeTranslator(&translator);
    }
};

QTEST_MAIN(tst_moxRecentFilesMenu)
#include "tst_moxRecentFilesMenu.moc"
