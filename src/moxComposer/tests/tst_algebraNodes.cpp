/*
 * Runs vector, matrix, 3D vector and quaternion nodes on inputs written as text and compares what
 * they publish, also as text. makeAlgebraNode builds a node from its type name, a tstFeed turns
 * the specs into sources on its inputs, run evaluates it and outputText reads a port. The feed
 * holds the source objects, so it also shows whether a node changed its input in place. Other
 * tests follow the address of the published object, compare titles and labels with tables, and
 * check what moxComposerFactory lists and creates.
 */
#include "algebraFixtures.h"
#include "algebraNodeTypes.h"

#include <moxComposer/moxComposerFactory>

#include <QtTest>

#include <memory>
#include <typeinfo>

namespace {

// What output port of node publishes, as text.
QString outputText(moxComposerNode *node, int port)
{
    // The port is known by its base class, so the item type is found by trying one cast after
    // another. A type without a case here, such as a vector of long long, gives "no such output"
    // and fails the comparison.
    moxComposerTransmitter *out = output(node, port);
    if (auto *m = dynamic_cast<moxComposerTransmitterEmitter<moxMatrixSquared<double>> *>(out))
        return show<double>(m->data());
    if (auto *v = dynamic_cast<moxComposerTransmitterEmitter<moxVector<double>> *>(out))
        return show<double>(v->data());
    if (auto *v = dynamic_cast<moxComposerTransmitterEmitter<moxVector3D<double>> *>(out))
        return show<double>(v->data());
    if (auto *q = dynamic_cast<moxComposerTransmitterEmitter<moxQuaternion<double>> *>(out))
        return show<double>(q->data());
    // Scalars have no show overload in use here, so the null test is made in place before the
    // value is read.
    if (auto *x = dynamic_cast<moxComposerTransmitterEmitter<double> *>(out))
        return x->data() ? itemText(*x->data()) : QStringLiteral("null");
    if (auto *n = dynamic_cast<moxComposerTransmitterEmitter<long long> *>(out))
        return n->data() ? itemText(*n->data()) : QStringLiteral("null");
    return QStringLiteral("no such output");
}

// The object that output port points at, whatever its type.
const void *publishedObject(moxComposerNode *node, int port)
{
    // Returns an untyped address so that objects of different classes can be compared by identity.
    // Scalar outputs are not covered and give null.
    moxComposerTransmitter *out = output(node, port);
    if (auto *m = dynamic_cast<moxComposerTransmitterEmitter<moxMatrixSquared<double>> *>(out))
        return m->data();
    if (auto *v = dynamic_cast<moxComposerTransmitterEmitter<moxVector<double>> *>(out))
        return v->data();
    if (auto *v = dynamic_cast<moxComposerTransmitterEmitter<moxVector<long long>> *>(out))
        return v->data();
    if (auto *v = dynamic_cast<moxComposerTransmitterEmitter<moxVector3D<double>> *>(out))
        return v->data();
    if (auto *q = dynamic_cast<moxComposerTransmitterEmitter<moxQuaternion<double>> *>(out))
        return q->data();
    return nullptr;
}

void run(moxComposerNode *node)
{
    tstEvaluate(node);
}

// The first source object of the kind that the node's first input takes, as text.
QString firstSource(tstFeed<double> &feed)
{
    // The feed sorts its objects by kind, not by port, so the order of these tests matters: a node
    // fed with a matrix and a vector must give the matrix. Plain vectors come last, and the feed
    // has to hold one if the other three are empty.
    if (!feed.matrices.empty())
        return show<double>(&feed.matrices.front());
    if (!feed.vectors3D.empty())
        return show<double>(&feed.vectors3D.front());
    if (!feed.quaternions.empty())
        return show<double>(&feed.quaternions.front());
    return show<double>(&feed.vectors.front());
}

// port is the output to read. The last two columns treat empty text differently: an empty source
// skips the check of the input object, while an empty logged demands that the run logs nothing.
void columns()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("logged");
}

// The values must be streamed in the order and with the types declared in columns(), since Qt Test
// matches them by position.
void row(const char *name, const QString &type, const QStringList &inputs, int port, const QString &expected,
         const QString &source = QString(), const QString &logged = QString())
{
    QTest::newRow(name) << type << inputs << port << expected << source << logged;
}

// The leading W is the level as loggedLines gives it. These texts are compared whole, so a changed
// message in a node has to be changed here too.
const QString inputsNothing = QStringLiteral("W Inputs not specified. Nothing is done");
const QString inputNothing = QStringLiteral("W Input not specified. Nothing is done");
const QString divideByZero = QStringLiteral("W You divide by zero. Nothing is done");
// Commas part the items of a row and semicolons the rows, so this is 1 2 above 3 4.
const QString m2 = QStringLiteral("m:1,2;3,4");

} // namespace

class tst_algebraNodes : public QObject
{
    Q_OBJECT

private slots:
    void runs_data();
    void runs();

    void failureThenSuccessKeepsTheResultObject_data();
    void failureThenSuccessKeepsTheResultObject();
    void inPlaceNodesFollowTheCopyPolicy_data();
    void inPlaceNodesFollowTheCopyPolicy();
    void valueNodesPassTheReceivedObject_data();
    void valueNodesPassTheReceivedObject();
    void quaternionComponentsFromVariants();

    void identities_data();
    void identities();
    void typesAndTitles_data();
    void typesAndTitles();

    void factoryRows();
    void factoryCreatesEveryType();
    void smokeRunWithoutInputs();
};

void tst_algebraNodes::runs_data()
{
    columns();
    // Square real matrices.
    const QString sizeZero = QStringLiteral("W The size of the matrix is zero.");
    // With no matrix on input 0 the node builds one from size and value, here nine items of 2.5.
    // Output 1 in the next row gives the size.
    row("matrix 3 of 2.5", "matrix_square_real", {"-", "i:3", "d:2.5"}, 0,
        "2.5,2.5,2.5;2.5,2.5,2.5;2.5,2.5,2.5");
    row("matrix size 3", "matrix_square_real", {"-", "i:3", "d:2.5"}, 1, "3");
    // A missing size counts as 0: the result is an empty matrix with a warning, not a missing one.
    // A negative size is treated alike below.
    row("matrix without size", "matrix_square_real", {"-", "-", "d:2.5"}, 0, "[]", QString(), sizeZero);
    row("matrix without size shows 0", "matrix_square_real", {"-", "-", "d:2.5"}, 1, "0", QString(),
        sizeZero);
    row("matrix negative size", "matrix_square_real", {"-", "i:-2", "d:2.5"}, 1, "0", QString(), sizeZero);
    // The side is 2 to the 32nd, so the number of items would be 2 to the 64th, which does not fit
    // in 64 bits. The node has to fall back to size 0.
    row("matrix unallocatable size", "matrix_square_real", {"-", "i:4294967296", "-"}, 1, "0", QString(),
        sizeZero);
    // A received matrix takes precedence: the size shown is 2, from the matrix, although 3 is on
    // the size input.
    row("matrix received", "matrix_square_real", {m2, "i:3", "-"}, 1, "2");
    // A connected source without an object counts as no matrix, so size 1 and value 7 are used.
    row("matrix received without object", "matrix_square_real", {"mnull", "i:1", "d:7"}, 0, "7");
    // Indices are row then column, counted from 0, so 1,0 is the 3 of m2.
    row("extract 1,0", "matrixSquare_real_extractor", {m2, "i:1", "i:0"}, 0, "3");
    row("extract 2,0", "matrixSquare_real_extractor", {m2, "i:2", "i:0"}, 0, "0", QString(),
        "W Row or col index is larger than matrix rank: 2 or 0 >= 2");
    // The index stays signed: -1 is refused and logged as -1, not as a huge unsigned number.
    row("extract -1,0", "matrixSquare_real_extractor", {m2, "i:-1", "i:0"}, 0, "0", QString(),
        "W Row or col index is larger than matrix rank: -1 or 0 >= 2");
    row("extract from empty", "matrixSquare_real_extractor", {"m:", "i:0", "i:0"}, 0, "0", QString(),
        "W Row or col index is larger than matrix rank: 0 or 0 >= 0");
    // A missing index or matrix gives 0 silently, whereas an index out of range gives 0 with a
    // warning.
    row("extract without column", "matrixSquare_real_extractor", {m2, "i:1", "-"}, 0, "0");
    row("extract without matrix object", "matrixSquare_real_extractor", {"mnull", "i:1", "i:1"}, 0, "0");
    // The last argument is the feed's own matrix after the run. It is transposed as well, because
    // the node works on the object it receives.
    row("transpose", "matrixSquare_real_transpose", {m2}, 0, "1,3;2,4", "1,3;2,4");
    row("transpose empty", "matrixSquare_real_transpose", {"m:"}, 0, "[]");
    // "null" stands for a port that points at nothing, "[]" for an object that is there but empty,
    // as in the row before.
    row("transpose without input", "matrixSquare_real_transpose", {"-"}, 0, "null", QString(), inputNothing);
    row("transpose without object", "matrixSquare_real_transpose", {"mnull"}, 0, "null", QString(),
        inputNothing);
    row("inverse", "matrixSquare_real_inverse", {"m:2,0;0,4"}, 0, "0.5,0;0,0.25");
    // The determinant is 1*1 - 1*1 = 0 and the division is still carried out: 1,-1;-1,1 divided by
    // zero gives infinities with these signs, and no warning.
    row("inverse of singular", "matrixSquare_real_inverse", {"m:1,1;1,1"}, 0, "inf,-inf;-inf,inf");
    row("inverse of empty", "matrixSquare_real_inverse", {"m:"}, 0, "[]");
    // 1*4 - 2*3 = -2.
    row("determinant", "matrixSquare_real_determinant", {m2}, 0, "-2");
    row("determinant of singular", "matrixSquare_real_determinant", {"m:1,1;1,1"}, 0, "0");
    // An empty product is 1, so the empty matrix has determinant 1, while its trace, an empty sum,
    // is 0.
    row("determinant of empty", "matrixSquare_real_determinant", {"m:"}, 0, "1");
    row("determinant with NaN", "matrixSquare_real_determinant", {"m:nan,1;1,1"}, 0, "nan");
    row("determinant without input", "matrixSquare_real_determinant", {"-"}, 0, "0", QString(), inputNothing);
    row("trace", "matrixSquare_real_trace", {m2}, 0, "5");
    row("trace of empty", "matrixSquare_real_trace", {"m:"}, 0, "0");
    row("trace with infinity", "matrixSquare_real_trace", {"m:inf,0;0,1"}, 0, "inf");
    row("sum", "matrixSquare_real_sum", {m2, "m:1,1;1,1"}, 0, "2,3;4,5");
    row("difference", "matrixSquare_real_substract", {m2, "m:1,1;1,1"}, 0, "0,1;2,3");
    // The first item is 1*1 + 2*3 = 7 and the last 3*2 + 4*4 = 22.
    row("product", "matrixSquare_real_mult", {m2, m2}, 0, "7,10;15,22");
    row("product of empties", "matrixSquare_real_mult", {"m:", "m:"}, 0, "[]");
    // Operands that are present but do not match give an empty result. A missing operand, two rows
    // down, leaves the port at null and has another message.
    row("sum of 2x2 and 3x3", "matrixSquare_real_sum", {m2, "m:1,0,0;0,1,0;0,0,1"}, 0, "[]", QString(),
        "W Input matrices do not have the same size. Nothing is done");
    row("sum without rhs", "matrixSquare_real_sum", {m2, "-"}, 0, "null", QString(), inputsNothing);
    row("sum without rhs object", "matrixSquare_real_sum", {m2, "mnull"}, 0, "null", QString(),
        inputsNothing);
    // The matrix is input 0 in both product nodes. Here the vector is a column, 1+2 and 3+4; in
    // the next row it stands on the left as a row, 1+3 and 2+4.
    row("right product", "matrixSquare_real_ProductMatrixVector", {m2, "v:1,1"}, 0, "3,7");
    row("left product", "matrixSquare_real_ProductVectorMatrix", {m2, "v:1,1"}, 0, "4,6");
    row("left product of empties", "matrixSquare_real_ProductVectorMatrix", {"m:", "v:"}, 0, "[]");
    row("right product of empties", "matrixSquare_real_ProductMatrixVector", {"m:", "v:"}, 0, "[]");
    row("right product sizes differ", "matrixSquare_real_ProductMatrixVector", {m2, "v:1,1,1"}, 0, "[]",
        QString(), "W Matrix's row and vector's column are different size. Nothing is done");
    row("product without vector", "matrixSquare_real_ProductVectorMatrix", {m2, "-"}, 0, "null", QString(),
        inputsNothing);
    // The replacement is made in the received matrix, so the source shows the new row too.
    row("replace row 0", "matrixSquare_real_ReplaceRowMatrixByVector", {m2, "v:9,8", "i:0"}, 0, "9,8;3,4",
        "9,8;3,4");
    row("replace column 0", "matrixSquare_real_ReplaceColMatrixByVector", {m2, "v:9,8", "i:0"}, 0, "9,2;8,4");
    // Index 2 is the first one outside a matrix of size 2. A refusal must leave the source as it
    // was and publish nothing, which the two rows after this check as well.
    row("replace row 2", "matrixSquare_real_ReplaceRowMatrixByVector", {m2, "v:9,8", "i:2"}, 0, "null",
        "1,2;3,4", "W Row index =  2  >= matrix size =  2 . Nothing is done.");
    row("replace column -1", "matrixSquare_real_ReplaceColMatrixByVector", {m2, "v:9,8", "i:-1"}, 0, "null",
        "1,2;3,4", "W Column index =  -1  >= matrix size =  2 . Nothing is done.");
    row("replace with a short vector", "matrixSquare_real_ReplaceRowMatrixByVector", {m2, "v:9", "i:1"}, 0,
        "null", "1,2;3,4", "W The vector is shorter than the matrix: index 1 vector size 1 matrix size 2");
    row("replace without index", "matrixSquare_real_ReplaceRowMatrixByVector", {m2, "v:9,8", "-"}, 0, "null",
        QString(), inputsNothing);

    // 3D vectors.
    row("vector3D x 2", "vector3D", {"-", "i:2", "-", "-"}, 0, "2,0,0");
    // Outputs 1 to 3 show the components in use; an integer source is accepted for a real
    // component.
    row("vector3D x shown", "vector3D", {"-", "i:2", "-", "-"}, 1, "2");
    row("vector3D z real", "vector3D", {"-", "-", "-", "d:-1.5"}, 3, "-1.5");
    row("vector3D nothing", "vector3D", {"-", "-", "-", "-"}, 0, "0,0,0");
    // The received vector wins over the components: output 2 is its y, 5, and the 1 on the x input
    // is ignored.
    row("vector3D received", "vector3D", {"3:4,5,6", "i:1", "-", "-"}, 2, "5");
    // A received vector with fewer than three items is passed over without a warning, and the
    // vector is built from the components, with 0 for those not given.
    row("vector3D short counts as missing", "vector3D", {"3short:4,5", "i:1", "-", "-"}, 0, "1,0,0");
    // In doubles 3 * 0.2 gives 0.60000000000000009, while 3 / 5 would print as
    // 0.59999999999999998. The expected text thus fixes multiplication by the inverse of the norm,
    // not division.
    row("unit", "vector3D_unit", {"3:0,3,4"}, 0, "0,0.60000000000000009,0.80000000000000004");
    // A zero vector is not refused: its norm is 0 and the items come out as nan, with no warning.
    row("unit of zero", "vector3D_unit", {"3:0,0,0"}, 0, "nan,nan,nan");
    row("unit without input", "vector3D_unit", {"-"}, 0, "null", QString(), inputNothing);
    row("unit of short", "vector3D_unit", {"3short:1"}, 0, "null", QString(), inputNothing);
    // The square root of 4 + 9 + 36 is 7.
    row("norm", "vector3D_norm", {"3:2,3,6"}, 0, "7");
    // -1 cannot be a norm, so it tells a missing vector from a zero one. The quaternion norm below
    // gives 0 for a missing input instead.
    row("norm without input", "vector3D_norm", {"-"}, 0, "-1", QString(), inputNothing);
    row("norm without object", "vector3D_norm", {"3null"}, 0, "-1", QString(), inputNothing);
    row("sum 3D", "vector3D_sum", {"3:1,2,3", "3:1,1,1"}, 0, "2,3,4");
    row("difference 3D", "vector3D_substract", {"3:1,2,3", "3:1,1,1"}, 0, "0,1,2");
    row("cross", "vector3D_cross_prod", {"3:1,0,0", "3:0,1,0"}, 0, "0,0,1");
    row("cross swapped", "vector3D_cross_prod", {"3:0,1,0", "3:1,0,0"}, 0, "0,0,-1");
    row("sum 3D without rhs", "vector3D_sum", {"3:1,2,3", "-"}, 0, "null", QString(), inputsNothing);
    // 4 + 10 + 18 = 32.
    row("dot 3D", "vector3D_dot_prod", {"3:1,2,3", "3:4,5,6"}, 0, "32");
    row("dot 3D without lhs", "vector3D_dot_prod", {"-", "3:4,5,6"}, 0, "0", QString(), inputsNothing);
    row("dot 3D with a short rhs", "vector3D_dot_prod", {"3:1,2,3", "3short:4,5"}, 0, "0", QString(),
        inputsNothing);
    // Scaling is done in place: the source is multiplied along with the output.
    row("scal mult 3", "vector3D_scal_mult", {"3:1,2,3", "i:3"}, 0, "3,6,9", "3,6,9");
    row("scal mult without scalar", "vector3D_scal_mult", {"3:1,2,3", "-"}, 0, "null", QString(),
        inputsNothing);
    row("scal divide 2", "vector3D_scal_divide", {"3:1,2,3", "d:2"}, 0, "0.5,1,1.5");
    // A zero divisor is caught before any item is divided, so the source must keep 1,2,3 and
    // nothing is published.
    row("scal divide 0", "vector3D_scal_divide", {"3:1,2,3", "d:0"}, 0, "null", "1,2,3", divideByZero);
    // Negative zero compares equal to zero and is refused in the same way.
    row("scal divide -0.0", "vector3D_scal_divide", {"3:1,2,3", "d:-0"}, 0, "null", "1,2,3", divideByZero);
    row("scal divide integer 0", "vector3D_scal_divide", {"3:1,2,3", "i:0"}, 0, "null", "1,2,3",
        divideByZero);
    // nan compares unequal to zero, so it passes the test for zero and spreads to all items.
    row("scal divide NaN", "vector3D_scal_divide", {"3:1,2,3", "d:nan"}, 0, "nan,nan,nan");
    // The bracket is around the last two: input 1 cross input 2 is 0,0,1, and input 0 cross that
    // is 0,-1,0. Bracketing the first two would cross 1,0,0 with itself and give zeros.
    row("triple", "vector3D_triple_prod", {"3:1,0,0", "3:1,0,0", "3:0,1,0"}, 0, "0,-1,0");
    row("triple without input 1", "vector3D_triple_prod", {"3:1,0,0", "-", "3:0,1,0"}, 0, "null", QString(),
        inputsNothing);
    // The three unit vectors in order span a box of volume 1; here a scalar comes out, so a
    // missing input gives 0 rather than null.
    row("mixed", "vector3D_mixed_prod", {"3:1,0,0", "3:0,1,0", "3:0,0,1"}, 0, "1");
    row("mixed without input 2", "vector3D_mixed_prod", {"3:1,0,0", "3:0,1,0", "-"}, 0, "0", QString(),
        inputsNothing);

    // Quaternions.
    row("quaternion q2", "quaternion", {"-", "-", "-", "d:5", "-"}, 0, "0,0,5,0");
    row("quaternion nothing", "quaternion", {"-", "-", "-", "-", "-"}, 0, "0,0,0,0");
    // The received quaternion wins over the 9 on q0; output 4 is its last component.
    row("quaternion received q3", "quaternion", {"q:1,2,3,4", "d:9", "-", "-", "-"}, 4, "4");
    // A quaternion with too few items counts as missing, so the components are used: q0 is 9 and
    // the rest 0.
    row("quaternion short counts as missing", "quaternion", {"qshort:1", "d:9", "-", "-", "-"}, 0, "9,0,0,0");
    row("quat unit", "quat_unit", {"q:0,0,3,4"}, 0, "0,0,0.60000000000000009,0.80000000000000004");
    row("quat unit of zero", "quat_unit", {"q:0,0,0,0"}, 0, "nan,nan,nan,nan");
    row("quat unit without input", "quat_unit", {"-"}, 0, "null", QString(), inputNothing);
    row("quat norm", "quat_norm", {"q:1,1,1,1"}, 0, "2");
    row("quat norm without input", "quat_norm", {"-"}, 0, "0", QString(), inputNothing);
    row("quat sum", "quat_sum", {"q:1,2,3,4", "q:1,1,1,1"}, 0, "2,3,4,5");
    row("quat difference", "quat_substract", {"q:1,2,3,4", "q:1,1,1,1"}, 0, "0,1,2,3");
    // The components are stored as i, j, k and then the real part. i times j gives k, the next row
    // gives minus k for the swapped order, j times j gives -1 in the last place, and 0,0,0,1
    // leaves the other factor unchanged.
    row("quat i j", "quat_mult", {"q:1,0,0,0", "q:0,1,0,0"}, 0, "0,0,1,0");
    row("quat j i", "quat_mult", {"q:0,1,0,0", "q:1,0,0,0"}, 0, "0,0,-1,0");
    row("quat j j", "quat_mult", {"q:0,1,0,0", "q:0,1,0,0"}, 0, "0,0,0,-1");
    row("quat 1 q", "quat_mult", {"q:0,0,0,1", "q:1,2,3,4"}, 0, "1,2,3,4");
    row("quat mult without rhs", "quat_mult", {"q:0,0,0,1", "-"}, 0, "null", QString(), inputsNothing);
    row("quat mult with a short rhs", "quat_mult", {"q:0,0,0,1", "qshort:1,2"}, 0, "null", QString(),
        inputsNothing);
    row("quat scal mult", "quat_scal_mult", {"q:1,2,3,4", "d:2"}, 0, "2,4,6,8", "2,4,6,8");
    // The scalar input takes reals, yet a variant carrying an integer is accepted and converted.
    row("quat scal mult by an integer variant", "quat_scal_mult", {"q:1,2,3,4", "I:3"}, 0, "3,6,9,12");
    row("quat scal divide", "quat_scal_divide", {"q:1,2,3,4", "d:2"}, 0, "0.5,1,1.5,2");
    row("quat scal divide 0", "quat_scal_divide", {"q:1,2,3,4", "d:0"}, 0, "null", "1,2,3,4", divideByZero);
    row("quat scal divide -0.0", "quat_scal_divide", {"q:1,2,3,4", "d:-0"}, 0, "null", "1,2,3,4",
        divideByZero);
    // Infinity is a valid divisor: finite items divided by it give 0, and nothing is logged.
    row("quat scal divide infinity", "quat_scal_divide", {"q:1,2,3,4", "d:inf"}, 0, "0,0,0,0");
}

void tst_algebraNodes::runs()
{
    QFETCH(QString, type);
    QFETCH(QStringList, inputs);
    QFETCH(int, port);
    QFETCH(QString, expected);
    QFETCH(QString, source);
    QFETCH(QString, logged);

    std::unique_ptr<moxComposerNode> node(makeAlgebraNode(type));
    QVERIFY2(node, qPrintable(type));
    tstFeed<double> feed;
    QVERIFY(feed.feedAll(node.get(), inputs));
    // The capture starts after the inputs are fed, so the comparison below sees just what is
    // logged from the run onwards.
    tstLogCapture log(moxLog::Warn);
    run(node.get());
    QCOMPARE(outputText(node.get(), port), expected);
    if (!source.isEmpty())
        QCOMPARE(firstSource(feed), source);
    QCOMPARE(loggedLines(log), logged);
}

// Run 1 fails, run 2 succeeds: the output object of run 2 is the one published before run 1.
void tst_algebraNodes::failureThenSuccessKeepsTheResultObject_data()
{
    // afterBad is what the published object holds after the refused run. Vector and matrix nodes
    // and vector3D_sum leave it empty, while the triple product and quat_sum leave the result of
    // the first run in it.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("good");
    QTest::addColumn<QStringList>("bad");
    QTest::addColumn<QString>("afterBad");
    QTest::addColumn<QString>("afterGood");

    QTest::newRow("vectorReal_sum") << "vectorReal_sum" << QStringList{"v:1,2", "v:10,20"}
                                    << QStringList{"v:1,2", "v:1,2,3"} << "[]"
                                    << "11,22";
    QTest::newRow("vectorReal_append")
        << "vectorReal_append" << QStringList{"v:1", "v:2"} << QStringList{"v:1", "vnull"} << "[]"
        << "1,2";
    QTest::newRow("matrix sum") << "matrixSquare_real_sum" << QStringList{m2, m2}
                                << QStringList{m2, "m:1,0,0;0,1,0;0,0,1"} << "[]"
                                << "2,4;6,8";
    QTest::newRow("matrix product vector") << "matrixSquare_real_ProductMatrixVector"
                                           << QStringList{m2, "v:1,1"} << QStringList{m2, "v:1"} << "[]"
                                           << "3,7";
    QTest::newRow("vector3D_sum") << "vector3D_sum" << QStringList{"3:1,2,3", "3:1,1,1"}
                                  << QStringList{"3:1,2,3", "3null"} << "[]"
                                  << "2,3,4";
    QTest::newRow("vector3D_triple_prod")
        << "vector3D_triple_prod" << QStringList{"3:1,0,0", "3:1,0,0", "3:0,1,0"}
        << QStringList{"3:1,0,0", "3null", "3:0,1,0"} << "0,-1,0"
        << "0,-1,0";
    QTest::newRow("quat_sum") << "quat_sum" << QStringList{"q:1,2,3,4", "q:1,1,1,1"}
                              << QStringList{"q:1,2,3,4", "qnull"} << "2,3,4,5"
                              << "2,3,4,5";
}

void tst_algebraNodes::failureThenSuccessKeepsTheResultObject()
{
    QFETCH(QString, type);
    QFETCH(QStringList, good);
    QFETCH(QStringList, bad);
    QFETCH(QString, afterBad);
    QFETCH(QString, afterGood);

    std::unique_ptr<moxComposerNode> node(makeAlgebraNode(type));
    tstFeed<double> first;
    QVERIFY(first.feedAll(node.get(), good));
    run(node.get());
    // Kept from before the failing run and compared after the third: a node that made a new result
    // object after a failure would publish another address.
    const void *object = publishedObject(node.get(), 0);
    const QString firstText = outputText(node.get(), 0);
    QCOMPARE(firstText, afterGood);
    // The ports of the first feed go before the next feed connects its own. The source objects
    // stay alive until the test ends.
    first.ports.clear();

    {
        // The block ends the capture and the second feed before the third one is connected.
        tstLogCapture log(moxLog::Warn);
        tstFeed<double> second;
        QVERIFY(second.feedAll(node.get(), bad));
        run(node.get());
        QCOMPARE(outputText(node.get(), 0), afterBad);
        // Just the presence of a message is checked here; the exact texts are compared in runs.
        QVERIFY(!loggedLines(log).isEmpty());
    }
    tstFeed<double> third;
    QVERIFY(third.feedAll(node.get(), good));
    run(node.get());
    QCOMPARE(outputText(node.get(), 0), afterGood);
    QCOMPARE(publishedObject(node.get(), 0), object);
}

void tst_algebraNodes::inPlaceNodesFollowTheCopyPolicy_data()
{
    // changed is the output expected under both policies, and also the state of the source when it
    // is not copied.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("changed");

    QTest::newRow("vectorReal_unit") << "vectorReal_unit" << QStringList{"v:3,4"}
                                     << "0.60000000000000009,0.80000000000000004";
    QTest::newRow("vectorReal_scal_mult") << "vectorReal_scal_mult" << QStringList{"v:1,2", "i:3"} << "3,6";
    QTest::newRow("vector_real_set") << "vector_real_set" << QStringList{"v:1,2", "i:0", "i:5"} << "5,2";
    QTest::newRow("vector_real_mult_all") << "vector_real_mult_all" << QStringList{"v:1,2", "i:2"} << "2,4";
    QTest::newRow("transpose") << "matrixSquare_real_transpose" << QStringList{m2} << "1,3;2,4";
    QTest::newRow("inverse") << "matrixSquare_real_inverse" << QStringList{"m:2,0;0,4"} << "0.5,0;0,0.25";
    // Index 1 puts 9 and 8 in the second column: 1,9 above 3,8.
    QTest::newRow("replace column") << "matrixSquare_real_ReplaceColMatrixByVector"
                                    << QStringList{m2, "v:9,8", "i:1"} << "1,9;3,8";
    QTest::newRow("vector3D_scal_mult") << "vector3D_scal_mult" << QStringList{"3:1,2,3", "d:2"} << "2,4,6";
    QTest::newRow("quat_unit") << "quat_unit" << QStringList{"q:0,0,0,2"} << "0,0,0,1";
}

void tst_algebraNodes::inPlaceNodesFollowTheCopyPolicy()
{
    QFETCH(QString, type);
    QFETCH(QStringList, inputs);
    QFETCH(QString, changed);

    // Both policies must publish the same result; they differ in what happens to the source. With
    // NoCopy the node works on the source object itself, with CopyAlways the source keeps its
    // text.
    for (const auto policy : {moxComposerTransmitter::NoCopy, moxComposerTransmitter::CopyAlways}) {
        std::unique_ptr<moxComposerNode> node(makeAlgebraNode(type));
        input(node.get(), 0)->setDataTransmission(policy);
        tstFeed<double> feed;
        QVERIFY(feed.feedAll(node.get(), inputs));
        // Has to be read before the run, since a NoCopy run changes the object this text is taken
        // from.
        const QString before = firstSource(feed);
        run(node.get());
        QCOMPARE(outputText(node.get(), 0), changed);
        QCOMPARE(firstSource(feed), policy == moxComposerTransmitter::NoCopy ? changed : before);
    }
}

void tst_algebraNodes::valueNodesPassTheReceivedObject_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("spec");

    QTest::newRow("vectorInteger") << "vectorInteger"
                                   << "v:1,2,3";
    QTest::newRow("vectorReal") << "vectorReal"
                                << "v:1,2,3";
    QTest::newRow("matrix_square_real") << "matrix_square_real" << m2;
    QTest::newRow("vector3D") << "vector3D"
                              << "3:1,2,3";
    QTest::newRow("quaternion") << "quaternion"
                                << "q:1,2,3,4";
}

void tst_algebraNodes::valueNodesPassTheReceivedObject()
{
    QFETCH(QString, type);
    QFETCH(QString, spec);

    std::unique_ptr<moxComposerNode> node(makeAlgebraNode(type));
    // The item type is a template argument, so the integer vector needs a feed of its own. Just
    // one of the two is filled in a given row.
    tstFeed<double> feed;
    tstFeed<long long> integers;
    const bool integer = type == QLatin1String("vectorInteger");
    QVERIFY(integer ? integers.feed(node.get(), 0, spec) : feed.feed(node.get(), 0, spec));
    // Needed for the comparison of addresses: a copy would hold equal items at another address.
    input(node.get(), 0)->setDataTransmission(moxComposerTransmitter::NoCopy);
    run(node.get());
    // Finds the object in whichever container the feed put it. The casts to void pointer give all
    // branches one type.
    void *received = integer                     ? static_cast<void *>(&integers.vectors.front())
                     : !feed.matrices.empty()    ? static_cast<void *>(&feed.matrices.front())
                     : !feed.vectors3D.empty()   ? static_cast<void *>(&feed.vectors3D.front())
                     : !feed.quaternions.empty() ? static_cast<void *>(&feed.quaternions.front())
                                                 : static_cast<void *>(&feed.vectors.front());
    QCOMPARE(publishedObject(node.get(), 0), static_cast<const void *>(received));
    // The node goes while the feed still holds the object. If the node took ownership of what it
    // passes on, the read below would touch freed memory.
    node.reset();
    // The received object outlives the node.
    QVERIFY(integer ? integers.vectors.front().size() == 3 : !firstSource(feed).isEmpty());
}

// The real receivers take a double emitter and a variant that carries an integer.
void tst_algebraNodes::quaternionComponentsFromVariants()
{
    std::unique_ptr<moxComposerNode> node(makeAlgebraNode(QStringLiteral("quaternion")));
    tstFeed<double> feed;
    // Two components come through variants, one from an integer, and one from a plain double
    // source. The last input has no source and gives 0.
    QVERIFY(feed.feedAll(node.get(), {"-", "I:3", "d:1.5", "D:-2", "-"}));
    run(node.get());
    QCOMPARE(outputText(node.get(), 0), QStringLiteral("3,1.5,-2,0"));
    QCOMPARE(outputText(node.get(), 1), QStringLiteral("3"));
}

void tst_algebraNodes::identities_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("outputs");

    // Labels of ports 0..n-1, then of n and -1 (the fallback).
    const QStringList vecVec = {"vector", "vector", "vector"};
    // The type doubles as the row name, so a failing row names its node.
    const auto add = [](const QString &type, const QString &title, const QStringList &in,
                        const QStringList &out) {
        QTest::newRow(qPrintable(type)) << type << title << in << out;
    };
    // The integer and real families share these rows. f keeps the capital and l is its lower-case
    // form, since the type names use both: "vector_" + l + "_sum" gives vector_integer_sum, and
    // "vector" + f + "_unit" gives vectorInteger_unit.
    for (const QString f : {"Integer", "Real"}) {
        const QString l = f.toLower();
        // Five input labels mean three ports plus two fallbacks. Value and extractor nodes fall
        // back to a general word such as port, while the operator nodes repeat the label of their
        // last port.
        add("vector" + f, "Vector " + f, {"vector", "size", "value", "port", "port"},
            {"vector", "size", "port", "port"});
        add("vector_" + l + "_extractor", "Vector " + f + " Extract", {"vector", "index", "port", "port"},
            {"value", "port", "port"});
        // The title contains no f, so it is expected word for word for the integer node too.
        add("vector" + f + "ExtractorSubVector", "Vector real : extract subvector",
            {"vector", "from", "length", "input", "input"}, {"subvector", "output", "output"});
        // The space at the end of the title is part of the expected text, as it is in the
        // Substract row and in the "matrix " labels below.
        add("vector_" + l + "_sum", "Vector " + f + " Sum ", {"vector", "index", "value", "value", "value"},
            vecVec);
        add("vector_" + l + "_substract", "Vector " + f + " Substract ",
            {"vector", "index", "value", "value", "value"}, vecVec);
        add("vector_" + l + "_divide_all", "Vector " + f + " Divide All",
            {"vector", "value", "value", "value"}, vecVec);
        add("vector" + f + "OperatorModifierPartSubstract", "Vector " + f + " : Substract SubVector",
            {"vector", "subvector", "index", "index", "index"}, vecVec);
        add("vector" + f + "_unit", "Vector" + f + " Unit", {"vector", "vector", "vector"}, vecVec);
        add("vector" + f + "_norm", "Vector" + f + " Norm", {"vector", "vector", "vector"},
            {"scalar", "scalar", "scalar"});
        add("vector" + f + "_append", "Vector " + f + " Append", {"vec_lhs", "vec_rhs", "vec_rhs", "vec_rhs"},
            vecVec);
        add("vector" + f + "_dot_prod", "Vector " + f + " Dot Prod",
            {"vec_lhs", "vec_rhs", "vec_rhs", "vec_rhs"}, {"scalar", "scalar", "scalar"});
        add("vector" + f + "_scal_divide", "Vector " + f + ": vec / scal",
            {"vector", "scalar", "scalar", "scalar"}, vecVec);
    }
    add("matrix_square_real", "Matrix Square Real", {"matrix", "size", "value", "port", "port"},
        {"matrix", "size", "port", "port"});
    add("matrixSquare_real_extractor", "MatrixSquare Real Extractor",
        {"matrix", "row index", "col index", "port", "port"}, {"value", "port", "port"});
    add("matrixSquare_real_inverse", "MatrixSquare Real Inverse", {"matrix", "matrix", "matrix"},
        {"matrix", "matrix", "matrix"});
    add("matrixSquare_real_trace", "MatrixSquare Real Trace", {"matrix", "matrix", "matrix"},
        {"scalar", "scalar", "scalar"});
    add("matrixSquare_real_mult", "Squared real matrix : Mat * Mat",
        {"matrix_lhs", "matrix_rhs", "matrix_rhs", "matrix_rhs"}, {"matrix", "matrix", "matrix"});
    add("matrixSquare_real_ProductVectorMatrix", "Squared real matrix : Vec * Mat",
        {"matrix", "vector", "vector", "vector"}, vecVec);
    add("matrixSquare_real_ReplaceColMatrixByVector", "Squared real matrix : replace column by vector",
        {"matrix", "vector", "index", "index", "index"}, {"matrix ", "matrix ", "matrix "});
    add("vector3D", "Vector3D", {"vector", "x", "y", "z", "port", "port"},
        {"vector", "x", "y", "z", "port", "port"});
    add("vector3D_norm", "Vector3D Norm", {"vector", "vector", "vector"}, {"scalar", "scalar", "scalar"});
    add("vector3D_sum", "Vector3D Sum", {"vec_lhs", "vec_rhs", "vec_rhs", "vec_rhs"}, vecVec);
    add("vector3D_dot_prod", "Vector3D Dot Prod", {"vec_lhs", "vec_rhs", "vec_rhs", "vec_rhs"},
        {"scalar", "scalar", "scalar"});
    add("vector3D_scal_mult", "Vector3D: scal * vec", {"vector", "scalar", "scalar", "scalar"}, vecVec);
    add("vector3D_triple_prod", "Vector3D Triple Prod",
        {"vector_0", "vector_1", "vector_2", "vector_2", "vector_2"}, vecVec);
    add("vector3D_mixed_prod", "Vector3D Mixed Prod",
        {"vector_0", "vector_1", "vector_2", "vector_2", "vector_2"}, {"scalar", "scalar", "scalar"});
    add("quaternion", "Quaternion", {"quat", "q0", "q1", "q2", "q3", "port", "port"},
        {"quat", "q0", "q1", "q2", "q3", "port", "port"});
    add("quat_norm", "Quat Norm", {"quat", "quat", "quat"}, {"scalar", "scalar", "scalar"});
    add("quat_sum", "Quat Sum", {"quat_lhs", "quat_rhs", "quat_rhs", "quat_rhs"}, {"quat", "quat", "quat"});
    add("quat_scal_divide", "Quat: quat / scal", {"quat", "scalar", "scalar", "scalar"},
        {"quat", "quat", "quat"});
}

void tst_algebraNodes::identities()
{
    QFETCH(QString, type);
    QFETCH(QString, title);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, outputs);

    std::unique_ptr<moxComposerNode> node(makeAlgebraNode(type));
    QVERIFY(node);
    QCOMPARE(node->type(), type);
    QCOMPARE(node->titleHint(), title);
    // The two fallback labels at the end are not ports: a list of five labels means three
    // receivers.
    const int in = inputs.size() - 2;
    const int out = outputs.size() - 2;
    QCOMPARE(node->receivers().size(), in);
    QCOMPARE(node->emitters().size(), out);
    // Runs one past the last port on purpose, so that index n is checked against its fallback
    // label.
    for (int i = 0; i <= in; ++i)
        QCOMPARE(node->inputLabelHint(i), inputs[i]);
    QCOMPARE(node->inputLabelHint(-1), inputs.last());
    for (int i = 0; i <= out; ++i)
        QCOMPARE(node->outputLabelHint(i), outputs[i]);
    QCOMPARE(node->outputLabelHint(-1), outputs.last());
}

// Type string and title hint of every class, transcribed in algebraTitles.tsv.
void tst_algebraNodes::typesAndTitles_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("title");
    // Each line of the table is a type, a tab and a title.
    QFile file(QFINDTESTDATA("algebraTitles.tsv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The line count must equal the number of known types, so a new node type needs a line in the
    // table as well.
    QCOMPARE(lines.size(), algebraNodeTypes().size());
    // The title is everything after the first tab and is not trimmed, so spaces at its end take
    // part in the comparison.
    for (const QString &line : lines)
        QTest::newRow(qPrintable(line.section(QLatin1Char('\t'), 0, 0)))
            << line.section(QLatin1Char('\t'), 0, 0) << line.section(QLatin1Char('\t'), 1);
}

void tst_algebraNodes::typesAndTitles()
{
    QFETCH(QString, type);
    QFETCH(QString, title);
    std::unique_ptr<moxComposerNode> node(makeAlgebraNode(type));
    QVERIFY(node);
    QCOMPARE(node->type(), type);
    QCOMPARE(node->titleHint(), title);
}

void tst_algebraNodes::factoryRows()
{
    moxComposerFactory factory;
    // nodes() gives display names in a fixed order; the three hashes that follow are keyed by
    // those names.
    const QStringList nodes = factory.nodes();
    const QHash<QString, QString> types = factory.types();
    const QHash<QString, QStringList> tags = factory.tags();
    const QHash<QString, QString> descriptions = factory.descriptions();

    const int first = nodes.indexOf(QStringLiteral("Vector Integer"));
    // Stricter than a test for presence: other rows have to come before this family, so index 0
    // fails as well as -1.
    QVERIFY(first > 0);
    const int realFirst = nodes.indexOf(QStringLiteral("Vector Real"));
    const int matrixFirst = nodes.indexOf(QStringLiteral("Matrix Square Real"));
    const int vector3DFirst = nodes.indexOf(QStringLiteral("Vector3D"));
    const int quaternionFirst = nodes.indexOf(QStringLiteral("Quaternion"));
    // The distances between first rows are the sizes of the groups. With the nine quaternion rows
    // they add up to 21 + 23 + 13 + 11 + 9 = 77, the number of distinct types expected below.
    QCOMPARE(realFirst - first, 21);
    QCOMPARE(matrixFirst - realFirst, 23);
    QCOMPARE(vector3DFirst - matrixFirst, 13);
    QCOMPARE(quaternionFirst - vector3DFirst, 11);
    QCOMPARE(nodes.value(vector3DFirst - 1), QStringLiteral("MatrixSquare Real ReplaceColMatrixByVector"));
    QCOMPARE(nodes.value(quaternionFirst + 8), QStringLiteral("Quaternion Scal Division"));
    QCOMPARE(nodes.value(realFirst - 1), QStringLiteral("Vector Integer Substract Subvector"));
    // The integer append row is expected between two rows of real vectors, not beside other
    // integer rows.
    const int append = nodes.indexOf(QStringLiteral("Vector Integer Append"));
    QCOMPARE(nodes.value(append - 1), QStringLiteral("Vector Real Scal Division"));
    QCOMPARE(nodes.value(append + 1), QStringLiteral("Vector Real Sum Subvector"));

    // Each display name once; the family's rows name every type this family creates but quat_divide.
    QSet<QString> familyTypes;
    // Covers the whole family, up to the last of the nine quaternion rows at quaternionFirst + 8.
    for (int i = first; i < quaternionFirst + 9; ++i) {
        // A repeated display name would make two rows share one entry in the hashes.
        QCOMPARE(nodes.count(nodes[i]), 1);
        QVERIFY(descriptions.contains(nodes[i]) && tags.contains(nodes[i]) && types.contains(nodes[i]));
        QVERIFY(!nodes[i].endsWith(QLatin1Char(' ')));
        familyTypes << types.value(nodes[i]);
    }
    // As many distinct types as rows: no two rows of the family may name the same type.
    QCOMPARE(familyTypes.size(), 77);
    for (const tstAlgebraNodeType &entry : algebraNodeTypes()) {
        // Two nodes are listed under another spelling than the one they report: the rows say
        // vector_integer and vector_real, the nodes vectorInteger and vectorReal. The other types
        // are spelled alike on both sides.
        const QString registered =
            entry.first == QLatin1String("vectorInteger") ? QStringLiteral("vector_integer")
            : entry.first == QLatin1String("vectorReal")  ? QStringLiteral("vector_real")
                                                          : entry.first;
        QVERIFY2(familyTypes.contains(registered), qPrintable(registered));
    }

    // The lists are compared item by item, so the order of the tags and their case count too.
    QCOMPARE(tags.value("Vector Integer Sum"), QStringList({"vector", "integer", "algebraic", "sum"}));
    QCOMPARE(tags.value("Vector Integer Append"), QStringList({"vector", "integer", "algebraic", "append"}));
    QCOMPARE(tags.value("Vector3D Cross Prod"), QStringList({"vector3D", "algebraic", "cross product"}));
    QCOMPARE(tags.value("Vector3D Substract"), QStringList({"vector3D", "algebraic", "substraction"}));
    QCOMPARE(tags.value("Quaternion Substract"), QStringList({"quaternion", "algebraic", "substract"}));
    QCOMPARE(tags.value("MatrixSquare Real ReplaceColMatrixByVector"),
             QStringList({"matrix", "square", "real", "Replace", "Col", "Matrix", "Vector"}));
    // This type has a row although create gives null for it, as factoryCreatesEveryType checks.
    QCOMPARE(types.value("Quaternion Division"), QStringLiteral("quat_divide"));
    QCOMPARE(types.value("MatrixSquare Real ProductVectorMatrix"),
             QStringLiteral("matrixSquare_real_ProductVectorMatrix"));
    QCOMPARE(descriptions.value("MatrixSquare Real Trace"),
             QStringLiteral("<p>Description not yet filled!</p>"));
    QCOMPARE(descriptions.value("Vector Real Extractor Subvector"),
             QStringLiteral("<p>Extract an item  at <i>position</i> index from the vector.</p>"));
    QCOMPARE(descriptions.value("Vector Real Sum Item"),
             QStringLiteral("<p>Add <i>value</i> to the item at the given <i>index</i> in vector</p>"));
    QCOMPARE(descriptions.value("Vector Real Mult"), QStringLiteral("<p>Description not yet filled!</p>"));
}

void tst_algebraNodes::factoryCreatesEveryType()
{
    moxComposerFactory factory;
    for (const tstAlgebraNodeType &entry : algebraNodeTypes()) {
        std::unique_ptr<moxComposerNode> expected(entry.second());
        std::unique_ptr<moxComposerNode> made(factory.create(entry.first));
        QVERIFY2(made, qPrintable(entry.first));
        // typeid of the object behind the pointer gives its actual class, so this compares the
        // factory's node with the one that the test's own table makes for the same name.
        QCOMPARE(QString(typeid(*made).name()), QString(typeid(*expected).name()));
        // What a node reports reads back into the same class.
        std::unique_ptr<moxComposerNode> again(factory.create(made->type()));
        QVERIFY(again && typeid(*again) == typeid(*made));
    }
    const QHash<QString, QString> types = factory.types();
    // The factory takes the underscore spelling used in its rows as well as the one the nodes
    // report, which the loop above has already tried.
    std::unique_ptr<moxComposerNode> integer(factory.create("vector_integer"));
    std::unique_ptr<moxComposerNode> real(factory.create("vector_real"));
    QVERIFY(integer && integer->type() == QLatin1String("vectorInteger"));
    QVERIFY(real && real->type() == QLatin1String("vectorReal"));
    QVERIFY(!factory.create("quat_divide"));
    // create goes by type names: a display name gives null, and so does a name with the wrong
    // case.
    QVERIFY(!factory.create("Matrix Square Real"));
    QVERIFY(!factory.create("Vector3d"));
}

// Every node made, run twice with nothing connected, destroyed: no crash and no sanitizer report.
void tst_algebraNodes::smokeRunWithoutInputs()
{
    moxComposerFactory factory;
    // Nodes without inputs log warnings, so the level is set to Fatal for the two runs of each
    // node.
    tstLogCapture log(moxLog::Fatal);
    for (const tstAlgebraNodeType &entry : algebraNodeTypes()) {
        std::unique_ptr<moxComposerNode> node(factory.create(entry.first));
        QVERIFY(node);
        run(node.get());
        // The second run starts from the state that the first one left behind, not from that of a
        // new node.
        run(node.get());
    }
}

QTEST_MAIN(tst_algebraNodes)

#include "tst_algebraNodes.moc"
