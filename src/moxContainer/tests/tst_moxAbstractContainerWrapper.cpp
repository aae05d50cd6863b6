/*
 * Runs the untyped handle moxAbstractContainerWrapper against typed wrappers around a vector of
 * doubles. A test typically puts the vector on the stack, hands a heap-allocated RealWrapper for
 * its address to init(), and then checks that calls on the handle reach that vector. The handle
 * owns the wrapper it is given, while the wrapper only points at the vector, so the vector has to
 * outlive both. QPointer variables watch the wrappers, turning null on deletion, which makes
 * ownership visible to the checks.
 */
#include <moxContainer/moxAbstractContainerWrapper>
#include <moxContainer/moxContainerVectorWrapper>
#include <moxLog/moxLog>

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

typedef moxContainerVectorWrapper<double> RealWrapper;

namespace {

moxContainerVector<double> reals(std::initializer_list<double> items)
{
    moxContainerVector<double> v;
    for (double x : items)
        v.append(x);
    return v;
}

} // namespace

// The untyped handle: neutral results while empty, forwarding once it holds a typed wrapper.
class tst_moxAbstractContainerWrapper : public QObject
{
    Q_OBJECT

private slots:
    void emptyHandleGivesNeutralResults();
    void emptyHandleChangesNothing();
    void handleForwardsToHeldWrapper();
    void handleForwardsChanges();
    void handleDeletesHeldWrapper();
    void typedWrapperIsDestroyedOnce();
    void copyHoldsItsOwnClone();
    // Qt Test pairs a slot ending in _data with the slot of the same base name and runs that slot
    // once per row, so the two names have to change together.
    void assignment_data();
    void assignment();
    void assignmentFromOwnHeldWrapper();
    void assignmentCopiesDataPartWithoutSlicing();
    void equality();
    void typedAccess();
    void handleOverHandle();
    void initRefusesCycles();
    void resetDropsHeldWrapper();
    void nameAndReferenceCount();
    void travelsInVariant();
    void copyInVariantOutlivesTheParent();
};

// A void handle counts -1, whereas a held wrapper around an empty vector counts 0. isEmpty() is
// true in both cases, so only isReset() or the count tells them apart.
void tst_moxAbstractContainerWrapper::emptyHandleGivesNeutralResults()
{
    moxAbstractContainerWrapper handle;
    QVERIFY(handle.isReset());
    QVERIFY(!handle.container());
    // QCOMPARE needs both sides to have the same type, hence the LL suffix that matches the long
    // long result.
    QCOMPARE(handle.count(), -1LL);
    QVERIFY(handle.isEmpty());
    QCOMPARE(handle.type(), 0);
    QCOMPARE(handle.identifier(), QStringLiteral("moxAbstractContainerWrapper"));
    QCOMPARE(handle.description(),
             QStringLiteral("moxAbstractContainerWrapper is void! It might not be what you expect."));
    QVERIFY(!handle.contains(1.0));
    QCOMPARE(handle.indexOf(1.0, 0), -1LL);
    QVERIFY(!handle.at(0).isValid());
    QVERIFY(!handle.clone());
    QVERIFY(!handle.voidClone());
    QVERIFY(!handle.vector<double>());
}

void tst_moxAbstractContainerWrapper::emptyHandleChangesNothing()
{
    moxAbstractContainerWrapper handle;
    handle.clear();
    handle.append(1.0);
    handle.prepend(2.0);
    handle.remove(1.0);
    handle.insert(3.0, 0);
    handle.replace(4.0, 0);
    handle.resize(5);
    moxContainerVector<double> v = reals({1, 2});
    // With no typed wrapper inside, there is nothing that could take the pointer. The handle stays
    // void, and the two items of v show that the earlier edits did not reach it either.
    handle.setVector<double>(&v);
    QVERIFY(handle.isReset());
    QCOMPARE(handle.count(), -1LL);
    QVERIFY(!handle.vector<double>());
    QCOMPARE(v.count(), 2LL);
}

void tst_moxAbstractContainerWrapper::handleForwardsToHeldWrapper()
{
    moxContainerVector<double> v = reals({1.5, 2.5, 3.5});
    moxAbstractContainerWrapper handle;
    handle.init(new RealWrapper(&v));

    QVERIFY(!handle.isReset());
    QCOMPARE(handle.type(), 1);
    QCOMPARE(handle.count(), 3LL);
    QVERIFY(!handle.isEmpty());
    QCOMPARE(handle.at(1), QVariant(2.5));
    // Index 3 is one past the last of three items and yields an invalid QVariant instead of
    // reading beyond the vector.
    QVERIFY(!handle.at(3).isValid());
    QVERIFY(handle.contains(3.5));
    QCOMPARE(handle.indexOf(3.5, 0), 2LL);
    QCOMPARE(handle.identifier(), QStringLiteral("moxContainerVectorWrapper<d>"));
    QCOMPARE(handle.description(), QStringLiteral("[  ]"));

    // The caller owns what clone() returns, hence the unique_ptr. The clone is a new wrapper
    // object but points at the same v, so changes through either one would show in both.
    std::unique_ptr<moxAbstractContainerWrapper> clone(handle.clone());
    QVERIFY(clone);
    QVERIFY(clone.get() != handle.container());
    QCOMPARE(clone->vector<double>(), &v);

    // voidClone() keeps the item type and drops the data: the identifier is the same, but the
    // count is 0 and the vector is not v. A count of 0 rather than -1 shows that the result is a
    // typed wrapper and not a void handle.
    std::unique_ptr<moxAbstractContainerWrapper> empty(handle.voidClone());
    QVERIFY(empty);
    QCOMPARE(empty->identifier(), QStringLiteral("moxContainerVectorWrapper<d>"));
    QCOMPARE(empty->count(), 0LL);
    QVERIFY(empty->vector<double>() != &v);
}

void tst_moxAbstractContainerWrapper::handleForwardsChanges()
{
    moxContainerVector<double> v = reals({1, 2, 3});
    moxAbstractContainerWrapper handle;
    handle.init(new RealWrapper(&v));

    // The wrapper interface takes the value first and the index second, the opposite of
    // moxContainerVector::insert() and replace(). Swapped arguments would still compile, because
    // the numbers convert into each other.
    handle.append(4.0);
    handle.prepend(0.0);
    QCOMPARE(v, reals({0, 1, 2, 3, 4}));
    // From {0, 1, 2, 3, 4}, inserting 9 at index 2 gives {0, 1, 9, 2, 3, 4}, and replacing index 0
    // by 8 gives {8, 1, 9, 2, 3, 4}.
    handle.insert(9.0, 2);
    handle.replace(8.0, 0);
    QCOMPARE(v, reals({8, 1, 9, 2, 3, 4}));
    // remove() takes a value, not an index: dropping 9 leaves {8, 1, 2, 3, 4}, which resize(3)
    // cuts to {8, 1, 2}.
    handle.remove(9.0);
    handle.resize(3);
    QCOMPARE(v, reals({8, 1, 2}));
    handle.clear();
    QVERIFY(v.isEmpty());
    QVERIFY(handle.isEmpty());
}

void tst_moxAbstractContainerWrapper::handleDeletesHeldWrapper()
{
    moxContainerVector<double> v = reals({1, 2});
    QPointer<moxAbstractContainerWrapper> held = new RealWrapper(&v);
    {
        // The inner scope ends the life of the handle before the checks below, so its destructor
        // has to delete the held wrapper and leave v as it was.
        moxAbstractContainerWrapper handle;
        handle.init(held);
        QCOMPARE(handle.container(), held.data());
    }
    QVERIFY(held.isNull());
    QCOMPARE(v, reals({1, 2}));
}

void tst_moxAbstractContainerWrapper::typedWrapperIsDestroyedOnce()
{
    moxContainerVector<double> v = reals({1});
    {
        // A typed wrapper returns itself from container(). A destructor that deleted container()
        // without checking for this case would destroy the object a second time.
        RealWrapper onStack(&v);
        QCOMPARE(onStack.container(), static_cast<moxAbstractContainerWrapper *>(&onStack));
    }
    QPointer<moxAbstractContainerWrapper> onHeap = new RealWrapper(&v);
    delete onHeap.data();
    QVERIFY(onHeap.isNull());
    QCOMPARE(v.count(), 1LL);
}

void tst_moxAbstractContainerWrapper::copyHoldsItsOwnClone()
{
    moxContainerVector<double> v = reals({1, 2});
    moxAbstractContainerWrapper handle;
    handle.init(new RealWrapper(&v));

    // Copying clones the held wrapper. If both handles shared one wrapper, each would delete it at
    // the end of the test.
    moxAbstractContainerWrapper copy(handle);
    QVERIFY(!copy.isReset());
    QVERIFY(copy.container() != handle.container());
    QCOMPARE(copy.vector<double>(), &v);
    QCOMPARE(copy.count(), 2LL);

    // A copy of a typed wrapper taken as a handle holds a new typed wrapper.
    RealWrapper typed(&v);
    moxAbstractContainerWrapper fromTyped(static_cast<const moxAbstractContainerWrapper &>(typed));
    // Had the handle taken the address of typed itself, it would end up deleting an object on the
    // stack.
    QVERIFY(fromTyped.container() != &typed);
    QCOMPARE(fromTyped.vector<double>(), &v);

    moxAbstractContainerWrapper empty;
    moxAbstractContainerWrapper emptyCopy(empty);
    QVERIFY(emptyCopy.isReset());
}

void tst_moxAbstractContainerWrapper::assignment_data()
{
    QTest::addColumn<bool>("targetHolds");
    QTest::addColumn<bool>("sourceHolds");
    // The row names read from source to target: "empty to holding" assigns an empty source to a
    // target that holds a wrapper, so targetHolds is true and sourceHolds is false.
    QTest::newRow("empty to holding") << true << false;
    QTest::newRow("holding to empty") << false << true;
    QTest::newRow("holding to holding") << true << true;
    QTest::newRow("empty to empty") << false << false;
}

void tst_moxAbstractContainerWrapper::assignment()
{
    QFETCH(bool, targetHolds);
    QFETCH(bool, sourceHolds);
    moxContainerVector<double> mine = reals({1});
    moxContainerVector<double> theirs = reals({2, 3});

    moxAbstractContainerWrapper target;
    // Stays null in the rows where the target starts empty, so the isNull() check after the
    // assignment only says something when targetHolds is true.
    QPointer<moxAbstractContainerWrapper> former;
    if (targetHolds) {
        former = new RealWrapper(&mine);
        target.init(former);
    }
    moxAbstractContainerWrapper source;
    if (sourceHolds)
        source.init(new RealWrapper(&theirs));

    target = source;
    QVERIFY(former.isNull());
    QCOMPARE(target.isReset(), !sourceHolds);
    QCOMPARE(target.count(), sourceHolds ? 2LL : -1LL);
    if (sourceHolds) {
        QVERIFY(target.container() != source.container());
        QCOMPARE(target.vector<double>(), &theirs);
    }

    // Self-assignment must not delete the held wrapper before cloning it, or a holding target
    // would come out reset.
    target = target;
    QCOMPARE(target.isReset(), !sourceHolds);
    QCOMPARE(mine, reals({1}));
    QCOMPARE(theirs, reals({2, 3}));
}

void tst_moxAbstractContainerWrapper::assignmentFromOwnHeldWrapper()
{
    moxContainerVector<double> v = reals({4, 5});
    moxAbstractContainerWrapper handle;
    handle.init(new RealWrapper(&v));
    QPointer<moxAbstractContainerWrapper> former = handle.container();

    // The right-hand side is the very wrapper that this assignment deletes. The clone therefore
    // has to be made first; the null QPointer shows the old wrapper is gone, and the pointer to v
    // shows the new one was made from it in time.
    handle = *handle.container();
    QVERIFY(former.isNull());
    QVERIFY(!handle.isReset());
    QCOMPARE(handle.vector<double>(), &v);
    QCOMPARE(handle.count(), 2LL);
}

void tst_moxAbstractContainerWrapper::assignmentCopiesDataPartWithoutSlicing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.txt"));
    // The logger is one shared instance, so its level is kept here and put back afterwards. Debug
    // lets low-level messages reach the file too.
    const moxLog::Level level = moxLogger::instance()->level();
    moxLogger::instance()->setLevel(moxLog::Debug);
    moxLogger::instance()->attachFile(path);

    moxContainerVector<double> v = reals({1});
    moxAbstractContainerWrapper source;
    source.init(new RealWrapper(&v));
    source.setMetaData(QStringLiteral("unit"), QStringLiteral("EUR"));
    moxAbstractContainerWrapper target;
    target = source;
    moxAbstractContainerWrapper back;
    back.init(new RealWrapper(&v));
    // Covers the other direction, a void temporary assigned to a handle that holds a wrapper.
    back = moxAbstractContainerWrapper();

    // Detaching and restoring come before the checks because a failing QVERIFY or QCOMPARE returns
    // from the function at once and would skip them.
    moxLogger::instance()->detachFile(path);
    moxLogger::instance()->setLevel(level);

    QCOMPARE(target.metadata(QStringLiteral("unit")), QStringLiteral("EUR"));
    QCOMPARE(moxAbstractContainerWrapper(source).metadata(QStringLiteral("unit")), QStringLiteral("EUR"));
    QFile file(path);
    // The file may be absent if nothing was logged. readAll() on the unopened file then gives an
    // empty array, and the search for the word finds nothing.
    QVERIFY(!file.exists() || file.open(QIODevice::ReadOnly));
    QVERIFY(!QString::fromUtf8(file.readAll()).contains(QStringLiteral("slicing")));
}

void tst_moxAbstractContainerWrapper::equality()
{
    moxContainerVector<double> v = reals({1, 2});
    RealWrapper typed(&v);
    moxAbstractContainerWrapper handle;
    // clone() makes a separate wrapper around v, and init() hands its ownership to the handle.
    handle.init(typed.clone());
    moxAbstractContainerWrapper other;
    other.init(typed.clone());
    moxAbstractContainerWrapper empty;

    // The held wrapper compares itself with the argument, not with the argument's held wrapper.
    QVERIFY(handle.isEqual(typed));
    QVERIFY(handle == typed);
    QVERIFY(!(handle != typed));
    QVERIFY(!(handle == other));
    QVERIFY(handle != other);

    // A void handle equals nothing, not even itself, so equality cannot be used to test for the
    // void state; isReset() does that.
    QVERIFY(!empty.isEqual(empty));
    QVERIFY(!(empty == typed));
    QVERIFY(empty != typed);
    QVERIFY(empty != empty);
    QVERIFY(empty != handle);
}

void tst_moxAbstractContainerWrapper::typedAccess()
{
    moxContainerVector<double> v = reals({1});
    moxContainerVector<double> w = reals({2, 3});
    moxAbstractContainerWrapper handle;
    handle.init(new RealWrapper(&v));
    QCOMPARE(handle.vector<double>(), &v);

    // Points the held wrapper at another vector without replacing the wrapper. The count moves
    // from 1 to 2 because it is read from w.
    handle.setVector<double>(&w);
    QCOMPARE(handle.vector<double>(), &w);
    QCOMPARE(handle.count(), 2LL);

    // Asking for another item type gives null and changes nothing.
    QVERIFY(!handle.vector<int>());
    moxContainerVector<int> ints;
    handle.setVector<int>(&ints);
    QCOMPARE(handle.vector<double>(), &w);

    // Through the base class, a typed wrapper answers for itself.
    RealWrapper typed(&v);
    // Member templates cannot be virtual in C++, so vector<double>() and setVector<double>()
    // called on the base class have to find the typed wrapper at run time.
    moxAbstractContainerWrapper &base = typed;
    QCOMPARE(base.vector<double>(), &v);
    base.setVector<double>(&w);
    QCOMPARE(typed.vector(), &w);
}

void tst_moxAbstractContainerWrapper::handleOverHandle()
{
    moxContainerVector<double> v = reals({7, 8, 9});
    // Ownership forms a chain: outer owns inner, and inner owns the RealWrapper. Only the
    // outermost handle may live on the stack, and calls pass through both levels to reach v.
    moxAbstractContainerWrapper *inner = new moxAbstractContainerWrapper;
    inner->init(new RealWrapper(&v));
    moxAbstractContainerWrapper outer;
    outer.init(inner);

    QCOMPARE(outer.type(), 1);
    QCOMPARE(outer.count(), 3LL);
    QCOMPARE(outer.at(2), QVariant(9.0));
    QCOMPARE(outer.vector<double>(), &v);
    moxAbstractContainerWrapper copy(outer);
    QCOMPARE(copy.vector<double>(), &v);
}

void tst_moxAbstractContainerWrapper::initRefusesCycles()
{
    moxAbstractContainerWrapper *first = new moxAbstractContainerWrapper;
    moxAbstractContainerWrapper second;
    second.init(first);
    // second already holds first, so accepting this would close a loop in which forwarding never
    // ends. The refusal leaves first void, and second then reports the count of first, -1.
    first->init(&second);
    QVERIFY(first->isReset());
    QCOMPARE(second.count(), -1LL);

    // A plain handle holding itself answers neutrally instead of forwarding to itself.
    moxAbstractContainerWrapper self;
    self.init(&self);
    QCOMPARE(self.count(), -1LL);
    QCOMPARE(self.type(), 0);
    QVERIFY(!self.clone());
    QVERIFY(!self.vector<double>());
    QCOMPARE(self.identifier(), QStringLiteral("moxAbstractContainerWrapper"));
}

void tst_moxAbstractContainerWrapper::resetDropsHeldWrapper()
{
    moxContainerVector<double> v = reals({1});
    moxAbstractContainerWrapper handle;
    QPointer<moxAbstractContainerWrapper> held = new RealWrapper(&v);
    handle.init(held);
    handle.reset();
    QVERIFY(held.isNull());
    QVERIFY(handle.isReset());
    QCOMPARE(handle.count(), -1LL);

    RealWrapper typed(&v);
    // A typed wrapper is its own container, so reset() has nothing to drop: it still returns
    // itself and still sees the one item of v.
    typed.reset();
    QCOMPARE(typed.container(), static_cast<moxAbstractContainerWrapper *>(&typed));
    QCOMPARE(typed.count(), 1LL);
}

void tst_moxAbstractContainerWrapper::nameAndReferenceCount()
{
    moxAbstractContainerWrapper handle;
    handle.setName(QStringLiteral("prices"));
    QCOMPARE(handle.name(), QStringLiteral("prices"));
    QCOMPARE(handle.objectName(), QStringLiteral("prices"));

    // count() is the number of items; the reference count stays reachable.
    QPointer<moxAbstractContainerWrapper> counted = new moxAbstractContainerWrapper;
    // The object is on the heap because release() gives it up once the count returns to 0. The
    // qualified call below is needed because count() on the wrapper means items.
    QCOMPARE(counted->retain(), 1);
    QCOMPARE(counted->moxAbstractObject::count(), 1);
    QCOMPARE(counted->count(), -1LL);
    QCOMPARE(counted->release(), 0);
    // Deletions queued with deleteLater() run only when events are dispatched. No event loop is
    // running here, so they are sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(counted.isNull());
}

void tst_moxAbstractContainerWrapper::travelsInVariant()
{
    moxContainerVector<double> v = reals({1, 2, 3});
    moxAbstractContainerWrapper handle;
    handle.init(new RealWrapper(&v));

    // Storing by value copies the handle, which clones the held wrapper; the handle taken out
    // still points at v.
    const QVariant byValue = QVariant::fromValue(handle);
    QCOMPARE(byValue.userType(), QMetaType::type("moxAbstractContainerWrapper"));
    moxAbstractContainerWrapper copy = byValue.value<moxAbstractContainerWrapper>();
    QCOMPARE(copy.count(), 3LL);
    QCOMPARE(copy.vector<double>(), &v);

    RealWrapper typed(&v);
    // Only the address is stored here, so the same object comes back and typed has to outlive the
    // variant.
    const QVariant byPointer = QVariant::fromValue(static_cast<moxAbstractContainerWrapper *>(&typed));
    QCOMPARE(byPointer.userType(), QMetaType::type("moxAbstractContainerWrapper*"));
    moxAbstractContainerWrapper *back = byPointer.value<moxAbstractContainerWrapper *>();
    QCOMPARE(back, static_cast<moxAbstractContainerWrapper *>(&typed));
    QCOMPARE(back->at(0), QVariant(1.0));
}

void tst_moxAbstractContainerWrapper::copyInVariantOutlivesTheParent()
{
    moxContainerVector<double> v = reals({1, 2});
    QVariant variant;
    {
        auto *parent = new QObject;
        auto *handle = new moxAbstractContainerWrapper;
        handle->setParent(parent);
        handle->init(new RealWrapper(&v));
        variant = QVariant::fromValue(*handle);
        // The copy must not take over the parent. As a child it would be deleted by the parent
        // although it lives on the stack.
        moxAbstractContainerWrapper copy(*handle);
        QVERIFY(!copy.parent());
        delete parent;
    }
    QCOMPARE(variant.value<moxAbstractContainerWrapper>().count(), 2LL);
    // Destroys the copy inside the variant while v still exists. Had the parent deleted that copy
    // as well, this would be a second deletion.
    variant = QVariant();
}

// Creates a QCoreApplication without any GUI, which the sending of posted events in
// nameAndReferenceCount() relies on.
QTEST_GUILESS_MAIN(tst_moxAbstractContainerWrapper)
#include "tst_moxAbstractContainerWrapper.moc"
