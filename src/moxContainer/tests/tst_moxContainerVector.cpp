/*
 * Tests moxContainerVector, an ordered container whose copies share their storage until one of
 * them is written to. Expected contents are written as QVector<double>; make() turns them into a
 * container by appending, and items() reads the result back. Many tests are table-driven: a _data
 * slot lists inputs and results, and its partner applies one operation per row. A recurring rule
 * is that an edit with a position out of range is refused as a whole and leaves the container as
 * it was. Self-assignment, a container as its own source, shared storage and NaN get particular
 * attention, since these are where an edit most easily goes wrong.
 */
#include <moxContainer/moxContainerVector>

#include <QtTest>

#include <cmath>
#include <limits>

// Qt knows a QVector of a registered type as a meta type, which addColumn() and QFETCH need, so
// rows can hold whole lists without further declarations.
typedef QVector<double> Items;

namespace {

moxContainerVector<double> make(const Items &items)
{
    moxContainerVector<double> c;
    for (double v : items)
        c.append(v);
    return c;
}

// Takes the container by const reference and reads through at(), so looking at the contents does
// not separate shared storage.
Items items(const moxContainerVector<double> &c)
{
    Items result;
    for (long long i = 0; i < c.count(); ++i)
        result.append(c.at(i));
    return result;
}

// Gives 0 to n - 1, so each value equals its index and a result shows directly which positions
// were kept, removed or replaced.
Items range(int n)
{
    Items result;
    for (int i = 0; i < n; ++i)
        result.append(i);
    return result;
}

// Counts the appends so that add() can be seen to go through the overridden append.
class countingVector : public moxContainerVector<double>
{
public:
    void append(const double &v) override
    {
        // The base version is called by its qualified name, since a plain call would come back
        // here without end.
        ++appends;
        moxContainerVector<double>::append(v);
    }
    // Both overloads have to be overridden, because declaring only one would hide the other.
    // Adding a container should count once, so the base version must not pass its items one by one
    // through the virtual append() above.
    void append(const moxAbstractContainer<double> &other) override
    {
        ++appends;
        moxContainerVector<double>::append(other);
    }
    int appends = 0;
};

// Compares unequal to everything including itself, so rows using it show whether items are
// compared with == or by their bytes.
const double notANumber = std::numeric_limits<double>::quiet_NaN();

} // namespace

class tst_moxContainerVector : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void sharesUntilChanged();
    void resizeAndReserve();
    void writableIndexingAfterSharing();

    void insertStrided_data();
    void insertStrided();
    void insertByIndices_data();
    void insertByIndices();
    void replaceStrided_data();
    void replaceStrided();
    void replaceByIndices_data();
    void replaceByIndices();
    void removeAtStrided_data();
    void removeAtStrided();
    void removeValue_data();
    void removeValue();
    void appendAndPrependContainer_data();
    void appendAndPrependContainer();
    void singleItemEdits();
    void itselfAsSource();

    void search_data();
    void search();
    void containsContainer_data();
    void containsContainer();
    void subContainerRange_data();
    void subContainerRange();
    void subContainerList_data();
    void subContainerList();

    void comparison_data();
    void comparison();
    void comparisonOfSharedAndNaN();

    void identifierAndDescription_data();
    void identifierAndDescription();
    void addGoesThroughAppend();
    void pointerItemsAreNotOwned();
    void deletionThroughInterface();
    void toStdVector();
    void vectors3D();
    void metaTypes();
};

void tst_moxContainerVector::construction()
{
    QCOMPARE(moxContainerVector<double>().count(), 0LL);
    QVERIFY(moxContainerVector<double>().isEmpty());
    // Items without a given value are value-initialized: 0 for double, and a null pointer for
    // pointer types further down.
    QCOMPARE(items(moxContainerVector<double>(3)), Items({0, 0, 0}));
    QCOMPARE(items(moxContainerVector<double>(2, 1.5)), Items({1.5, 1.5}));
    QCOMPARE(moxContainerVector<QString>(2).at(1), QString());
    QCOMPARE(moxContainerVector<moxContainerVector<double> *>(2).at(0), nullptr);
    // An impossible size gives an empty container, not an error or a shortened one. This covers
    // negative sizes as well as 2^40, which is far beyond the range of int.
    QCOMPARE(moxContainerVector<double>(-4).count(), 0LL);
    QCOMPARE(moxContainerVector<double>(1LL << 40, 1.0).count(), 0LL);
    moxContainerVector<double> c = make({1, 2, 3});
    QCOMPARE(c.first(), 1.0);
    QCOMPARE(c.last(), 3.0);
    QCOMPARE(c.type(), 1);
}

void tst_moxContainerVector::sharesUntilChanged()
{
    moxContainerVector<double> a = make({1, 2, 3});
    moxContainerVector<double> b(a);
    // Equal data addresses prove that the copy did not duplicate the items. The same check is used
    // below for clone() and for assignment.
    QCOMPARE(b.constData(), a.constData());
    moxContainerVector<double> *c = a.clone();
    QCOMPARE(c->constData(), a.constData());
    // Writing through the non-const operator[] first gives b storage of its own, so a keeps 2 at
    // index 1.
    b[1] = 20;
    QCOMPARE(items(a), Items({1, 2, 3}));
    QCOMPARE(items(b), Items({1, 20, 3}));
    // Asking for the writable array counts as a change and separates the storage, even before
    // anything is written. The caller owns the clone and deletes it below.
    c->array()[0] = 10;
    QCOMPARE(items(a), Items({1, 2, 3}));
    QCOMPARE(items(*c), Items({10, 2, 3}));
    delete c;
    moxContainerVector<double> d;
    d = a;
    QCOMPARE(d.constData(), a.constData());
    long long n = 0;
    // The non-const toArray() writes the item count into n and returns a writable pointer, so d
    // has to stop sharing with a here.
    d.toArray(n)[2] = 30;
    QCOMPARE(n, 3LL);
    QCOMPARE(items(a), Items({1, 2, 3}));
    // The operator takes single items as well as whole containers, so 4 and then {5, 6} are added
    // at the end.
    a << 4.0 << make({5, 6});
    QCOMPARE(items(a), Items({1, 2, 3, 4, 5, 6}));
    // fill() without a size overwrites the present six items and does not change their number.
    a.fill(7);
    QCOMPARE(items(a), Items(6, 7.0));
    a.clear();
    QVERIFY(a.isEmpty());
}

void tst_moxContainerVector::resizeAndReserve()
{
    moxContainerVector<double> c = make({1, 2, 3});
    c.resize(5);
    QCOMPARE(items(c), Items({1, 2, 3, 0, 0}));
    c.resize(2);
    QCOMPARE(items(c), Items({1, 2}));
    c.resize(-1);
    QCOMPARE(items(c), Items({1, 2}));
    // 2^33 is 8589934592, whose lower 32 bits are all zero. Cut down to a 32-bit int it would
    // become 0 and empty the container; the unchanged {1, 2} shows that the size is checked before
    // any narrowing.
    c.resize(1LL << 33);
    QCOMPARE(items(c), Items({1, 2}));
    // Reserving affects capacity only, so neither a valid nor a negative request changes the
    // items.
    c.reserve(100);
    c.reserve(-5);
    QCOMPARE(items(c), Items({1, 2}));
}

void tst_moxContainerVector::writableIndexingAfterSharing()
{
    moxContainerVector<double> a = make({1, 2, 3});
    a[0] = 10; // a alone holds its items from here on
    moxContainerVector<double> b(a);
    // By now a has been written to while unshared and has then been copied. Anything it remembers
    // about being the only holder must be dropped by the copy, or this write would also change b.
    a[1] = 20;
    QCOMPARE(items(b), Items({10, 2, 3}));
    b[2] = 30;
    QCOMPARE(items(a), Items({10, 20, 3}));
    QCOMPARE(items(b), Items({10, 2, 30}));

    moxContainerVector<double> c;
    // The same condition reached through assignment, and further down through clone(): each way of
    // sharing has to make the next write on either side separate the storage.
    c = a;
    c[0] = 0;
    a[0] = 1;
    QCOMPARE(items(a), Items({1, 20, 3}));
    QCOMPARE(items(c), Items({0, 20, 3}));

    moxContainerVector<double> *d = a.clone();
    (*d)[2] = 7;
    a[2] = 8;
    QCOMPARE(d->at(2), 7.0);
    delete d;

    // A writable pointer kept from the first write goes stale when appending reallocates. The
    // later writes after growing, shrinking and clearing each have to use the current storage.
    moxContainerVector<double> grown = make({1});
    grown[0] = 2;
    for (int i = 0; i < 1000; ++i)
        grown.append(i); // reallocates the storage several times
    grown[999] = -1;
    // Of the 1001 items only the first two remain, {2, 0}, and the next write makes them {2, 5}.
    grown.resize(2);
    grown[1] = 5;
    QCOMPARE(items(grown), Items({2, 5}));
    grown.clear();
    grown << 4.0;
    grown[0] = 6;
    QCOMPARE(items(grown), Items({6}));

    moxContainerVector<double> self = make({1, 2});
    self[0] = 3;
    // Appending to itself turns {3, 2} into {3, 2, 3, 2}; the write at index 3 then has to hit the
    // new storage and gives {3, 2, 3, 9}.
    self.append(self);
    self[3] = 9;
    QCOMPARE(items(self), Items({3, 2, 3, 9}));
    self = self;
    self[0] = 0;
    QCOMPARE(items(self), Items({0, 2, 3, 9}));

    moxContainerVector<moxContainerVector<double>> outer;
    outer << make({1, 2});
    outer[0][0] = 5;
    moxContainerVector<moxContainerVector<double>> outerCopy(outer);
    // Two levels have to separate here. Detaching outer copies its items, but a copied inner
    // container still shares its numbers with outerCopy, so the inner write has to detach as well.
    // Otherwise outerCopy would read {5, 6}.
    outer[0][1] = 6;
    QCOMPARE(items(outerCopy.at(0)), Items({5, 2}));
    QCOMPARE(items(outer.at(0)), Items({5, 6}));
}

void tst_moxContainerVector::insertStrided_data()
{
    QTest::addColumn<Items>("target");
    QTest::addColumn<long long>("from");
    QTest::addColumn<long long>("step");
    QTest::addColumn<Items>("source");
    QTest::addColumn<Items>("expected");

    // Source item k ends up at index from + k * step, counted in the growing container. Here 1
    // goes to index 0, 2 to index 2 and 3 to index 4, giving {1, 10, 2, 20, 3, 30}.
    QTest::newRow("step 2 interleaves") << Items{10, 20, 30} << 0LL << 2LL << Items{1, 2, 3}
                                        << Items{1, 10, 2, 20, 3, 30};
    QTest::newRow("step 2 from 1") << Items{10, 20, 30} << 1LL << 2LL << Items{1, 2} << Items{10, 1, 20, 2, 30};
    QTest::newRow("step 1 is one block") << Items{10, 20, 30} << 1LL << 1LL << Items{1, 2, 3}
                                         << Items{10, 1, 2, 3, 20, 30};
    // A start equal to the count is valid and appends; one more is refused, as the row starting at
    // 3 in a list of two shows.
    QTest::newRow("step 1 at the end") << Items{10, 20} << 2LL << 1LL << Items{1, 2} << Items{10, 20, 1, 2};
    QTest::newRow("into empty") << Items{} << 0LL << 1LL << Items{1, 2} << Items{1, 2};
    QTest::newRow("empty source") << Items{10} << 0LL << 2LL << Items{} << Items{10};
    QTest::newRow("start past the end refused") << Items{10, 20} << 3LL << 1LL << Items{1} << Items{10, 20};
    QTest::newRow("negative start refused") << Items{10, 20} << -1LL << 1LL << Items{1} << Items{10, 20};
    // The positions would be 0, 3 and 6. After two insertions there are five items, so 6 lies past
    // the end, and the first two insertions must not remain either.
    QTest::newRow("stride running past the end refused") << Items{10, 20, 30} << 0LL << 3LL << Items{1, 2, 3}
                                                         << Items{10, 20, 30};
}

void tst_moxContainerVector::insertStrided()
{
    QFETCH(Items, target);
    QFETCH(long long, from);
    QFETCH(long long, step);
    QFETCH(Items, source);
    QFETCH(Items, expected);

    moxContainerVector<double> c = make(target);
    c.insert(from, step, make(source));
    QCOMPARE(items(c), expected);
    // With step 1 the overload without a step has to give the same result, including for the rows
    // that are refused.
    if (step == 1) {
        moxContainerVector<double> d = make(target);
        d.insert(from, make(source));
        QCOMPARE(items(d), expected);
    }
}

void tst_moxContainerVector::insertByIndices_data()
{
    QTest::addColumn<Items>("target");
    QTest::addColumn<QVector<long long>>("indices");
    QTest::addColumn<Items>("source");
    QTest::addColumn<Items>("expected");

    // Each index applies to the container as the earlier insertions left it: 1 at index 0 gives
    // {1, 10, 20}, then 2 at index 2 gives {1, 10, 2, 20}.
    QTest::newRow("earlier insertions shift later ones")
        << Items{10, 20} << QVector<long long>{0, 2} << Items{1, 2} << Items{1, 10, 2, 20};
    QTest::newRow("same index twice") << Items{10} << QVector<long long>{0, 0} << Items{1, 2} << Items{2, 1, 10};
    // Index 2 lies beyond the original single item and becomes valid only because the first
    // insertion makes the count 2.
    QTest::newRow("append position") << Items{10} << QVector<long long>{1, 2} << Items{1, 2} << Items{10, 1, 2};
    // The first insertion alone would be valid, but the second index, 3, exceeds the count of 2 at
    // that point, so neither is carried out.
    QTest::newRow("index past the end refused")
        << Items{10} << QVector<long long>{0, 3} << Items{1, 2} << Items{10};
    QTest::newRow("negative index refused") << Items{10} << QVector<long long>{-1} << Items{1} << Items{10};
}

void tst_moxContainerVector::insertByIndices()
{
    QFETCH(Items, target);
    QFETCH(QVector<long long>, indices);
    QFETCH(Items, source);
    QFETCH(Items, expected);

    moxContainerVector<double> c = make(target);
    // The indices come as a bare pointer without a length. The number of source items decides how
    // many are read, so the array needs at least that many entries.
    c.insert(indices.data(), make(source));
    QCOMPARE(items(c), expected);
}

void tst_moxContainerVector::replaceStrided_data()
{
    QTest::addColumn<Items>("target");
    QTest::addColumn<long long>("from");
    QTest::addColumn<long long>("step");
    QTest::addColumn<Items>("source");
    QTest::addColumn<Items>("expected");

    QTest::newRow("step 1") << range(5) << 1LL << 1LL << Items{7, 8} << Items{0, 7, 8, 3, 4};
    // Overwrites indices 0, 2 and 4 of five items; 4 is the last valid one.
    QTest::newRow("step 2") << range(5) << 0LL << 2LL << Items{7, 8, 9} << Items{7, 1, 8, 3, 9};
    // Would write to indices 1 and 3 of three items. Index 3 is out of range, so index 1 keeps its
    // value too.
    QTest::newRow("running past the end refused") << range(3) << 1LL << 2LL << Items{7, 8} << range(3);
    QTest::newRow("negative start refused") << range(3) << -1LL << 1LL << Items{7} << range(3);
}

void tst_moxContainerVector::replaceStrided()
{
    QFETCH(Items, target);
    QFETCH(long long, from);
    QFETCH(long long, step);
    QFETCH(Items, source);
    QFETCH(Items, expected);

    moxContainerVector<double> c = make(target);
    // Shares storage with c, so the later check that it still equals the target proves that
    // replace() separates the storage before writing.
    const moxContainerVector<double> before(c);
    c.replace(from, step, make(source));
    QCOMPARE(items(c), expected);
    QCOMPARE(items(before), target);
    if (step == 1) {
        moxContainerVector<double> d = make(target);
        d.replace(from, make(source));
        QCOMPARE(items(d), expected);
    }
}

void tst_moxContainerVector::replaceByIndices_data()
{
    QTest::addColumn<QVector<long long>>("indices");
    QTest::addColumn<Items>("expected");

    QTest::newRow("in order") << QVector<long long>{0, 2} << Items{7, 1, 8};
    QTest::newRow("reversed") << QVector<long long>{2, 0} << Items{8, 1, 7};
    // Replacements run in list order: index 1 receives 7 first and then 8.
    QTest::newRow("same index twice keeps the last") << QVector<long long>{1, 1} << Items{0, 8, 2};
    QTest::newRow("index past the end refused") << QVector<long long>{0, 3} << range(3);
}

void tst_moxContainerVector::replaceByIndices()
{
    QFETCH(QVector<long long>, indices);
    QFETCH(Items, expected);

    moxContainerVector<double> c = make(range(3));
    c.replace(indices.data(), make({7, 8}));
    QCOMPARE(items(c), expected);
}

void tst_moxContainerVector::removeAtStrided_data()
{
    QTest::addColumn<long long>("from");
    QTest::addColumn<long long>("to");
    QTest::addColumn<long long>("step");
    QTest::addColumn<Items>("expected");

    // The end is exclusive and the number of removals is (10 - 0) / 3 = 3, rounded down. Indices
    // 0, 3 and 6 go, while 9 stays although it is below the end. The indices refer to the
    // container before any removal.
    QTest::newRow("step 3 rounds down") << 0LL << 10LL << 3LL << Items{1, 2, 4, 5, 7, 8, 9};
    QTest::newRow("step 1 removes a block") << 2LL << 5LL << 1LL << Items{0, 1, 5, 6, 7, 8, 9};
    QTest::newRow("up to the last item") << 8LL << 10LL << 1LL << Items{0, 1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("step 0 does nothing") << 0LL << 10LL << 0LL << range(10);
    QTest::newRow("negative step does nothing") << 5LL << 0LL << -1LL << range(10);
    QTest::newRow("to before from does nothing") << 5LL << 2LL << 1LL << range(10);
    // Three removals at 5, 10 and 15 are asked for, and two of them lie outside. Removal is
    // refused as a whole here, unlike subContainer(), which clips its range.
    QTest::newRow("past the end refused") << 5LL << 20LL << 5LL << range(10);
    QTest::newRow("negative start refused") << -2LL << 4LL << 1LL << range(10);
}

void tst_moxContainerVector::removeAtStrided()
{
    QFETCH(long long, from);
    QFETCH(long long, to);
    QFETCH(long long, step);
    QFETCH(Items, expected);

    moxContainerVector<double> c = make(range(10));
    c.removeAt(from, to, step);
    QCOMPARE(items(c), expected);
}

void tst_moxContainerVector::removeValue_data()
{
    QTest::addColumn<Items>("target");
    QTest::addColumn<Items>("removed");
    QTest::addColumn<Items>("expected");

    // Neighbouring matches catch a loop that steps on after a removal and so skips the item that
    // moved into the gap.
    QTest::newRow("adjacent occurrences") << Items{5, 5, 1, 5} << Items{5} << Items{1};
    QTest::newRow("absent value") << Items{1, 2} << Items{3} << Items{1, 2};
    QTest::newRow("NaN equals nothing") << Items{notANumber, 1} << Items{notANumber} << Items{notANumber, 1};
    // Every occurrence of each listed value goes, not just the first, so only 3 is left.
    QTest::newRow("several values") << Items{1, 2, 3, 2, 1} << Items{1, 2} << Items{3};
    QTest::newRow("from empty") << Items{} << Items{1} << Items{};
}

void tst_moxContainerVector::removeValue()
{
    QFETCH(Items, target);
    QFETCH(Items, removed);
    QFETCH(Items, expected);

    moxContainerVector<double> c = make(target);
    c.remove(make(removed));
    // NaN items do not compare equal, so compare their text.
    QCOMPARE(c.count(), (long long)expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(QString::number(c.at(i)), QString::number(expected.at(i)));
    // With one value to remove, the overload for a single item has to leave the same number of
    // items.
    if (removed.size() == 1) {
        moxContainerVector<double> d = make(target);
        d.remove(removed.first());
        QCOMPARE(d.count(), c.count());
    }
}

void tst_moxContainerVector::appendAndPrependContainer_data()
{
    QTest::addColumn<Items>("target");
    QTest::addColumn<Items>("other");
    QTest::addColumn<Items>("appended");
    QTest::addColumn<Items>("prepended");

    // Prepending puts the items in front one after another, which reverses them: {1, 9}, then {2,
    // 1, 9}, then {3, 2, 1, 9}. Appending keeps their order.
    QTest::newRow("three items") << Items{9} << Items{1, 2, 3} << Items{9, 1, 2, 3} << Items{3, 2, 1, 9};
    QTest::newRow("into empty") << Items{} << Items{1, 2} << Items{1, 2} << Items{2, 1};
    QTest::newRow("empty other") << Items{9} << Items{} << Items{9} << Items{9};
}

void tst_moxContainerVector::appendAndPrependContainer()
{
    QFETCH(Items, target);
    QFETCH(Items, other);
    QFETCH(Items, appended);
    QFETCH(Items, prepended);

    moxContainerVector<double> a = make(target);
    a.append(make(other));
    QCOMPARE(items(a), appended);
    moxContainerVector<double> o = make(target);
    o << make(other);
    QCOMPARE(items(o), appended);
    moxContainerVector<double> p = make(target);
    p.prepend(make(other));
    QCOMPARE(items(p), prepended);
}

void tst_moxContainerVector::singleItemEdits()
{
    moxContainerVector<double> c = make({1, 2, 3});
    c.insert(0, 0.5);
    // Index 4 equals the count at this moment, so the item goes to the end. The two insertions
    // after it, at 9 and -1, are out of range and ignored.
    c.insert(4, 4.0);
    c.insert(9, 9.0);
    c.insert(-1, 9.0);
    QCOMPARE(items(c), Items({0.5, 1, 2, 3, 4}));
    c.replace(1, 10.0);
    // Unlike insert(), replace() does not accept the count as an index: with five items, 4 is the
    // highest position.
    c.replace(5, 9.0);
    c.replace(-1, 9.0);
    QCOMPARE(items(c), Items({0.5, 10, 2, 3, 4}));
    c.removeAt(0);
    // Only four items are left after the removal above, so index 4 is now out of range and nothing
    // is removed.
    c.removeAt(4);
    c.removeAt(-1);
    QCOMPARE(items(c), Items({10, 2, 3, 4}));
    c.prepend(1.0);
    QCOMPARE(items(c), Items({1, 10, 2, 3, 4}));
    // append() takes its item by reference, and the item may lie in the very storage being moved.
    // Its value has to survive the shifting. Each of these three calls adds another 1, for four in
    // all.
    c.append(c.at(0));
    c.prepend(c.at(5));
    c.insert(2, c.at(0));
    QCOMPARE(items(c), Items({1, 1, 1, 10, 2, 3, 4, 1}));
    // The value to remove may refer to the first item, which is itself removed. Unless it is kept
    // beforehand, later comparisons would use whatever moved into its place.
    c.remove(c.at(0));
    QCOMPARE(items(c), Items({10, 2, 3, 4}));
}

void tst_moxContainerVector::itselfAsSource()
{
    moxContainerVector<double> c = make({1, 2});
    // The source grows together with the target, so its items or its length have to be fixed
    // beforehand, or the loop would chase its own end.
    c.append(c);
    QCOMPARE(items(c), Items({1, 2, 1, 2}));
    c.prepend(c);
    // The source {1, 2, 1, 2} arrives reversed as {2, 1, 2, 1} in front of the old content.
    QCOMPARE(items(c), Items({2, 1, 2, 1, 1, 2, 1, 2}));
    moxContainerVector<double> d = make({1, 2, 3});
    d.insert(1, d);
    QCOMPARE(items(d), Items({1, 1, 2, 3, 2, 3}));
    moxContainerVector<double> e = make({1, 2, 3});
    // Reads the original items while inserting between them: {1, 1, 2, 3}, then {1, 1, 2, 2, 3},
    // then {1, 1, 2, 2, 3, 3}.
    e.insert(0, 2, e);
    QCOMPARE(items(e), Items({1, 1, 2, 2, 3, 3}));
    moxContainerVector<double> f = make({1, 2, 3});
    f.replace(0, f);
    QCOMPARE(items(f), Items({1, 2, 3}));
    moxContainerVector<double> g = make({1, 2, 3});
    // Items vanish from the list of values while it is being worked through, so the values have to
    // be read from a state that does not shrink.
    g.remove(g);
    QVERIFY(g.isEmpty());
    moxContainerVector<double> h = make({1, 2, 3});
    QVERIFY(h.contains(h));
}

// One start index serves three searches: indexOf() and indicesOf() go forward from it,
// lastIndexOf() goes backward from it.
void tst_moxContainerVector::search_data()
{
    QTest::addColumn<Items>("content");
    QTest::addColumn<double>("value");
    QTest::addColumn<long long>("from");
    QTest::addColumn<long long>("first");
    QTest::addColumn<long long>("last");
    QTest::addColumn<QVector<long long>>("all");

    const Items vwv{7, 8, 7};
    QTest::newRow("from 0") << vwv << 7.0 << 0LL << 0LL << 0LL << QVector<long long>{0, 2};
    // From index 1 of {7, 8, 7} the forward search finds the 7 at index 2, and the backward search
    // finds the one at index 0.
    QTest::newRow("from 1") << vwv << 7.0 << 1LL << 2LL << 0LL << QVector<long long>{2};
    QTest::newRow("from 2") << vwv << 7.0 << 2LL << 2LL << 2LL << QVector<long long>{2};
    // A negative start has the count added: -1 + 3 = 2, the last item.
    QTest::newRow("negative from counts back") << vwv << 7.0 << -1LL << 2LL << 2LL << QVector<long long>{2};
    // -10 + 3 = -7 still lies before the start. The forward searches then begin at 0, while the
    // backward search has nothing left to look at and gives -1.
    QTest::newRow("negative from before the start") << vwv << 7.0 << -10LL << 0LL << -1LL
                                                    << QVector<long long>{0, 2};
    // The mirror image: past the end, the forward searches find nothing and the backward search
    // begins at the last item.
    QTest::newRow("from past the end") << vwv << 7.0 << 5LL << -1LL << 2LL << QVector<long long>{};
    QTest::newRow("absent value") << vwv << 9.0 << 0LL << -1LL << -1LL << QVector<long long>{};
    QTest::newRow("NaN is never found") << Items{notANumber} << notANumber << 0LL << -1LL << -1LL << QVector<long long>{};
    QTest::newRow("empty container") << Items{} << 1.0 << 0LL << -1LL << -1LL << QVector<long long>{};
}

void tst_moxContainerVector::search()
{
    QFETCH(Items, content);
    QFETCH(double, value);
    QFETCH(long long, from);
    QFETCH(long long, first);
    QFETCH(long long, last);
    QFETCH(QVector<long long>, all);

    const moxContainerVector<double> c = make(content);
    QCOMPARE(c.indexOf(value, from), first);
    QCOMPARE(c.lastIndexOf(value, from), last);
    const moxContainerVector<long long> indices = c.indicesOf(value, from);
    QCOMPARE(indices.count(), (long long)all.size());
    for (int i = 0; i < all.size(); ++i)
        QCOMPARE(indices.at(i), all.at(i));
    QCOMPARE(c.contains(value), content.contains(value));
}

void tst_moxContainerVector::containsContainer_data()
{
    QTest::addColumn<Items>("other");
    QTest::addColumn<bool>("expected");

    QTest::newRow("empty other") << Items{} << true;
    // Only the presence of each value counts. Order does not matter, and asking for 1 twice is
    // satisfied by the single 1 in {1, 2, 3}.
    QTest::newRow("all contained") << Items{3, 1, 1} << true;
    QTest::newRow("one missing") << Items{1, 4} << false;
    QTest::newRow("NaN") << Items{notANumber} << false;
}

void tst_moxContainerVector::containsContainer()
{
    QFETCH(Items, other);
    QFETCH(bool, expected);

    QCOMPARE(make({1, 2, 3}).contains(make(other)), expected);
}

void tst_moxContainerVector::subContainerRange_data()
{
    QTest::addColumn<long long>("from");
    QTest::addColumn<long long>("to");
    QTest::addColumn<long long>("step");
    QTest::addColumn<Items>("expected");

    // Takes (10 - 0) / 3 = 3 items, at indices 0, 3 and 6. As with removeAt(), the end is
    // exclusive and a partial step is dropped, so 9 is left out.
    QTest::newRow("step 3") << 0LL << 10LL << 3LL << Items{0, 3, 6};
    QTest::newRow("step 1") << 2LL << 5LL << 1LL << Items{2, 3, 4};
    QTest::newRow("whole") << 0LL << 10LL << 1LL << range(10);
    // An end beyond the count is cut back to it, giving the last two items. A negative start is
    // not adjusted and gives an empty result.
    QTest::newRow("clipped at the end") << 8LL << 20LL << 1LL << Items{8, 9};
    QTest::newRow("start past the end") << 12LL << 20LL << 1LL << Items{};
    QTest::newRow("step 0 gives empty") << 0LL << 10LL << 0LL << Items{};
    QTest::newRow("negative step gives empty") << 10LL << 0LL << -1LL << Items{};
    QTest::newRow("to before from gives empty") << 5LL << 2LL << 1LL << Items{};
    QTest::newRow("negative start gives empty") << -1LL << 2LL << 1LL << Items{};
}

void tst_moxContainerVector::subContainerRange()
{
    QFETCH(long long, from);
    QFETCH(long long, to);
    QFETCH(long long, step);
    QFETCH(Items, expected);

    const moxContainerVector<double> c = make(range(10));
    // The result belongs to the caller. An empty selection still comes back as an object and not
    // as null, which is why it is dereferenced without a check.
    moxContainerVector<double> *sub = c.subContainer(from, to, step);
    QCOMPARE(items(*sub), expected);
    delete sub;
    QCOMPARE(items(c), range(10));
}

void tst_moxContainerVector::subContainerList_data()
{
    QTest::addColumn<QVector<long long>>("indices");
    QTest::addColumn<Items>("expected");

    QTest::newRow("repeats and order kept") << QVector<long long>{2, 2, 0} << Items{2, 2, 0};
    QTest::newRow("empty list") << QVector<long long>{} << Items{};
    // Unlike the edits with index lists, bad indices are skipped one by one here and the valid
    // ones still count.
    QTest::newRow("out of range left out") << QVector<long long>{-1, 1, 10} << Items{1};
}

void tst_moxContainerVector::subContainerList()
{
    QFETCH(QVector<long long>, indices);
    QFETCH(Items, expected);

    moxContainerVector<long long> list;
    for (long long i : indices)
        list << i;
    const moxContainerVector<double> c = make(range(10));
    moxAbstractContainerOrdered<double> *sub = c.subContainer(list);
    long long n = 0;
    // The cast to const selects the read-only toArray(). The pointer is valid only as long as sub
    // lives, so the comparison comes before the deletion.
    const double *subItems = static_cast<const moxAbstractContainerOrdered<double> *>(sub)->toArray(n);
    QCOMPARE(Items(subItems, subItems + n), expected);
    delete sub;
}

void tst_moxContainerVector::comparison_data()
{
    QTest::addColumn<Items>("a");
    QTest::addColumn<Items>("b");
    QTest::addColumn<bool>("equal");

    QTest::newRow("both empty") << Items{} << Items{} << true;
    QTest::newRow("same items") << Items{1, 2} << Items{1, 2} << true;
    QTest::newRow("other order") << Items{1, 2} << Items{2, 1} << false;
    QTest::newRow("other size") << Items{1, 2} << Items{1, 2, 3} << false;
    // 0.0 and -0.0 differ in their bits but are equal under ==, so comparing raw memory would give
    // the wrong answer here.
    QTest::newRow("signed zeros") << Items{0.0} << Items{-0.0} << true;
    QTest::newRow("NaN in separate containers") << Items{notANumber} << Items{notANumber} << false;
}

void tst_moxContainerVector::comparison()
{
    QFETCH(Items, a);
    QFETCH(Items, b);
    QFETCH(bool, equal);

    const moxContainerVector<double> ca = make(a);
    const moxContainerVector<double> cb = make(b);
    QCOMPARE(ca.isEqual(cb), equal);
    QCOMPARE(ca == cb, equal);
    QCOMPARE(ca != cb, !equal);
}

void tst_moxContainerVector::comparisonOfSharedAndNaN()
{
    const moxContainerVector<double> c = make({1, notANumber});
    // An object equals itself without its items being looked at, even though it contains a NaN.
    QVERIFY(c.isEqual(c));
    const moxContainerVector<double> copy(c);
    // isEqual() takes the shortcut only for the same object. For a copy it compares the items, and
    // NaN makes them differ; operator== below also accepts shared storage.
    QVERIFY(!c.isEqual(copy));
    QVERIFY(c == copy); // shared storage: equal without comparing items
    QCOMPARE(copy.constData(), c.constData());
    moxContainerVector<double> detached(c);
    // Called only for its side effect: asking for writable access gives this copy its own storage.
    // The items are then compared, and NaN makes the containers unequal.
    detached.array();
    QVERIFY(c != detached);
}

void tst_moxContainerVector::identifierAndDescription_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("expected");

    // The text in angle brackets is the type name as the Itanium C++ ABI encodes it: d for double,
    // x for long long, i for int.
    QTest::newRow("reals") << moxContainerVector<double>().identifier() << "moxContainerVector<d>";
    QTest::newRow("integers") << moxContainerVector<long long>().identifier() << "moxContainerVector<x>";
    QTest::newRow("int") << moxContainerVector<int>().identifier() << "moxContainerVector<i>";
    QTest::newRow("variants") << moxContainerVector<QVariant>().identifier() << "moxContainerVector<8QVariant>";
    QTest::newRow("strings") << moxContainerVector<QString>().identifier() << "moxContainerVector<7QString>";
    QTest::newRow("pointers") << moxContainerVector<moxContainerVector<double> *>().identifier()
                              << "moxContainerVector<P18moxContainerVectorIdE>";
    QTest::newRow("by value") << moxContainerVector<moxContainerVector<double>>().identifier()
                              << "moxContainerVector<18moxContainerVectorIdE>";
    QTest::newRow("3D vectors") << moxContainerVector<moxVector3D<double>>().identifier()
                                << "moxContainerVector<11moxVector3DIdE>";
    QTest::newRow("arrays of 3D vectors")
        << moxContainerVector<moxContainerVector<moxVector3D<double>>>().identifier()
        << "moxContainerVector<18moxContainerVectorI11moxVector3DIdEE>";
    QTest::newRow("index lists") << moxContainerVector<QVector<long long>>().identifier()
                                 << "moxContainerVector<7QVectorIxE>";
}

void tst_moxContainerVector::identifierAndDescription()
{
    QFETCH(QString, identifier);
    QFETCH(QString, expected);

    QCOMPARE(identifier, expected);
    QCOMPARE(make({}).description(), QString("[  ]"));
    // The description does not depend on the content: three items give the same text as none.
    QCOMPARE(make({1, 2, 3}).description(), QString("[  ]"));
}

void tst_moxContainerVector::addGoesThroughAppend()
{
    countingVector c;
    moxAbstractContainer<double> &base = c;
    base.add(1.0);
    // Two calls to add() give two appends, although the second brings two items. A count of four
    // would mean that the items also went through the virtual single-item append().
    base.add(make({2, 3}));
    QCOMPARE(c.appends, 2);
    QCOMPARE(items(c), Items({1, 2, 3}));
    QCOMPARE(base.type(), 1);
}

void tst_moxContainerVector::pointerItemsAreNotOwned()
{
    moxContainerVector<double> inner = make({1, 2});
    auto *outer = new moxContainerVector<moxContainerVector<double> *>;
    outer->append(&inner);
    outer->append(&inner);
    QCOMPARE(outer->indexOf(&inner), 0LL);
    // Removes both entries with this address but leaves the object they point to alone. Deleting
    // it would be an error, as inner lives on the stack.
    outer->remove(&inner);
    QVERIFY(outer->isEmpty());
    outer->append(&inner);
    outer->clear();
    outer->append(&inner);
    delete outer;
    QCOMPARE(items(inner), Items({1, 2}));

    moxContainerVector<moxContainerVector<double>> byValue;
    byValue << inner << make({3});
    // Items held by value are found by their content: the container searched for is a different
    // object from the one stored at index 1.
    QCOMPARE(byValue.indexOf(make({3})), 1LL);
    QVERIFY(byValue.contains(inner));
}

void tst_moxContainerVector::deletionThroughInterface()
{
    moxAbstractContainer<QString> *c = new moxContainerVector<QString>(3, QString("abc"));
    QCOMPARE(c->count(), 3LL);
    moxAbstractContainer<QString> *copy = c->clone();
    QVERIFY(copy->isEqual(*c));
    // Deleting through the interface is only defined if its destructor is virtual. The clone must
    // stay usable afterwards and releases its share of the strings on its own.
    delete c;
    delete copy;
}

void tst_moxContainerVector::toStdVector()
{
    const std::vector<double> v = moxContainerVectorToStdVector(make({1, 2, 3}));
    QCOMPARE(v, std::vector<double>({1, 2, 3}));
    QVERIFY(moxContainerVectorToStdVector(moxContainerVector<double>()).empty());
}

void tst_moxContainerVector::vectors3D()
{
    moxContainerVector<moxVector3D<double>> c;
    c << moxVector3D<double>(1, 2, 3) << moxVector3D<double>(4, 5, 6) << moxVector3D<double>(1, 2, 3);
    // The search starts at 1 and so skips the equal vector at index 0.
    QCOMPARE(c.indexOf(moxVector3D<double>(1, 2, 3), 1), 2LL);
    QVERIFY(!c.contains(moxVector3D<double>(1, 2, 4)));
    moxContainerVector<moxVector3D<double>> copy(c);
    // Changes a component inside an item. Indexing the copy for writing already separates the
    // storage, so the vector in c keeps its 4.
    copy[1][0] = 40;
    QCOMPARE(c.at(1)[0], 4.0);
    QVERIFY(c.isEqual(c));
    QVERIFY(!c.isEqual(copy));
    // Both equal vectors go, leaving only (4, 5, 6).
    c.remove(moxVector3D<double>(1, 2, 3));
    QCOMPARE(c.count(), 1LL);
    c.resize(3);
    // Items added by growing are default-constructed and have three components as well. The u
    // suffix matches the unsigned result of size().
    QCOMPARE(c.at(2).size(), 3u);
}

void tst_moxContainerVector::metaTypes()
{
    // The type is registered under its typedef name, not under the template spelling, so code that
    // looks it up by text has to use this name.
    QCOMPARE(QMetaType::typeName(qMetaTypeId<moxContainerVectorReal *>()), "moxContainerVectorReal*");
    QCOMPARE(QMetaType::typeName(qMetaTypeId<moxContainerVectorVector3DReal>()), "moxContainerVectorVector3DReal");
    moxContainerVector<double> c = make({1, 2});
    // The variant stores only the address, so the same container comes back. Below, a container
    // stored by value is copied with its items.
    QCOMPARE(QVariant::fromValue(&c).value<moxContainerVectorReal *>(), &c);
    moxContainerVectorVector3DReal v;
    v << moxVector3D<double>(1, 2, 3);
    const QVariant held = QVariant::fromValue(v);
    QCOMPARE(held.value<moxContainerVectorVector3DReal>().count(), 1LL);
}

// Runs without an application object, which is enough because no test here depends on events.
QTEST_APPLESS_MAIN(tst_moxContainerVector)
#include "tst_moxContainerVector.moc"
