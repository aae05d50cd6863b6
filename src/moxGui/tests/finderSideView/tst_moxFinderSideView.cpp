/*
 * Tests the finder's side view, a tree with the fixed groups Drives, Places and Bookmarks. Items
 * show a label and keep their path in Qt::UserRole, so the tests read both roles to tell what is
 * displayed from what is reported. Bookmarks live in two places, the view's third group and a list
 * in QSettings, and adding, clearing and dropping are checked against one or both. The application
 * names are set once, before any settings are touched; init then empties the store and makes a
 * fresh directory for each test, and cleanup removes it.
 */
#include <moxCore/moxGlobal>
#include <moxGui/moxFinderSideView>
#include <moxGui/moxVolumeName>

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// Reads column 0 of the children in order; the default role gives the labels, Qt::UserRole the
// paths behind them.
QStringList childTexts(QTreeWidgetItem *header, int role = Qt::DisplayRole)
{
    QStringList texts;
    for (int i = 0; i < header->childCount(); ++i)
        texts << header->child(i)->data(0, role).toString();
    return texts;
}

QStringList storedBookmarks()
{
    // Read through a new QSettings object, independent of the view. A missing key gives an empty
    // list, which counts as no bookmarks.
    return QSettings().value("moxFinderBookmarks").toStringList();
}

// The caller owns the result. Entries starting with "http" stay remote URLs, the others are taken
// as local file paths.
QMimeData *urlsOf(const QStringList &paths)
{
    auto *data = new QMimeData;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls << (path.startsWith("http") ? QUrl(path) : QUrl::fromLocalFile(path));
    data->setUrls(urls);
    return data;
}

// The drag handlers, called as the drag manager calls them once an enter was accepted.
class droppableSideView : public moxFinderSideView
{
public:
    using moxFinderSideView::dragEnterEvent;
    using moxFinderSideView::dragMoveEvent;
    using moxFinderSideView::dropEvent;
};

} // namespace

class tst_moxFinderSideView : public QObject
{
    Q_OBJECT

private:
    // Set from init to cleanup; path() must not be called outside that span, as it dereferences
    // this pointer.
    QTemporaryDir *dir = nullptr;
    QString path(const QString &relative) const { return QDir(dir->path()).absoluteFilePath(relative); }

private slots:
    void initTestCase()
    {
        // A default-constructed QSettings picks its store from these two names, so they must be
        // set before init calls clear(); the clearing then hits this test's own store.
        QCoreApplication::setOrganizationName("orvane");
        QCoreApplication::setApplicationName("moxFinderSideViewTest");
    }

    void init()
    {
        // Bookmarks stored by an earlier test would otherwise be read back by storedBookmarks().
        QSettings().clear();
        dir = new QTemporaryDir;
        QVERIFY(dir->isValid());
        QVERIFY(QDir(dir->path()).mkpath("a.b") && QDir(dir->path()).mkpath("other"));
        // Opening for writing creates the file and leaves it empty; it closes when the object goes
        // out of scope.
        QFile file(path("file.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    void cleanup()
    {
        // Deleting the object also removes the directory from disk. QtTest calls this after a
        // failed test too.
        delete dir;
        dir = nullptr;
    }

    void threeStyledGroups()
    {
        moxFinderSideView view;
        QCOMPARE(view.topLevelItemCount(), 3);
        const QStringList groups = {"Drives", "Places", "Bookmarks"};
        for (int i = 0; i < 3; ++i) {
            QTreeWidgetItem *header = view.topLevelItem(i);
            QCOMPARE(header->text(0), groups.at(i));
            // Enabled but not selectable, so a header cannot take the selection, unlike the places
            // below it.
            QCOMPARE(header->flags(), Qt::ItemIsEnabled);
            QVERIFY(header->isExpanded());
            const QFont font = header->font(0);
            QCOMPARE(font.pointSize(), 12);
            QVERIFY(font.bold());
            QCOMPARE(font.capitalization(), QFont::AllUppercase);
            QCOMPARE(header->foreground(0).color(), QColor("#758192"));
        }
        QTreeWidgetItem *places = view.topLevelItem(1);
        QCOMPARE(childTexts(places), QStringList({"Desktop", "Home", "Documents"}));
        // The paths depend on the platform and user, so they are asked for rather than written
        // out.
        QCOMPARE(childTexts(places, Qt::UserRole),
                 QStringList({QStandardPaths::writableLocation(QStandardPaths::DesktopLocation),
                              QStandardPaths::writableLocation(QStandardPaths::HomeLocation),
                              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)}));
        QCOMPARE(places->child(0)->flags(), Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        QCOMPARE(view.sizeHint(), QSize(-1, -1));
    }

    void rootVolumeUnderTheLayersLabel()
    {
        moxFinderSideView view;
        QTreeWidgetItem *drives = view.topLevelItem(0);
        const int root = childTexts(drives, Qt::UserRole).indexOf("/");
        QVERIFY(root >= 0);
        QString name;
        // With a volume named Data the label is "Data (/)"; without a name it is "(/)", with no
        // leading space.
        const QString expected = moxVolumeName("/", &name) ? name + " (/)" : "(/)";
        QCOMPARE(drives->child(root)->text(0), expected);
        QCOMPARE(view.driveLabel("/"), expected);
        for (const QString &volume : childTexts(drives, Qt::UserRole))
            QVERIFY2(QFileInfo(volume).isDir(), qPrintable(volume));
    }

    void driveLabelWithoutVolume()
    {
        moxFinderSideView view;
        // The preset text shows that a failed lookup leaves the output alone.
        QString name = "unchanged";
        QVERIFY(!moxVolumeName("/no/such/volume", &name));
        QCOMPARE(name, QString("unchanged"));
        QCOMPARE(view.driveLabel("/no/such/volume"), QString("(/no/such/volume)"));
    }

    void dropWithoutURLIsIgnored()
    {
        droppableSideView view;
        QMimeData data;
        data.setText("a.b");
        QDropEvent drop(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // The event starts out accepted, so the refusal checked below must come from dropEvent.
        drop.accept();
        view.dropEvent(&drop);
        QVERIFY(!drop.isAccepted());
        QCOMPARE(storedBookmarks(), QStringList());
    }

    void bookmarkWithADotShowsItsBaseName()
    {
        moxFinderSideView view;
        view.addBookmark(path("a.b"));
        QTreeWidgetItem *bookmarks = view.topLevelItem(2);
        // The label drops what follows the dot, while the stored path keeps it.
        QCOMPARE(childTexts(bookmarks), QStringList{"a"});
        QCOMPARE(childTexts(bookmarks, Qt::UserRole), QStringList{path("a.b")});
    }

    void addingAgainMovesToTheEnd()
    {
        moxFinderSideView view;
        view.addBookmark(path("a.b"));
        view.addBookmark(path("other"));
        // Already present, so the entry is moved: adding a.b, other, a.b ends as other, a.b in
        // both the settings and the tree.
        view.addBookmark(path("a.b"));
        QCOMPARE(storedBookmarks(), QStringList({path("other"), path("a.b")}));
        QCOMPARE(childTexts(view.topLevelItem(2)), QStringList({"other", "a"}));
    }

    void storedPathsStayAsGiven()
    {
        const QString previous = QDir::currentPath();
        // The relative "other" below names the test directory only from within the temporary one.
        QVERIFY(QDir::setCurrent(dir->path()));
        moxFinderSideView view;
        view.addBookmark(path("a.b") + "/");
        view.addBookmark("other");
        // Restored before the comparisons, so that a failing one cannot leave later tests in a
        // directory that gets removed.
        QDir::setCurrent(previous);
        QCOMPARE(storedBookmarks(), QStringList({path("a.b") + "/", "other"}));
        QTreeWidgetItem *bookmarks = view.topLevelItem(2);
        // The settings keep the trailing slash and the relative name, but the items hold absolute
        // paths without the slash. setPath can thus find them although the current directory has
        // changed back.
        QCOMPARE(childTexts(bookmarks, Qt::UserRole), QStringList({path("a.b"), path("other")}));

        view.setPath(path("other"));
        // One of the two is selected each time, so the selection moves instead of growing.
        QVERIFY(!bookmarks->child(0)->isSelected());
        QVERIFY(bookmarks->child(1)->isSelected());
        view.setPath(path("a.b"));
        QVERIFY(bookmarks->child(0)->isSelected());
        QVERIFY(!bookmarks->child(1)->isSelected());
    }

    void onlyDirectoriesBecomeBookmarks()
    {
        moxFinderSideView view;
        // A plain file, a path that does not exist and an empty path each add nothing to the
        // settings or the tree.
        view.addBookmark(path("file.txt"));
        view.addBookmark(path("missing"));
        view.addBookmark(QString());
        QCOMPARE(storedBookmarks(), QStringList());
        QCOMPARE(view.topLevelItem(2)->childCount(), 0);
    }

    void clicksReportPaths()
    {
        moxFinderSideView view;
        view.addBookmark(path("a.b"));
        // Tall enough to bring the bookmark row into view, since the clicks go to the centre of
        // each row's rectangle in the viewport.
        view.resize(240, 600);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy changed(&view, &moxFinderSideView::changed);
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier,
                              view.visualItemRect(view.topLevelItem(i)).center());
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier,
                          view.visualItemRect(view.topLevelItem(2)->child(0)).center());
        QCOMPARE(changed.count(), 4);
        // A header has no path of its own and reports an empty one; only the fourth click carries
        // a path.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(changed.at(i).at(0).toString(), QString());
        QCOMPARE(changed.at(3).at(0).toString(), path("a.b"));
    }

    void clearingKeepsTheHeader()
    {
        moxFinderSideView view;
        view.addBookmark(path("a.b"));
        view.clearBookmarks();
        // The key itself is gone, not merely set to an empty list.
        QVERIFY(!QSettings().contains("moxFinderBookmarks"));
        QCOMPARE(view.topLevelItemCount(), 3);
        QCOMPARE(view.topLevelItem(2)->text(0), QString("Bookmarks"));
        QCOMPARE(view.topLevelItem(2)->childCount(), 0);
    }

    void drops_data()
    {
        // The rows hold relative names: QtTest calls this function before init, when dir is still
        // null, so path() cannot be used here. enterAccepted is expected of both the enter and the
        // move event.
        QTest::addColumn<QStringList>("dragged");
        QTest::addColumn<bool>("enterAccepted");
        QTest::addColumn<QStringList>("bookmarks");
        QTest::newRow("directory") << QStringList{"a.b"} << true << QStringList{"a.b"};
        QTest::newRow("file") << QStringList{"file.txt"} << false << QStringList();
        // A directory in second place does not help: with a file before it the drag is refused and
        // nothing is stored.
        QTest::newRow("directory after a file") << QStringList({"file.txt", "a.b"}) << false << QStringList();
        QTest::newRow("remote URL") << QStringList{"https://example.org/a"} << false << QStringList();
    }

    void drops()
    {
        QFETCH(QStringList, dragged);
        QFETCH(bool, enterAccepted);
        QFETCH(QStringList, bookmarks);
        QStringList paths;
        // init has run by now, so the names can be made absolute. Remote URLs pass through
        // unchanged.
        for (const QString &entry : dragged)
            paths << (entry.startsWith("http") ? entry : path(entry));
        QStringList expected;
        for (const QString &entry : bookmarks)
            expected << path(entry);

        droppableSideView view;
        // The events only point to the data, so it is owned here and outlives them.
        const QScopedPointer<QMimeData> data(urlsOf(paths));
        const QPoint at(20, 20);
        QDragEnterEvent enter(at, Qt::CopyAction, data.data(), Qt::LeftButton, Qt::NoModifier);
        // Each event starts out ignored, so an accepted one was accepted by the handler.
        enter.ignore();
        view.dragEnterEvent(&enter);
        QCOMPARE(enter.isAccepted(), enterAccepted);
        QDragMoveEvent move(at, Qt::CopyAction, data.data(), Qt::LeftButton, Qt::NoModifier);
        move.ignore();
        view.dragMoveEvent(&move);
        QCOMPARE(move.isAccepted(), enterAccepted);

        QDropEvent drop(at, Qt::CopyAction, data.data(), Qt::LeftButton, Qt::NoModifier);
        drop.ignore();
        // Sent even where the enter was refused, so dropEvent has to sort out anything but
        // directories by itself.
        view.dropEvent(&drop);
        // Accepted whenever it carried a URL, bookmark or not.
        QVERIFY(drop.isAccepted());
        // In the file row, for example, the drop is accepted and yet nothing is stored.
        QCOMPARE(storedBookmarks(), expected);
        QCOMPARE(childTexts(view.topLevelItem(2), Qt::UserRole), expected);
    }

    void headerFontFromTheStyleSheet()
    {
        moxFinderSideView view;
        QCOMPARE(view.headerFontSize(), 12);
        const QString sheet = moxReadFile(":moxGui/moxFinder.qss");
        // An empty sheet is caught here instead of showing up as a wrong size below.
        QVERIFY(!sheet.isEmpty());
        view.setStyleSheet(sheet);
        // Applies the sheet at once, without showing the view; the size goes from the default 12
        // to 11 and the existing headers follow.
        view.ensurePolished();
        QCOMPARE(view.headerFontSize(), 11);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(view.topLevelItem(i)->font(0).pointSize(), 11);
    }
};

QTEST_MAIN(tst_moxFinderSideView)
#include "tst_moxFinderSideView.moc"
