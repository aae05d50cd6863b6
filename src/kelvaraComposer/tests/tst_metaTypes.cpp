// The transmitted types under the names compositions and ports use: each value and pointer name
// looked up as spelled (blanks before the star included) gives the type's own id.

#include "appFixtures.h"

#include <QtTest>

// Qt Test runs private slots in declaration order, so knownBeforeAnyUse has to stay first.
// names_data calls qMetaTypeId in its rows, which registers a declared type on first use. Run
// before the first slot, it could hide a name that loading the library had failed to register.
class tst_metaTypes : public QObject
{
    Q_OBJECT

private slots:
    void knownBeforeAnyUse();
    void names_data();
    void names();
    void histogramValueIsMade();
};

// Runs first: no qMetaTypeId of this program has registered anything yet.
void tst_metaTypes::knownBeforeAnyUse()
{
    // Plain strings on purpose: spelling a type through qMetaTypeId here could register it and
    // make its own lookup succeed. A new entry must stay a string too.
    const char *names[] = {"Spot",
                           "Spot*",
                           "PowerArray*",
                           "Optimizer",
                           "kelvaraData",
                           "kelvaraData *",
                           "kelvaraReferencePeriod *",
                           "kelvaraStructuredGridBoundary *",
                           "kelvaraSparseMatrix*",
                           "kelvaraPlotHistogram",
                           "kelvaraPlotHistogram *",
                           "kelvaraPlotCurves *",
                           "moxAbstractView*",
                           "QVectorDouble*",
                           "QVectorInt",
                           "QVectorDoubleList*",
                           "StdMapStringDouble*",
                           "qreal*"};
    // The name is passed as the failure message, since the loop gives no data row to identify it.
    // QVERIFY2 returns at the first unknown name, so names after it go unchecked in that run.
    for (const char *name : names)
        QVERIFY2(QMetaType::type(name) != QMetaType::UnknownType, name);
}

// Pairs two independent routes to one type: the text that names() looks up at run time, and the id
// the compiler picks from the C++ type. A name registered for the wrong type therefore fails even
// though the lookup finds something.
void tst_metaTypes::names_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("valueId");
    QTest::addColumn<QString>("pointer");
    QTest::addColumn<int>("pointerId");
    // The value name doubles as the row's tag, so a failure in the pointer half is also reported
    // under the value name.
    auto row = [](const char *value, int valueId, const char *pointer, int pointerId) {
        QTest::newRow(value) << QString::fromLatin1(value) << valueId << QString::fromLatin1(pointer)
                             << pointerId;
    };
    row("Spot", qMetaTypeId<Spot>(), "Spot*", qMetaTypeId<Spot *>());
    row("Tax", qMetaTypeId<Tax>(), "Tax*", qMetaTypeId<Tax *>());
    row("Utility", qMetaTypeId<Utility>(), "Utility*", qMetaTypeId<Utility *>());
    row("Wealth", qMetaTypeId<Wealth>(), "Wealth*", qMetaTypeId<Wealth *>());
    row("Emission", qMetaTypeId<Emission>(), "Emission*", qMetaTypeId<Emission *>());
    row("Control", qMetaTypeId<Control>(), "Control*", qMetaTypeId<Control *>());
    row("PowerPlant", qMetaTypeId<PowerPlant>(), "PowerPlant*", qMetaTypeId<PowerPlant *>());
    row("PowerArray", qMetaTypeId<PowerArray>(), "PowerArray*", qMetaTypeId<PowerArray *>());
    row("Optimizer", qMetaTypeId<Optimizer>(), "Optimizer*", qMetaTypeId<Optimizer *>());
    row("kelvaraData", qMetaTypeId<kelvaraData>(), "kelvaraData *", qMetaTypeId<kelvaraData *>());
    row("kelvaraReferencePeriod", qMetaTypeId<kelvaraReferencePeriod>(), "kelvaraReferencePeriod *",
        qMetaTypeId<kelvaraReferencePeriod *>());
    row("kelvaraStructuredGrid", qMetaTypeId<kelvaraStructuredGrid>(), "kelvaraStructuredGrid *",
        qMetaTypeId<kelvaraStructuredGrid *>());
    row("kelvaraStructuredGridBoundary", qMetaTypeId<kelvaraStructuredGridBoundary>(),
        "kelvaraStructuredGridBoundary *", qMetaTypeId<kelvaraStructuredGridBoundary *>());
    row("kelvaraSparseMatrix", qMetaTypeId<kelvaraSparseMatrix>(), "kelvaraSparseMatrix*",
        qMetaTypeId<kelvaraSparseMatrix *>());
    row("kelvaraPlotHistogram", qMetaTypeId<kelvaraPlotHistogram>(), "kelvaraPlotHistogram *",
        qMetaTypeId<kelvaraPlotHistogram *>());
    row("kelvaraPlotCurves", qMetaTypeId<kelvaraPlotCurves>(), "kelvaraPlotCurves *",
        qMetaTypeId<kelvaraPlotCurves *>());
    row("moxAbstractView", qMetaTypeId<moxAbstractView>(), "moxAbstractView*",
        qMetaTypeId<moxAbstractView *>());
    row("moxAbstractContainerWrapper", qMetaTypeId<moxAbstractContainerWrapper>(),
        "moxAbstractContainerWrapper *", qMetaTypeId<moxAbstractContainerWrapper *>());
    // From here on some names are aliases, not C++ spellings: the row passes when the text
    // QVectorDouble leads to the id of QVector<double>.
    row("QVectorDouble", qMetaTypeId<QVector<double>>(), "QVectorDouble*", qMetaTypeId<QVector<double> *>());
    // The elements are qlonglong despite the name; an alias registered for QVector<int> would fail
    // this row.
    row("QVectorInt", qMetaTypeId<QVector<qlonglong>>(), "QVectorInt*", qMetaTypeId<QVector<qlonglong> *>());
    row("QVectorDoubleList", qMetaTypeId<QList<QVector<double>>>(), "QVectorDoubleList*",
        qMetaTypeId<QList<QVector<double>> *>());
    row("StdMapStringDouble", qMetaTypeId<std::map<std::string, double>>(), "StdMapStringDouble*",
        qMetaTypeId<std::map<std::string, double> *>());
    // QString, QStringList, double and qlonglong are built into Qt's type system, so in these last
    // rows it is the pointer names that depend on a registration.
    row("QString", qMetaTypeId<QString>(), "QString*", qMetaTypeId<QString *>());
    row("QStringList", qMetaTypeId<QStringList>(), "QStringList*", qMetaTypeId<QStringList *>());
    // The pointer is looked up as qreal*, not double*, and must still give the id of double*.
    row("double", qMetaTypeId<double>(), "qreal*", qMetaTypeId<double *>());
    row("qlonglong", qMetaTypeId<qlonglong>(), "qlonglong*", qMetaTypeId<qlonglong *>());
}

// Registered when the library loaded: the lookups come before any use of the types here.
void tst_metaTypes::names()
{
    QFETCH(QString, value);
    QFETCH(int, valueId);
    QFETCH(QString, pointer);
    QFETCH(int, pointerId);
    // A failed lookup also returns UnknownType, so without these two checks an unregistered type
    // could compare equal to an unknown name.
    QVERIFY(valueId != QMetaType::UnknownType);
    QVERIFY(pointerId != QMetaType::UnknownType);
    QCOMPARE(QMetaType::type(qPrintable(value)), valueId);
    QCOMPARE(QMetaType::type(qPrintable(pointer)), pointerId);
    // Catches a pointer name registered as an alias of the value type, or the reverse.
    QVERIFY(valueId != pointerId);
}

// Makes the object through its run-time id alone, the way code that knows just the type name
// would, so the registration must carry a working constructor and destructor.
void tst_metaTypes::histogramValueIsMade()
{
    const int id = QMetaType::type("kelvaraPlotHistogram");
    void *made = QMetaType::create(id);
    QVERIFY(made);
    // The cast holds because the id belongs to the value name, not the pointer name. Without a
    // parent nothing else owns the object, so the destroy call below is its one deletion.
    QVERIFY(static_cast<kelvaraPlotHistogram *>(made)->parent() == nullptr);
    // Must be the id used for create: it selects the destructor that runs on the untyped pointer.
    QMetaType::destroy(id, made);
}

// The moc include after this line is needed because the Q_OBJECT class is defined in a .cpp file;
// without it the meta-object code has no definition to link.
QTEST_MAIN(tst_metaTypes)
#include "tst_metaTypes.moc"
