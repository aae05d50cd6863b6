/*
 * Checks that a kelvaraData bundle stores, copies and compares seven pointers, with no real
 * objects behind them. fill() and compareFilled() work as a pair: both derive the addresses from
 * the same offset, so a bundle filled with one offset matches only when compared with that offset.
 * The tests go from the empty bundle through a single setter to copying, assignment and equality,
 * each with bundles of its own.
 */
#include <kelvaraCore/kelvaraData>

#include <QtTest>

#include <memory>

namespace {

// The bundle only holds the pointers: any distinct addresses serve.
template <class T> const T *fake(int n)
{
    // Each T has its own array, so the same n gives different addresses for different types. n
    // must stay below 16; the largest used is 13, from offset 7 plus 6. No T lives in these bytes,
    // so the pointers may be compared but not dereferenced.
    static char storage[16];
    return reinterpret_cast<const T *>(storage + n);
}

void fill(kelvaraData &bundle, int offset)
{
    bundle.setSpot(fake<Spot>(offset));
    bundle.setEmission(fake<Emission>(offset + 1));
    bundle.setWealth(fake<Wealth>(offset + 2));
    bundle.setControl(fake<Control>(offset + 3));
    bundle.setUtility(fake<Utility>(offset + 4));
    bundle.setTax(fake<Tax>(offset + 5));
    bundle.setPowerArray(fake<PowerArray>(offset + 6));
}

// A failing QVERIFY returns from this helper only; the calling test goes on, already marked as
// failed.
void compareFilled(const kelvaraData &bundle, int offset)
{
    QVERIFY(bundle.spot() == fake<Spot>(offset));
    QVERIFY(bundle.emission() == fake<Emission>(offset + 1));
    QVERIFY(bundle.wealth() == fake<Wealth>(offset + 2));
    QVERIFY(bundle.control() == fake<Control>(offset + 3));
    QVERIFY(bundle.utility() == fake<Utility>(offset + 4));
    QVERIFY(bundle.tax() == fake<Tax>(offset + 5));
    QVERIFY(bundle.powerArray() == fake<PowerArray>(offset + 6));
}

} // namespace

class BundleTest : public QObject
{
    Q_OBJECT

private slots:
    void newBundleIsEmpty();
    void settersStoreOnePointerEach();
    void copiesAndAssignment();
    void equalityIsIdentity();
};

void BundleTest::newBundleIsEmpty()
{
    std::unique_ptr<moxAbstractData> created(createKelvaraData());
    auto *bundle = qobject_cast<kelvaraData *>(created.get());
    QVERIFY(bundle);
    QVERIFY(!bundle->parent());
    QCOMPARE(bundle->identifier(), QString("kelvaraData"));
    QCOMPARE(QString(bundle->metaObject()->className()), QString("kelvaraData"));
    QVERIFY(!bundle->spot() && !bundle->emission() && !bundle->wealth() && !bundle->control());
    QVERIFY(!bundle->utility() && !bundle->tax() && !bundle->powerArray());
    bundle->update();
    QVERIFY(!bundle->spot());
}

void BundleTest::settersStoreOnePointerEach()
{
    kelvaraData bundle;
    bundle.setTax(fake<Tax>(3));
    QVERIFY(bundle.tax() == fake<Tax>(3));
    QVERIFY(!bundle.spot() && !bundle.emission() && !bundle.wealth() && !bundle.control());
    QVERIFY(!bundle.utility() && !bundle.powerArray());
    bundle.setTax(nullptr);
    QVERIFY(!bundle.tax());
}

void BundleTest::copiesAndAssignment()
{
    kelvaraData bundle;
    fill(bundle, 0);
    kelvaraData copy(bundle);
    compareFilled(copy, 0);

    kelvaraData other;
    // Offsets 7 to 13 differ from 0 to 6 for each type, so a pointer that the assignment left
    // behind would be noticed.
    fill(other, 7);
    other = bundle;
    compareFilled(other, 0);

    kelvaraData empty;
    other = empty;
    QVERIFY(!other.spot() && !other.powerArray());
    compareFilled(bundle, 0);

    // Through the base's virtual copy as the composer's ports do.
    kelvaraData target;
    static_cast<moxAbstractData &>(target) = static_cast<const moxAbstractData &>(bundle);
    compareFilled(target, 0);
}

void BundleTest::equalityIsIdentity()
{
    kelvaraData a, b;
    fill(a, 0);
    fill(b, 0);
    // Equal contents are not enough: a and b hold the same seven pointers and still differ.
    QVERIFY(a == a);
    QVERIFY(!(a == b));
    kelvaraData copy(a);
    QVERIFY(!(copy == a));
}

QTEST_GUILESS_MAIN(BundleTest)
#include "tst_bundle.moc"
