/*
 * Checks the line model twice over: first alone, as an editable, sortable flat list with its
 * change signals and persistent indexes, then as a destination attached to the logger. In the
 * second part a line logged on the model's thread is in the model as soon as the statement ends,
 * while lines from workers wait for that thread to deliver them. The logger outlives every model
 * here, so tests detach a model or rely on its destruction to remove it.
 */
#include <moxLog/moxLog>
#include <moxLog/moxLogModel>

#include <QPointer>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>
#include <new>

namespace {

// Reads the rows through the public index and data calls with the default role, so it sees what a
// view would see.
QStringList linesOf(const moxLogModel &model)
{
    QStringList lines;
    for (int row = 0; row < model.rowCount(); ++row)
        lines << model.data(model.index(row)).toString();
    return lines;
}

void fill(moxLogModel &model, const QStringList &lines)
{
    for (const QString &line : lines)
        model.append(line);
}

} // namespace

class tst_moxLogModel : public QObject
{
    Q_OBJECT

private slots:
    void appendInsertsTheLastRow()
    {
        moxLogModel model;
        fill(model, {"a", "b", "c"});
        QSignalSpy aboutToInsert(&model, &QAbstractItemModel::rowsAboutToBeInserted);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        model.append(QStringLiteral("d"));
        QCOMPARE(aboutToInsert.count(), 1);
        QCOMPARE(inserted.count(), 1);
        // Arguments 1 and 2 of the signal are the first and last new row. Three rows were there
        // before, so both are 3.
        QCOMPARE(inserted.at(0).at(1).toInt(), 3);
        QCOMPARE(inserted.at(0).at(2).toInt(), 3);
        QCOMPARE(linesOf(model), QStringList({"a", "b", "c", "d"}));
        // A row has no children. Returning the full count for a valid parent would make the list
        // look like a tree.
        QCOMPARE(model.rowCount(model.index(0)), 0);
    }

    void dataAndSetData()
    {
        moxLogModel model;
        fill(model, {"a", "b"});
        QCOMPARE(model.data(model.index(1), Qt::EditRole).toString(), QStringLiteral("b"));
        QVERIFY(!model.data(model.index(1), Qt::ToolTipRole).isValid());
        // With two rows, row 2 is just past the end; asking for its data gives an invalid value.
        QVERIFY(!model.data(model.index(2)).isValid());

        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // The number is stored as its text, so reading it back gives "42".
        QVERIFY(model.setData(model.index(0), 42));
        QCOMPARE(model.data(model.index(0)).toString(), QStringLiteral("42"));
        QCOMPARE(changed.count(), 1);
        QVERIFY(!model.setData(model.index(0), QStringLiteral("x"), Qt::ToolTipRole));
        QVERIFY(!model.setData(QModelIndex(), QStringLiteral("x")));
        // Neither refused edit may announce a change, so the count stays at 1.
        QCOMPARE(changed.count(), 1);
    }

    void flagsAndDropActions()
    {
        moxLogModel model;
        fill(model, {"a"});
        const Qt::ItemFlags valid = model.flags(model.index(0));
        QVERIFY(valid & Qt::ItemIsEditable);
        QVERIFY(valid & Qt::ItemIsDragEnabled);
        QVERIFY(valid & Qt::ItemIsDropEnabled);
        QVERIFY(valid & Qt::ItemIsEnabled);
        const Qt::ItemFlags invalid = model.flags(QModelIndex());
        // The invalid index stands for the space outside the rows; accepting drops there is what
        // lets a view drop between rows or below the last one.
        QCOMPARE(invalid, Qt::ItemFlags(Qt::ItemIsDropEnabled));
        QVERIFY(model.supportedDropActions() & Qt::MoveAction);
        QVERIFY(model.supportedDropActions() & Qt::CopyAction);
    }

    void insertRows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("front") << 0 << 2 << true << QStringList({"", "", "a", "b", "c"});
        QTest::newRow("middle") << 1 << 1 << true << QStringList({"a", "", "b", "c"});
        // Row 3 equals the row count and means appending; row 4 is the first one refused.
        QTest::newRow("end") << 3 << 1 << true << QStringList({"a", "b", "c", ""});
        QTest::newRow("past the end") << 4 << 1 << false << QStringList({"a", "b", "c"});
        QTest::newRow("negative row") << -1 << 1 << false << QStringList({"a", "b", "c"});
        // A count of zero is refused rather than accepted as a change of nothing.
        QTest::newRow("no rows") << 0 << 0 << false << QStringList({"a", "b", "c"});
    }

    void insertRows()
    {
        QFETCH(int, row);
        QFETCH(int, count);
        QFETCH(bool, accepted);
        QFETCH(QStringList, lines);
        moxLogModel model;
        fill(model, {"a", "b", "c"});
        QCOMPARE(model.insertRows(row, count), accepted);
        QCOMPARE(linesOf(model), lines);
    }

    void removeRows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("first two") << 0 << 2 << true << QStringList({"c"});
        QTest::newRow("last") << 2 << 1 << true << QStringList({"a", "b"});
        QTest::newRow("all") << 0 << 3 << true << QStringList();
        // 2 + 2 = 4 is more than the 3 rows. The request is refused as a whole, not cut down to
        // the one row that exists.
        QTest::newRow("two from the last") << 2 << 2 << false << QStringList({"a", "b", "c"});
        QTest::newRow("negative row") << -1 << 1 << false << QStringList({"a", "b", "c"});
        QTest::newRow("no rows") << 1 << 0 << false << QStringList({"a", "b", "c"});
        // Adding 1 to this count overflows an int, so a range check of the form row + count <=
        // size would not be reliable. Comparing count with size - row stays in range.
        QTest::newRow("huge count") << 1 << 2147483647 << false << QStringList({"a", "b", "c"});
    }

    void removeRows()
    {
        QFETCH(int, row);
        QFETCH(int, count);
        QFETCH(bool, accepted);
        QFETCH(QStringList, lines);
        moxLogModel model;
        fill(model, {"a", "b", "c"});
        QCOMPARE(model.removeRows(row, count), accepted);
        QCOMPARE(linesOf(model), lines);
    }

    void sortMovesPersistentIndexes_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("lines");
        // The order is case-sensitive by character code: "B" is 66 and "a" is 97, so the capital
        // comes first.
        QTest::newRow("ascending") << int(Qt::AscendingOrder) << QStringList({"B", "a", "b", "c"});
        QTest::newRow("descending") << int(Qt::DescendingOrder) << QStringList({"c", "b", "a", "B"});
    }

    void sortMovesPersistentIndexes()
    {
        QFETCH(int, order);
        QFETCH(QStringList, lines);
        moxLogModel model;
        fill(model, {"c", "a", "B", "b"});
        // Taken before the sort, so they have to be moved along with their lines. Ascending, "c"
        // goes from row 0 to 3 and "B" from 2 to 0; descending, "c" stays at 0 and "B" goes to 3.
        const QPersistentModelIndex c(model.index(0));
        const QPersistentModelIndex upperB(model.index(2));
        QSignalSpy aboutToChange(&model, &QAbstractItemModel::layoutAboutToBeChanged);
        QSignalSpy changed(&model, &QAbstractItemModel::layoutChanged);
        model.sort(3, Qt::SortOrder(order)); // the column is ignored
        QCOMPARE(linesOf(model), lines);
        QCOMPARE(aboutToChange.count(), 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(c.data().toString(), QStringLiteral("c"));
        QCOMPARE(upperB.data().toString(), QStringLiteral("B"));
    }

    void attachedModelReceivesLines()
    {
        moxLogModel model;
        moxLogger::instance()->attachModel(&model);
        moxLogger::instance()->attachModel(&model); // attached once only
        moxWarn() << "first";
        moxDebug() << "below the level";
        // One row shows two things: the second attach added no second delivery, and the debug line
        // was dropped because the level is still the default Info.
        QCOMPARE(model.rowCount(), 1);
        QVERIFY(model.data(model.index(0)).toString().startsWith(QStringLiteral("WARN  - ")));
        QVERIFY(model.data(model.index(0)).toString().endsWith(QStringLiteral(" - first ")));

        moxLogger::instance()->detachModel(&model);
        moxWarn() << "after detach";
        QCOMPARE(model.rowCount(), 1);
        moxLogger::instance()->detachModel(&model); // not attached: nothing
        // Attaching null has to return without harm; coming back from the call is the whole check.
        moxLogger::instance()->attachModel(nullptr);
    }

    void linesFromWorkersArriveOnTheModelThreadInOrder()
    {
        moxLogModel model;
        QList<QThread *> threads;
        connect(&model, &QAbstractItemModel::rowsInserted, this,
                [&threads]() { threads << QThread::currentThread(); });
        moxLogger::instance()->attachModel(&model);
        QThread *worker = QThread::create([]() {
            for (int i = 0; i < 50; ++i)
                moxInfo() << "worker" << i;
        });
        worker->start();
        // The wait does not run this thread's event loop, so all 50 lines are still queued
        // afterwards.
        QVERIFY(worker->wait(10000));
        delete worker;
        moxInfo() << "gui"; // delivers the waiting worker lines first
        // 50 worker lines plus "gui". The worker's come first although no events were processed
        // explicitly.
        QCOMPARE(model.rowCount(), 51);
        for (int i = 0; i < 50; ++i)
            QVERIFY(linesOf(model).at(i).endsWith(QStringLiteral(" - worker %1 ").arg(i)));
        QVERIFY(linesOf(model).last().endsWith(QStringLiteral(" - gui ")));
        for (QThread *thread : qAsConst(threads))
            QCOMPARE(thread, QThread::currentThread());
        moxLogger::instance()->detachModel(&model);
    }

    void queuedLinesToDeletedModelDropped()
    {
        auto *model = new moxLogModel;
        moxLogger::instance()->attachModel(model);
        QThread *worker = QThread::create([]() { moxWarn() << "late"; });
        worker->start();
        QVERIFY(worker->wait(10000));
        delete worker;
        QCOMPARE(model->rowCount(), 0); // queued, not delivered yet
        // Created after the late line was logged, so it was never a target of that line. Its
        // single row at the end is "after", which shows that logging still works once the other
        // model is gone.
        moxLogModel witness;
        moxLogger::instance()->attachModel(&witness);
        moxLogger::instance()->detachModel(model);
        delete model;
        QCoreApplication::processEvents(); // the queued delivery finds no model
        moxWarn() << "after";
        QCOMPARE(witness.rowCount(), 1);
        moxLogger::instance()->detachModel(&witness);
    }

    // A model destroyed while attached leaves the logger: workers logging meanwhile post nothing to
    // it, and a model made later at the same address is attached as a new one.
    void modelDestroyedWhileAttachedIsDetached()
    {
        QSemaphore started;
        std::atomic<bool> stop{false};
        QList<QThread *> workers;
        for (int w = 0; w < 3; ++w) {
            workers << QThread::create([&]() {
                for (int i = 0; !stop.load(); ++i) {
                    moxWarn() << "busy" << i;
                    // Each worker releases once, after its 51st line. Taking three permits below
                    // therefore waits until all three are busy logging.
                    if (i == 50)
                        started.release();
                }
            });
        }
        auto *model = new moxLogModel;
        moxLogger::instance()->attachModel(model);
        for (QThread *worker : qAsConst(workers))
            worker->start();
        started.acquire(3);
        // Delivers part of the backlog, so the model has been in real use when it is deleted,
        // while the workers keep adding lines.
        QCoreApplication::processEvents();
        delete model;
        stop.store(true);
        for (QThread *worker : qAsConst(workers)) {
            // The lambdas use started and stop by reference, so every worker has to end before
            // these locals go away.
            QVERIFY(worker->wait(10000));
            delete worker;
        }
        QCoreApplication::processEvents();

        // The same storage for both models forces the same address. If the first were still
        // registered under its pointer, attaching the second would be taken for a repeat and it
        // would get no lines.
        alignas(moxLogModel) unsigned char storage[sizeof(moxLogModel)];
        auto *first = new (storage) moxLogModel;
        moxLogger::instance()->attachModel(first);
        first->~moxLogModel();
        auto *second = new (storage) moxLogModel;
        moxLogger::instance()->attachModel(second);
        moxWarn() << "reaches the new model";
        // Read before the model is destroyed and compared afterwards, since a failing comparison
        // returns at once and would skip the detach and the destructor call.
        const int rows = second->rowCount();
        moxLogger::instance()->detachModel(second);
        second->~moxLogModel();
        QCOMPARE(rows, 1);
    }
};

// The model needs no widgets, so a core application is enough; it still supplies the event
// processing that queued lines depend on.
QTEST_GUILESS_MAIN(tst_moxLogModel)
#include "tst_moxLogModel.moc"
