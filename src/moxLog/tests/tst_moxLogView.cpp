/*
 * Tests the log view as a user meets it: level buttons build a filter pattern, the tree chooses
 * between the live log and a log file, and the list shows the chosen model through a filtering
 * proxy. A line travels from the logger into the view's own model and is then shown or hidden by
 * the proxy, so hidden lines are kept. The helpers find the child widgets by type and read the
 * list through its proxy. The application names are set before any view exists, because the path
 * of the log file follows from them.
 */
#include <moxLog/moxLog>
#include <moxLog/moxLogModel>
#include <moxLog/moxLogPath>
#include <moxLog/moxLogView>
#include <moxLog/moxLogViewBar>
#include <moxLog/moxLogViewList>
#include <moxLog/moxLogViewTree>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QTreeWidgetItem>

namespace {

QStringList qtMessages;
void recordQtMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    qtMessages << message;
}

// Finds a button by its exact label; the result is null if no button carries it.
QPushButton *levelButton(moxLogView &view, const QString &text)
{
    for (QPushButton *button : view.findChildren<QPushButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

QSortFilterProxyModel *proxyOf(moxLogView &view)
{
    // The list's model is the proxy. The model that holds the lines is one step further, at
    // sourceModel().
    return qobject_cast<QSortFilterProxyModel *>(view.findChild<moxLogViewList *>()->model());
}

// The lines the list shows, without their date part: "WARN  - ... - text " becomes "WARN  text ".
QStringList shownLines(moxLogView &view)
{
    QAbstractItemModel *model = view.findChild<moxLogViewList *>()->model();
    QStringList lines;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString line = model->index(row, 0).data().toString();
        // For "WARN  - Mon Dec 21 10:00:01 2026 - careful " the first six characters give "WARN  "
        // and the text after the last separator gives "careful ". The last separator is used, so a
        // message with " - " inside it would lose its beginning. A line without a separator is
        // returned whole.
        const int last = line.lastIndexOf(QStringLiteral(" - "));
        lines << (last < 0 ? line : line.left(6) + line.mid(last + 3));
    }
    return lines;
}

QTreeWidgetItem *treeItem(moxLogView &view, const QString &text)
{
    const QList<QTreeWidgetItem *> items =
        view.findChild<moxLogViewTree *>()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    // Searches all depths of the tree, since the file entries are children of a top-level item.
    return items.isEmpty() ? nullptr : items.first();
}

void clickItem(moxLogView &view, QTreeWidgetItem *item)
{
    moxLogViewTree *tree = view.findChild<moxLogViewTree *>();
    // Emits the signal directly instead of simulating the mouse, so the view need not be shown or
    // laid out.
    emit tree->itemClicked(item, 0);
}

void writeFile(const QString &path, const QByteArray &content)
{
    // The directory may not exist yet, and opening a file does not create it. An existing file is
    // replaced, not extended.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

class tst_moxLogView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("orvane"));
        QCoreApplication::setApplicationName(QStringLiteral("Kelvara"));
    }

    // At the default Info level trace and debug lines would be dropped before reaching any view,
    // and the filter tests could not see them.
    void init() { moxLogger::instance()->setLevel(moxLog::Trace); }

    void cleanup()
    {
        // Puts back the level the logger starts with, since it is shared by the whole process.
        moxLogger::instance()->setLevel(moxLog::Info);
        qInstallMessageHandler(nullptr);
    }

    void buildsBarTreeAndList()
    {
        moxLogView view;
        moxLogViewBar *bar = view.findChild<moxLogViewBar *>();
        QVERIFY(bar);
        const QList<QPushButton *> buttons = bar->findChildren<QPushButton *>();
        QStringList texts;
        for (QPushButton *button : buttons) {
            texts << button->text();
            QVERIFY(button->isCheckable());
            // Every level starts checked, which goes with the empty filter pattern checked further
            // down: nothing is hidden.
            QVERIFY(button->isChecked());
        }
        QCOMPARE(texts, QStringList({"Trace", "Debug", "Info", "Warn", "Error", "Fatal"}));

        moxLogViewTree *tree = view.findChild<moxLogViewTree *>();
        QVERIFY(tree->isHeaderHidden());
        QCOMPARE(tree->maximumWidth(), 200);
        QCOMPARE(tree->frameShape(), QFrame::HLine);
        QCOMPARE(tree->topLevelItemCount(), 2);
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Runtime log"));
        QCOMPARE(tree->topLevelItem(1)->text(0), QStringLiteral("File log"));
        QCOMPARE(tree->topLevelItem(1)->childCount(), 1);
        QCOMPARE(tree->topLevelItem(1)->child(0)->text(0), moxLogPath(QCoreApplication::instance()));

        moxLogViewList *list = view.findChild<moxLogViewList *>();
        QVERIFY(list->alternatingRowColors());
        QCOMPARE(list->frameShape(), QFrame::NoFrame);
        QVERIFY(proxyOf(view));
        QVERIFY(qobject_cast<moxLogModel *>(proxyOf(view)->sourceModel()));
        QVERIFY(proxyOf(view)->filterRegExp().isEmpty());
        QCOMPARE(moxLogger::instance()->level(), moxLog::Trace); // the view leaves the level alone
    }

    void patternFollowsTheOrderOfUnchecking_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("pattern");
        // The words stand in the order of the clicks, not in that of the buttons. The lookahead
        // rejects a line that starts with either word and lets all others through.
        QTest::newRow("debug then trace") << QStringList({"Debug", "Trace"}) << "^(?!DEBUG|TRACE).*";
        QTest::newRow("trace then debug") << QStringList({"Trace", "Debug"}) << "^(?!TRACE|DEBUG).*";
        QTest::newRow("info") << QStringList({"Info"}) << "^(?!INFO).*";
        QTest::newRow("info off and on") << QStringList({"Info", "Info"}) << "";
        // The buttons are checked again in another order than they were unchecked, so each must
        // remove its own word and not simply the last one. With no word left, the pattern is empty
        // rather than a lookahead with nothing in it.
        QTest::newRow("all off and on") << QStringList({"Trace", "Debug", "Info", "Warn", "Error", "Fatal",
                                                        "Fatal", "Trace", "Info", "Debug", "Error", "Warn"})
                                        << "";
        // After two clicks the pattern is "^(?!ERROR|FATAL).*"; checking Error again takes out its
        // word and the bar.
        QTest::newRow("error, fatal, error on") << QStringList({"Error", "Fatal", "Error"}) << "^(?!FATAL).*";
    }

    void patternFollowsTheOrderOfUnchecking()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QString, pattern);
        moxLogView view;
        for (const QString &text : clicks)
            levelButton(view, text)->click();
        const QRegExp expression = proxyOf(view)->filterRegExp();
        QCOMPARE(expression.pattern(), pattern);
        if (!pattern.isEmpty()) {
            QCOMPARE(expression.patternSyntax(), QRegExp::RegExp2);
            QCOMPARE(expression.caseSensitivity(), Qt::CaseSensitive);
        }
    }

    void filtersLiveLinesByLevel()
    {
        moxLogView view;
        view.resize(600, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        levelButton(view, QStringLiteral("Debug"))->click();
        levelButton(view, QStringLiteral("Warn"))->click();
        moxTrace() << "t";
        moxDebug() << "d";
        moxInfo() << "i";
        moxWarn() << "w";
        moxError() << "e";
        moxFatal() << "f";
        // Six lines were logged and two levels are off, so four remain, in the order of logging.
        QCOMPARE(shownLines(view), QStringList({"TRACE t ", "INFO  i ", "ERROR e ", "FATAL f "}));

        // Lines logged while hidden show once their level is checked again.
        levelButton(view, QStringLiteral("Warn"))->click();
        QCOMPARE(shownLines(view), QStringList({"TRACE t ", "INFO  i ", "WARN  w ", "ERROR e ", "FATAL f "}));
        levelButton(view, QStringLiteral("Debug"))->click();
        QCOMPARE(shownLines(view).size(), 6);

        // A line naming a level word elsewhere than at its start is not hidden by it.
        levelButton(view, QStringLiteral("Info"))->click();
        moxError() << "INFO inside";
        // The pattern is anchored at the start of the line, so the word INFO within an error
        // message does not hide it.
        QCOMPARE(shownLines(view).last(), QStringLiteral("ERROR INFO inside "));
        QVERIFY(!shownLines(view).contains(QStringLiteral("INFO  i ")));
    }

    void linesFromAnotherThreadReachTheView()
    {
        moxLogView view;
        levelButton(view, QStringLiteral("Info"))->click();
        QThread *worker = QThread::create([]() {
            moxInfo() << "hidden";
            moxWarn() << "from worker";
        });
        worker->start();
        QVERIFY(worker->wait(10000));
        delete worker;
        // Retries while events are processed, as the worker's lines are only queued at this point.
        // The info line arrives too but is filtered out.
        QTRY_COMPARE(shownLines(view), QStringList({"WARN  from worker "}));
    }

    void fileSourceIsReadOnEverySelection()
    {
        const QString path = moxLogPath(QCoreApplication::instance());
        QVERIFY(path.startsWith(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)));
        writeFile(path, "INFO  - Mon Dec 21 10:00:00 2026 - started \n"
                        "WARN  - Mon Dec 21 10:00:01 2026 - careful \n");
        moxLogView view;
        levelButton(view, QStringLiteral("Info"))->click();

        clickItem(view, treeItem(view, QStringLiteral("File log"))); // changes nothing
        QVERIFY(qobject_cast<moxLogModel *>(proxyOf(view)->sourceModel()));

        // The file is read at this click, with the filter chosen before it still in force.
        clickItem(view, treeItem(view, path));
        // The filter stays; the file's final line break yields a last, empty line.
        QCOMPARE(shownLines(view), QStringList({"WARN  careful ", ""}));
        QPointer<QAbstractItemModel> first = proxyOf(view)->sourceModel();

        // Written without a final line break this time, so no empty last line is expected; the
        // info line is hidden by the filter.
        writeFile(path, "ERROR - Mon Dec 21 10:00:02 2026 - grown \nINFO  - x - y ");
        clickItem(view, treeItem(view, path));
        QCOMPARE(shownLines(view), QStringList({"ERROR grown "}));
        QVERIFY(first.isNull()); // the model read before for this path is gone

        // Logged while the file is on display: the live model keeps receiving, and the line is
        // there when the runtime log is chosen again.
        moxWarn() << "live";
        clickItem(view, treeItem(view, QStringLiteral("Runtime log")));
        QCOMPARE(shownLines(view), QStringList({"WARN  live "}));
        QFile::remove(path);
    }

    void missingFileShowsOneEmptyLine()
    {
        qtMessages.clear();
        // Installed before the view is built, so the comparison below also demands that building
        // it prints nothing.
        qInstallMessageHandler(recordQtMessage);
        moxLogView view;
        const QString path = QStringLiteral("/nonexistent/kelvara/missing.log");
        view.findChild<moxLogViewList *>()->setFile(path);
        qInstallMessageHandler(nullptr);
        // No content is treated like empty content, which splits into one empty line.
        QCOMPARE(shownLines(view), QStringList({""}));
        QCOMPARE(qtMessages, QStringList({QStringLiteral("Unable to read file \"%1\"").arg(path)}));
    }

    void destroyedViewNoLongerReceivesLines()
    {
        auto *view = new moxLogView;
        QPointer<QAbstractItemModel> model = proxyOf(*view)->sourceModel();
        moxWarn() << "seen";
        QCOMPARE(model->rowCount(), 1);
        // This line is waiting for the view's model when the view is deleted.
        QThread *worker = QThread::create([]() { moxWarn() << "queued before the view goes"; });
        worker->start();
        QVERIFY(worker->wait(10000));
        delete worker;
        delete view;
        // The live model goes together with its view.
        QVERIFY(model.isNull());
        moxWarn() << "after the view";
        // Gives the queued line its chance to be delivered. The model is gone, so the test passes
        // by getting through this call.
        QCoreApplication::processEvents();
    }

    void twoViewsEachReceiveEveryLine()
    {
        moxLogView one;
        moxLogView two;
        moxError() << "both";
        QCOMPARE(shownLines(one), QStringList({"ERROR both "}));
        // Each view has a model of its own attached to the logger, so neither takes lines away
        // from the other, and neither shows one twice.
        QCOMPARE(shownLines(two), QStringList({"ERROR both "}));
    }
};

QTEST_MAIN(tst_moxLogView)
#include "tst_moxLogView.moc"
