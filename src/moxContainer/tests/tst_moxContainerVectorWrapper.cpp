/*
 * Checks a typed wrapper that reads and changes a moxContainerVector<T> through QVariant items.
 * The usual path is to build a container, put a wrapper over its address, act through the wrapper
 * and then compare the container itself, which shows that both use the same storage. Other tests
 * look at lifetime: what survives when a wrapper is cloned, re-pointed, copied or deleted. The
 * explicit instantiations do their work at build time and need no test run.
 */
#include <moxContainer/moxContainerVectorWrapper>
#include <moxMath/moxVector3D>

#include <QPointer>
#include <QVector>
#include <QtTest>

#include <memory>

typedef moxContainerVectorWrapper<double> RealWrapper;

// Every item type the system wraps compiles completely.
template class moxContainerVectorWrapper<double>;
// An explicit instantiation compiles the members that no test calls too; implicit use would
// compile only the ones called.
template class moxContainerVectorWrapper<QVariant>;
template class moxContainerVectorWrapper<moxVector3D<double>>;
template class moxContainerVectorWrapper<moxContainerVector<double> *>;
template class moxContainerVectorWrapper<moxContainerVector<moxVector3D<double>>>;
template class moxContainerVectorWrapper<QVector<long long>>;

namespace {

// Appends one by one, so the order of the list is the order of the container.
moxContainerVector<double> reals(std::initializer_list<double> items)
{
    moxContainerVector<double> v;
    for (double x : items)
        v.append(x);
    return v;
}

// The wrapper and its container die on return; the text is returned by value and outlives them.
template <typename T> QString identifierOf()
{
    moxContainerVector<T> v;
    return moxContainerVectorWrapper<T>(&v).identifier();
}

} // namespace

// The typed wrapper over a moxContainerVector<T>: conversions, shared container, comparison.
class tst_moxContainerVectorWrapper : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs the private slots as tests. A slot ending in _data is not a test itself: it
    // fills the table for the slot of the same name, which then runs once per row.
    void identifierAndDescription();
    void identifierNamesItemType_data();
    void identifierNamesItemType();
    void appendConvertsToReal_data();
    void appendConvertsToReal();
    void insertAndAt();
    void itemOperations();
    void voidWrapperGivesNeutralResults();
    void cloneSharesContainer();
    void deletingLeavesContainer();
    void comparison();
    void voidCloneOwnsItsContainer();
    void variantItems();
    void pointerItems();
    void copyAndAssignmentKeepSelf();
};

void tst_moxContainerVectorWrapper::identifierAndDescription()
{
    moxContainerVector<double> v = reals({1, 2});
    RealWrapper wrapper(&v);
    QCOMPARE(wrapper.identifier(), QStringLiteral("moxContainerVectorWrapper<d>"));
    QCOMPARE(wrapper.description(), v.description());
    QCOMPARE(wrapper.type(), 1);
    // container() must be the wrapper itself. The cast gives both sides of QCOMPARE the same
    // pointer type.
    QCOMPARE(wrapper.container(), static_cast<moxAbstractContainerWrapper *>(&wrapper));
    QCOMPARE(wrapper.vector(), &v);

    // Setting null makes the wrapper void without touching the container it had: v still holds 2
    // items below. The identifier depends on the item type alone, so it stays.
    wrapper.setVector(nullptr);
    QCOMPARE(wrapper.description(),
             QStringLiteral("moxContainerVectorWrapper<d> is void! It might not be what you expect."));
    QCOMPARE(wrapper.identifier(), QStringLiteral("moxContainerVectorWrapper<d>"));
    QCOMPARE(v.count(), 2LL);
}

// The item type is a template argument and cannot be a table column, so the identifiers are worked
// out here and the test only compares text. The expected names are mangled as GCC and Clang do it:
// a number gives the length of the name after it, P marks a pointer and I...E encloses template
// arguments. moxVector3D has 11 characters, so moxVector3D<double> becomes 11moxVector3DIdE.
void tst_moxContainerVectorWrapper::identifierNamesItemType_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("expected");
    QTest::newRow("real") << identifierOf<double>() << "moxContainerVectorWrapper<d>";
    QTest::newRow("integer") << identifierOf<long long>() << "moxContainerVectorWrapper<x>";
    QTest::newRow("variant") << identifierOf<QVariant>() << "moxContainerVectorWrapper<8QVariant>";
    QTest::newRow("3D vector") << identifierOf<moxVector3D<double>>()
                               << "moxContainerVectorWrapper<11moxVector3DIdE>";
    QTest::newRow("pointer") << identifierOf<moxContainerVector<double> *>()
                             << "moxContainerVectorWrapper<P18moxContainerVectorIdE>";
    QTest::newRow("array of 3D vectors")
        << identifierOf<moxContainerVector<moxVector3D<double>>>()
        << "moxContainerVectorWrapper<18moxContainerVectorI11moxVector3DIdEE>";
}

void tst_moxContainerVectorWrapper::identifierNamesItemType()
{
    QFETCH(QString, identifier);
    QFETCH(QString, expected);
    QCOMPARE(identifier, expected);
}

// Values that cannot be turned into a number are not refused: "abc" and an invalid QVariant are
// both appended as 0.0.
void tst_moxContainerVectorWrapper::appendConvertsToReal_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<double>("expected");
    QTest::newRow("real") << QVariant(1.25) << 1.25;
    QTest::newRow("numeric text") << QVariant(QStringLiteral("2.5")) << 2.5;
    QTest::newRow("other text") << QVariant(QStringLiteral("abc")) << 0.0;
    QTest::newRow("integer") << QVariant(7) << 7.0;
    QTest::newRow("64-bit integer") << QVariant(qlonglong(-3)) << -3.0;
    QTest::newRow("boolean") << QVariant(true) << 1.0;
    QTest::newRow("invalid") << QVariant() << 0.0;
}

void tst_moxContainerVectorWrapper::appendConvertsToReal()
{
    QFETCH(QVariant, value);
    QFETCH(double, expected);
    moxContainerVector<double> v;
    RealWrapper wrapper(&v);
    wrapper.append(value);
    QCOMPARE(v.count(), 1LL);
    QCOMPARE(v.at(0), expected);
    // The type given is not remembered: whatever went in, a double comes out.
    QCOMPARE(wrapper.at(0).userType(), int(QMetaType::Double));
}

void tst_moxContainerVectorWrapper::insertAndAt()
{
    moxContainerVector<double> v = reals({1, 2});
    RealWrapper wrapper(&v);
    wrapper.insert(QVariant(9.5), 0);
    QCOMPARE(v, reals({9.5, 1, 2}));
    const QVariant first = wrapper.at(0);
    QCOMPARE(first.userType(), int(QMetaType::Double));
    QCOMPARE(first.toDouble(), 9.5);

    // Positions outside the container change nothing and read as invalid.
    wrapper.insert(QVariant(4.0), 4);
    wrapper.insert(QVariant(4.0), -1);
    wrapper.replace(QVariant(4.0), 3);
    QCOMPARE(v, reals({9.5, 1, 2}));
    QVERIFY(!wrapper.at(3).isValid());
    QVERIFY(!wrapper.at(-1).isValid());
    // A position equal to the count is still valid for insert and appends. With 3 items insert
    // takes 0 to 3, while replace and at take only 0 to 2, which is why replace at 3 did nothing
    // above.
    wrapper.insert(QVariant(4.0), 3);
    QCOMPARE(v, reals({9.5, 1, 2, 4}));
}

void tst_moxContainerVectorWrapper::itemOperations()
{
    moxContainerVector<double> v = reals({5, 5, 1, 5});
    RealWrapper wrapper(&v);
    QVERIFY(wrapper.contains(QVariant(1)));
    QVERIFY(!wrapper.contains(QVariant(2)));
    // The second argument is where the search starts: from position 2 the fives at 0 and 1 are
    // passed over and the one at 3 is found.
    QCOMPARE(wrapper.indexOf(QVariant(5.0), 2), 3LL);
    // The text is converted to the item type before the search, so "1" finds 1.0.
    QCOMPARE(wrapper.indexOf(QVariant(QStringLiteral("1")), 0), 2LL);
    QCOMPARE(wrapper.indexOf(QVariant(8.0), 0), -1LL);

    // Removes by value and takes out all equal items, not just the first: {5, 5, 1, 5} becomes
    // {1}.
    wrapper.remove(QVariant(5));
    QCOMPARE(v, reals({1}));
    wrapper.prepend(QVariant(0.5));
    wrapper.replace(QVariant(3.0), 1);
    QCOMPARE(v, reals({0.5, 3}));
    // Growing from 2 to 4 keeps the items and fills the new places with 0; a negative size is
    // ignored, so the count stays 4.
    wrapper.resize(4);
    QCOMPARE(v, reals({0.5, 3, 0, 0}));
    wrapper.resize(-1);
    QCOMPARE(wrapper.count(), 4LL);
    wrapper.clear();
    QVERIFY(wrapper.isEmpty());
    QCOMPARE(wrapper.count(), 0LL);
}

void tst_moxContainerVectorWrapper::voidWrapperGivesNeutralResults()
{
    RealWrapper wrapper(nullptr);
    wrapper.append(QVariant(1.0));
    wrapper.prepend(QVariant(1.0));
    wrapper.insert(QVariant(1.0), 0);
    wrapper.replace(QVariant(1.0), 0);
    wrapper.remove(QVariant(1.0));
    wrapper.resize(3);
    wrapper.clear();
    QCOMPARE(wrapper.type(), 1);
    // A count of -1 tells a void wrapper from one over an empty container, which gives 0.
    // isEmpty() is true for both and cannot tell them apart.
    QCOMPARE(wrapper.count(), -1LL);
    QVERIFY(wrapper.isEmpty());
    QVERIFY(!wrapper.contains(QVariant(1.0)));
    QCOMPARE(wrapper.indexOf(QVariant(1.0), 0), -1LL);
    QVERIFY(!wrapper.at(0).isValid());
    QVERIFY(wrapper.isEqual(wrapper));
}

void tst_moxContainerVectorWrapper::cloneSharesContainer()
{
    moxContainerVector<double> v = reals({1});
    RealWrapper wrapper(&v);
    std::unique_ptr<RealWrapper> clone(wrapper.clone());
    QVERIFY(clone.get() != &wrapper);
    // The clone must name itself as its container wrapper, not the wrapper it was cloned from,
    // although both point at the same vector.
    QCOMPARE(clone->container(), static_cast<moxAbstractContainerWrapper *>(clone.get()));
    QCOMPARE(clone->vector(), &v);

    clone->append(QVariant(2.0));
    QCOMPARE(wrapper.count(), 2LL);
    wrapper.append(QVariant(3.0));
    QCOMPARE(clone->count(), 3LL);
    QCOMPARE(clone->at(2), QVariant(3.0));
}

void tst_moxContainerVectorWrapper::deletingLeavesContainer()
{
    // The container is on the heap and deleted by hand at the end, so neither wrapper may delete
    // it: the caller keeps ownership of a container it passed in.
    moxContainerVector<double> *v = new moxContainerVector<double>(reals({1, 2, 3}));
    RealWrapper *wrapper = new RealWrapper(v);
    std::unique_ptr<RealWrapper> clone(wrapper->clone());
    delete wrapper;
    QCOMPARE(*v, reals({1, 2, 3}));
    QCOMPARE(clone->count(), 3LL);
    clone.reset();
    QCOMPARE(*v, reals({1, 2, 3}));
    delete v;
}

void tst_moxContainerVectorWrapper::comparison()
{
    moxContainerVector<double> a = reals({1, 2, 3});
    moxContainerVector<double> b = reals({1, 2, 3});
    moxContainerVector<double> c = reals({3, 2, 1});
    RealWrapper wa(&a);
    RealWrapper wb(&b);
    RealWrapper wc(&c);
    QVERIFY(wa.isEqual(wa));
    QVERIFY(wa.isEqual(wb));
    QVERIFY(wa == wb);
    // Order counts: c holds the same numbers as a, but reversed.
    QVERIFY(!wa.isEqual(wc));
    QVERIFY(wa != wc);

    // Another item type, a handle holding an equal wrapper, plain data and a void wrapper all differ.
    moxContainerVector<float> floats;
    floats.append(1);
    floats.append(2);
    floats.append(3);
    moxContainerVectorWrapper<float> wf(&floats);
    QVERIFY(!wa.isEqual(wf));
    moxAbstractContainerWrapper handle;
    // The handle reports the identifier and type of the wrapper it was given, so these two values
    // are not enough to make it equal to a typed wrapper.
    handle.init(wb.clone());
    QCOMPARE(handle.identifier(), wa.identifier());
    QCOMPARE(handle.type(), 1);
    QVERIFY(!wa.isEqual(handle));
    moxAbstractData plain;
    QVERIFY(!wa.isEqual(plain));
    RealWrapper none(nullptr);
    // Void against filled is checked in both directions, as either side may be the null one; two
    // void wrappers are equal.
    QVERIFY(!wa.isEqual(none));
    QVERIFY(!none.isEqual(wa));
    RealWrapper otherNone(nullptr);
    QVERIFY(none.isEqual(otherNone));
}

void tst_moxContainerVectorWrapper::voidCloneOwnsItsContainer()
{
    moxContainerVector<double> v = reals({1, 2});
    RealWrapper wrapper(&v);
    // Unlike clone(), voidClone() does not share v: it comes with a new, empty container of the
    // same item type, so appending to it leaves v alone.
    std::unique_ptr<RealWrapper> empty(wrapper.voidClone());
    QVERIFY(empty->vector());
    QVERIFY(empty->vector() != &v);
    QCOMPARE(empty->identifier(), wrapper.identifier());
    QCOMPARE(empty->count(), 0LL);
    empty->append(QVariant(4.0));
    QCOMPARE(v, reals({1, 2}));

    // The container lives while a wrapper made over it does, even after re-pointing.
    std::unique_ptr<RealWrapper> clone(empty->clone());
    // Only the address is kept here, for the comparison below. After setVector(&v) and reset() the
    // clone is the last wrapper over the created container, and the 4.0 in it must still be
    // readable.
    moxContainerVector<double> *created = empty->vector();
    empty->setVector(&v);
    empty.reset();
    QCOMPARE(clone->vector(), created);
    QCOMPARE(clone->count(), 1LL);
    QCOMPARE(clone->at(0), QVariant(4.0));
}

void tst_moxContainerVectorWrapper::variantItems()
{
    moxContainerVector<QVariant> v;
    moxContainerVectorWrapper<QVariant> wrapper(&v);
    wrapper.append(QVariant(QStringLiteral("text")));
    wrapper.append(QVariant(3));
    wrapper.prepend(QVariant(2.5));
    QCOMPARE(wrapper.count(), 3LL);
    QCOMPARE(wrapper.at(0), QVariant(2.5));
    // With QVariant items nothing is converted: text stays text and an int stays an int. The
    // prepend moved "text" from position 0 to 1.
    QCOMPARE(wrapper.at(1).userType(), int(QMetaType::QString));
    QCOMPARE(wrapper.at(1).toString(), QStringLiteral("text"));
    QCOMPARE(wrapper.at(2).userType(), int(QMetaType::Int));
    QCOMPARE(wrapper.indexOf(QVariant(3), 0), 2LL);

    moxAbstractContainerWrapper handle;
    handle.init(wrapper.clone());
    // The handle gives out the container only when asked for the matching item type; a wrong type
    // gives null, not a miscast pointer.
    QCOMPARE(handle.vector<QVariant>(), &v);
    QVERIFY(!handle.vector<double>());
}

void tst_moxContainerVectorWrapper::pointerItems()
{
    moxContainerVector<double> inner = reals({1});
    moxContainerVector<moxContainerVector<double> *> v;
    moxContainerVectorWrapper<moxContainerVector<double> *> wrapper(&v);
    wrapper.append(QVariant::fromValue(&inner));
    // A double does not convert to a pointer, so a null item is appended; the count still grows to
    // 2.
    wrapper.append(QVariant(1.0));
    QCOMPARE(v.count(), 2LL);
    QCOMPARE(v.at(0), &inner);
    QVERIFY(!v.at(1));

    const QVariant item = wrapper.at(0);
    QCOMPARE(item.userType(), qMetaTypeId<moxContainerVector<double> *>());
    QCOMPARE(item.value<moxContainerVector<double> *>(), &inner);
    // Clearing drops the pointers, not what they point to: inner keeps its item.
    wrapper.clear();
    QCOMPARE(inner, reals({1}));
}

void tst_moxContainerVectorWrapper::copyAndAssignmentKeepSelf()
{
    moxContainerVector<double> a = reals({1});
    moxContainerVector<double> b = reals({2, 3});
    RealWrapper wa(&a);
    wa.setMetaData(QStringLiteral("unit"), QStringLiteral("MWh"));
    RealWrapper copy(wa);
    // A copy that took over the self pointer of its source would name wa here, and would be left
    // with a dangling pointer once wa is gone.
    QCOMPARE(copy.container(), static_cast<moxAbstractContainerWrapper *>(&copy));
    QCOMPARE(copy.vector(), &a);
    QCOMPARE(copy.metadata(QStringLiteral("unit")), QStringLiteral("MWh"));

    RealWrapper wb(&b);
    // Assignment re-points the copy at b, so its count goes from 1 to 2, while container() must go
    // on naming the copy itself.
    copy = wb;
    QCOMPARE(copy.container(), static_cast<moxAbstractContainerWrapper *>(&copy));
    QCOMPARE(copy.vector(), &b);
    QCOMPARE(copy.count(), 2LL);
}

// No GUI application is created. The .moc file is included below because the Q_OBJECT class is
// declared in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_moxContainerVectorWrapper)
#include "tst_moxContainerVectorWrapper.moc"
