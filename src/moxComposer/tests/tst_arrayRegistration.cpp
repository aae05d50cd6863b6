// The factory's array rows: where they stand among the others, the two aliases of the set nodes,
// and that every array type reads back into its own class.

#include "arrayFixtures.h"

#include <moxComposer/moxComposerFactory>
#include <moxComposer/moxComposerNodeArrayDataOperatorModifier>
#include <moxComposer/moxComposerNodeArrayScalarOperatorModifier>

#include <QtTest>

#include <typeinfo>

// Checks the node factory from outside, through its name, tag, description and type tables and the
// nodes it creates. One test pins row positions, one shows that an alias builds the registered
// class, and one creates the array and meta types twice to compare classes. The tests share no
// state, since each builds its own factory.
class tst_arrayRegistration : public QObject
{
    Q_OBJECT

private slots:
    void rowsStandInTheirPlaces();
    void aliases_data();
    void aliases();
    void everyArrayTypeReadsBack();
};

void tst_arrayRegistration::rowsStandInTheirPlaces()
{
    moxComposerFactory factory;
    const QStringList nodes = factory.nodes();
    const int scalar = nodes.indexOf("Scalar Array");
    const int data = nodes.indexOf("Data Array");
    const int lastMeta = nodes.indexOf("Meta Vector3D Array Extractor");
    // indexOf gives -1 for a missing title, so this check must come before the neighbouring rows
    // are read by offset.
    QVERIFY(scalar > 0 && data > scalar && lastMeta > data);
    QCOMPARE(nodes.at(scalar - 1), QStringLiteral("Nimp"));
    QCOMPARE(nodes.at(lastMeta + 1), QStringLiteral("Case"));
    QCOMPARE(nodes.at(scalar + 19), QStringLiteral("Scalar Array Substract Scalar Array"));
    // The offsets fix the block's size as well as its order: a row added between "Data Array" and
    // the last meta row breaks this line.
    QCOMPARE(nodes.at(lastMeta - 14), QStringLiteral("Data Array"));
    QCOMPARE(factory.tags().value("Scalar Array Part"),
             (QStringList{"container", "scalar", "array", "part", "subarray", "extractor"}));
    QCOMPARE(factory.descriptions().value("Meta Scalar Array"), QStringLiteral("<p>.</p>"));
    QCOMPARE(factory.descriptions().value("Data Array Set"),
             QStringLiteral("<p>Description not yet filled!</p>"));
}

void tst_arrayRegistration::aliases_data()
{
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QString>("registered");
    QTest::newRow("scalar") << "array_scalar_replace"
                            << "array_scalar_set";
    QTest::newRow("data") << "array_data_replace"
                          << "array_data_set";
}

void tst_arrayRegistration::aliases()
{
    QFETCH(QString, alias);
    QFETCH(QString, registered);
    moxComposerFactory factory;
    std::unique_ptr<moxComposerNode> byAlias(factory.create(alias));
    std::unique_ptr<moxComposerNode> byName(factory.create(registered));
    QVERIFY(byAlias && byName);
    // typeid on the dereferenced pointers names the created class, not the base class that both
    // pointers have.
    QCOMPARE(typeid(*byAlias).name(), typeid(*byName).name());
    QCOMPARE(byAlias->type(), registered);
    const QHash<QString, QString> types = factory.types();
    // The alias is only a way in: nodes report the registered name, and the type table omits the
    // alias.
    QVERIFY(!types.values().contains(alias));
    QVERIFY(types.values().contains(registered));
}

void tst_arrayRegistration::everyArrayTypeReadsBack()
{
    moxComposerFactory factory;
    const QHash<QString, QString> types = factory.types();
    int arrays = 0;
    for (auto it = types.cbegin(); it != types.cend(); ++it) {
        if (!it.value().startsWith("array_") && !it.value().startsWith("meta_"))
            continue;
        ++arrays;
        std::unique_ptr<moxComposerNode> node(factory.create(it.value()));
        QVERIFY2(node, qPrintable(it.value()));
        QCOMPARE(node->type(), it.value());
        std::unique_ptr<moxComposerNode> again(factory.create(node->type()));
        QCOMPARE(typeid(*again).name(), typeid(*node).name());
    }
    // An exact count, so adding or dropping an array or meta type means changing this number.
    QCOMPARE(arrays, 35);
}

QTEST_GUILESS_MAIN(tst_arrayRegistration)
#include "tst_arrayRegistration.moc"
