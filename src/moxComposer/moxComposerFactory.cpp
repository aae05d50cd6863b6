/*
 * Keeps a catalogue of node types and builds nodes from it. The constructor fills the private
 * tables, one row per type: a display label, a type string, tags and an HTML description, with the
 * larger families added by the group methods further down. Four getters hand those tables out,
 * while create() turns a type string into a new node through its own chain of tests. A row and its
 * test are joined only by the type string, so a new node type needs both, a row to be listed and a
 * test to be built, and the two must be kept in step by hand.
 */
#include "moxComposerFactory.h"
#include "moxComposerFactory_p.h"
#include "moxComposerNodeAnySource.h"
#include "moxComposerNodeAnyTag.h"
#include "moxComposerNodeBoolean.h"
#include "moxComposerNodeBooleanOperatorBinary.h"
#include "moxComposerNodeBooleanOperatorUnary.h"
#include "moxComposerNodeComposite.h"
#include "moxComposerNodeControlCase.h"
#include "moxComposerNodeControlDoWhile.h"
#include "moxComposerNodeControlFor.h"
#include "moxComposerNodeControlForEach.h"
#include "moxComposerNodeControlIf.h"
#include "moxComposerNodeControlMap.h"
#include "moxComposerNodeControlWhile.h"
#include "moxComposerNodeControllerRunRank.h"
#include "moxComposerNodeData.h"
#include "moxComposerNodeE.h"
#include "moxComposerNodeFile.h"
#include "moxComposerNodeInteger.h"
#include "moxComposerNodeLogger.h"
#include "moxComposerNodeNumberAlmosteq.h"
#include "moxComposerNodeNumberComparator.h"
#include "moxComposerNodeNumberOperatorBinary.h"
#include "moxComposerNodeNumberOperatorUnary.h"
#include "moxComposerNodePi.h"
#include "moxComposerNodeProcess.h"
#include "moxComposerNodeReal.h"
#include "moxComposerNodeString.h"
#include "moxComposerNodeStringList.h"
#include "moxComposerNodeStringOperatorBinary.h"
#include "moxComposerNodeStringOperatorBinaryLogic.h"
#include "moxComposerNodeView.h"

#include <moxCore/moxGlobal>

namespace {
// Description shared by the rows that have no text of their own. Copies of a QString share one
// buffer, so the many uses cost no extra text, and an edit here reaches each of those rows. It is
// wrapped in a paragraph element like the written descriptions, so a reader of the table can treat
// both alike.
const QString placeholder = QStringLiteral("<p>Description not yet filled!</p>");
} // namespace

// Fills the tables that the getters return. A row is passed as label, type string, tags and
// description, and the second value has to match a test in create() letter for letter before a
// node can be built from it. For example, the row labelled Pi carries the type pi: create()
// answers pi but returns null for Pi. The QObject gets no parent, so whoever makes the factory
// must also delete it.
moxComposerFactory::moxComposerFactory() : QObject(nullptr), d(new moxComposerFactoryPrivate)
{
    // The leading colon makes this a path in Qt's resource system, so the page must be built into
    // the program's resources under this exact name. The call is made here in the constructor,
    // whether or not anyone later asks for the text, and again for each new factory.
    d->add(QStringLiteral("Pi"), QStringLiteral("pi"), {QStringLiteral("constant"), QStringLiteral("pi")},
           moxReadFile(QStringLiteral(":moxComposer/moxComposerNodePi.html")));
    d->add(QStringLiteral("E"), QStringLiteral("e"), {QStringLiteral("constant"), QStringLiteral("e")},
           moxReadFile(QStringLiteral(":moxComposer/moxComposerNodeE.html")));
    // Label and type differ by more than case: create() tests ControllerRunRank, without
    // underscores. Lower-casing a label is therefore no way to find its type; only the pair in the
    // row is. The distributed tag is shared with the Remote and Remote Submit rows.
    d->add(QStringLiteral("CONTROLLER_RUN_RANK"), QStringLiteral("ControllerRunRank"),
           {QStringLiteral("constant"), QStringLiteral("rank"), QStringLiteral("distributed")},
           QStringLiteral("<p>Controller rank value when communicating with remote slaves.</p>"));
    // The six rows from here to File carry the primitive tag, and no other row uses it.
    d->add(QStringLiteral("Boolean"), QStringLiteral("boolean"),
           {QStringLiteral("primitive"), QStringLiteral("boolean")}, QStringLiteral("<p>Boolean node</p>"));
    // Integer and Real also carry the number tag, which the unary and binary number operators
    // share, so a selection by number gives both the values and the operations on them.
    d->add(QStringLiteral("Integer"), QStringLiteral("integer"),
           {QStringLiteral("primitive"), QStringLiteral("integer"), QStringLiteral("number")},
           QStringLiteral("<p>Integer node</p>"));
    d->add(QStringLiteral("Real"), QStringLiteral("real"),
           {QStringLiteral("primitive"), QStringLiteral("real"), QStringLiteral("number")},
           QStringLiteral("<p>Real node</p>"));
    d->add(QStringLiteral("String"), QStringLiteral("string"),
           {QStringLiteral("primitive"), QStringLiteral("string")}, QStringLiteral("<p>String node</p>"));
    d->add(QStringLiteral("StringList"), QStringLiteral("stringList"),
           {QStringLiteral("primitive"), QStringLiteral("string"), QStringLiteral("strings")}, placeholder);
    d->add(QStringLiteral("File"), QStringLiteral("file"),
           {QStringLiteral("primitive"), QStringLiteral("file")}, QStringLiteral("<p>File node</p>"));

    // The group methods only add rows to the same tables and read nothing that another group
    // added. One can be extended without touching the others, as long as its labels and type
    // strings stay different from those already used.
    initNodeNumberOperatorUnary();
    initNodeNumberOperatorBinary();

    // Only this row carries the comparison tag. The number comparators, such as gt and equal, are
    // tagged number, operator and binary instead, so a selection by comparison does not include
    // them.
    d->add(QStringLiteral("String Equality"), QStringLiteral("string_equality"),
           {QStringLiteral("string"), QStringLiteral("comparison"), QStringLiteral("equality")},
           QStringLiteral("<p>Test the equality of two strings</p>"));
    // The plain word append belongs to strings: create() answers it with the binary string
    // operator. An append for some other kind of data needs a type string of its own.
    d->add(QStringLiteral("Append"), QStringLiteral("append"),
           {QStringLiteral("concatenate"), QStringLiteral("operator"), QStringLiteral("append"),
            QStringLiteral("string")},
           placeholder);

    initNodeBooleanOperators();
    initNodeArrayScalar();
    initNodeVectorInteger();
    initNodeVectorReal();
    initNodeMatrixSquareReal();
    initNodeVector3D();
    initNodeQuaternion();
    initNodeContainerData();
    initNodeControl();

    d->add(QStringLiteral("Logger"), QStringLiteral("logger"),
           {QStringLiteral("logger"), QStringLiteral("debug")}, placeholder);
    d->add(QStringLiteral("Generic Data"), QStringLiteral("data"), {QStringLiteral("data")}, placeholder);
    d->add(QStringLiteral("Generic Process"), QStringLiteral("process"), {QStringLiteral("process")},
           placeholder);
    d->add(QStringLiteral("Generic View"), QStringLiteral("view"), {QStringLiteral("view")}, placeholder);
    d->add(QStringLiteral("Remote"), QStringLiteral("remote"),
           {QStringLiteral("distributed"), QStringLiteral("tcp"), QStringLiteral("remote"),
            QStringLiteral("world")},
           QStringLiteral("<p>Execute a subcomposition on a remote node</p>"));
    d->add(QStringLiteral("Remote Submit"), QStringLiteral("remoteSubmit"),
           {QStringLiteral("distributed"), QStringLiteral("tcp"), QStringLiteral("remote"),
            QStringLiteral("submit"), QStringLiteral("job")},
           QStringLiteral("<p>Submit a job on a remote cluster/machine. The output is the jobid.</p>"));
}

// Frees the tables only. The nodes built by create() are not recorded in the factory, so they
// outlive it and remain their callers' to delete.
moxComposerFactory::~moxComposerFactory()
{
    delete d;
}

// Compares the type with one literal after another and returns at the first match. Whole strings
// are compared and case counts, so gte runs past the gt test and builds the Gte comparator, while
// Gte, which is a label, falls through to null. No literal is tested twice, so the order of the
// tests affects speed and not the result. An empty string matches none of them. The composition
// reader passes in these same strings, so renaming one makes a composition saved with the old name
// get null for that node.
moxComposerNode *moxComposerFactory::create(const QString &type)
{
    // A composite can be asked for by type, although the constructor adds no row for it, so do not
    // take the rows as the full list of what can be built.
    if (type == QLatin1String("composite"))
        return new moxComposerNodeComposite;

    if (type == QLatin1String("pi"))
        return new moxComposerNodePi;
    if (type == QLatin1String("e"))
        return new moxComposerNodeE;
    if (type == QLatin1String("ControllerRunRank"))
        return new moxComposerNodeControllerRunRank;
    // Without rows of their own, but a composition holding them must read back.
    if (type == QLatin1String("AnyTag"))
        return new moxComposerNodeAnyTag;
    if (type == QLatin1String("AnySource"))
        return new moxComposerNodeAnySource;

    if (type == QLatin1String("boolean"))
        return new moxComposerNodeBoolean;
    if (type == QLatin1String("integer"))
        return new moxComposerNodeInteger;
    if (type == QLatin1String("real"))
        return new moxComposerNodeReal;
    if (type == QLatin1String("string"))
        return new moxComposerNodeString;
    if (type == QLatin1String("file"))
        return new moxComposerNodeFile;
    if (type == QLatin1String("stringList"))
        return new moxComposerNodeStringList;

    // Data arrays.

    // Square real matrices.

    // Integer vectors, real vectors, the integer vector append.

    // Scalar arrays, meta arrays.

    // 3D vectors, quaternions.

    // Boolean, number and string operators, number comparators.
    if (type == QLatin1String("not"))
        return new moxComposerNodeBooleanOperatorUnaryNot;
    // The two-operand operators come from the Binary classes, whereas not comes from the Unary
    // one. The rows show the same split in their tags, unary for not and binary for the other
    // eight.
    if (type == QLatin1String("and"))
        return new moxComposerNodeBooleanOperatorBinaryAnd;
    if (type == QLatin1String("or"))
        return new moxComposerNodeBooleanOperatorBinaryOr;
    if (type == QLatin1String("xor"))
        return new moxComposerNodeBooleanOperatorBinaryXor;
    if (type == QLatin1String("nand"))
        return new moxComposerNodeBooleanOperatorBinaryNand;
    if (type == QLatin1String("nor"))
        return new moxComposerNodeBooleanOperatorBinaryNor;
    if (type == QLatin1String("xnor"))
        return new moxComposerNodeBooleanOperatorBinaryXnor;
    if (type == QLatin1String("imp"))
        return new moxComposerNodeBooleanOperatorBinaryImp;
    if (type == QLatin1String("nimp"))
        return new moxComposerNodeBooleanOperatorBinaryNimp;

    // From abs to tan these tests build the 21 types listed by initNodeNumberOperatorUnary(). The
    // string operators append and string_equality sit among them by position only; their rows are
    // in the constructor. A new unary number type needs a row there and a test here.
    if (type == QLatin1String("abs"))
        return new moxComposerNodeNumberOperatorUnaryAbs;
    if (type == QLatin1String("acos"))
        return new moxComposerNodeNumberOperatorUnaryAcos;
    if (type == QLatin1String("asin"))
        return new moxComposerNodeNumberOperatorUnaryAsin;
    if (type == QLatin1String("atan"))
        return new moxComposerNodeNumberOperatorUnaryAtan;
    if (type == QLatin1String("append"))
        return new moxComposerNodeStringOperatorBinaryAppend;
    if (type == QLatin1String("string_equality"))
        return new moxComposerNodeStringOperatorBinaryLogicEquality;
    if (type == QLatin1String("ceil"))
        return new moxComposerNodeNumberOperatorUnaryCeil;
    if (type == QLatin1String("cos"))
        return new moxComposerNodeNumberOperatorUnaryCos;
    if (type == QLatin1String("decr"))
        return new moxComposerNodeNumberOperatorUnaryDecr;
    // The type is lower case throughout, although the class name ends in Deg2Rad and the label is
    // Deg2rad. Only the lower-case form is answered, and the same goes for rad2deg.
    if (type == QLatin1String("deg2rad"))
        return new moxComposerNodeNumberOperatorUnaryDeg2Rad;
    // A different type from expn, which is tested with the binary operators below; whole-string
    // comparison keeps the two apart.
    if (type == QLatin1String("exp"))
        return new moxComposerNodeNumberOperatorUnaryExp;
    if (type == QLatin1String("floor"))
        return new moxComposerNodeNumberOperatorUnaryFloor;
    if (type == QLatin1String("incr"))
        return new moxComposerNodeNumberOperatorUnaryIncr;
    if (type == QLatin1String("inv"))
        return new moxComposerNodeNumberOperatorUnaryInv;
    if (type == QLatin1String("ln"))
        return new moxComposerNodeNumberOperatorUnaryLn;
    if (type == QLatin1String("log10"))
        return new moxComposerNodeNumberOperatorUnaryLog10;
    if (type == QLatin1String("opp"))
        return new moxComposerNodeNumberOperatorUnaryOpp;
    if (type == QLatin1String("rad2deg"))
        return new moxComposerNodeNumberOperatorUnaryRad2Deg;
    if (type == QLatin1String("round"))
        return new moxComposerNodeNumberOperatorUnaryRound;
    if (type == QLatin1String("sin"))
        return new moxComposerNodeNumberOperatorUnarySin;
    if (type == QLatin1String("square"))
        return new moxComposerNodeNumberOperatorUnarySquare;
    if (type == QLatin1String("sqrt"))
        return new moxComposerNodeNumberOperatorUnarySqrt;
    if (type == QLatin1String("tan"))
        return new moxComposerNodeNumberOperatorUnaryTan;

    if (type == QLatin1String("eucldiv"))
        return new moxComposerNodeNumberOperatorBinaryEucldiv;
    if (type == QLatin1String("expn"))
        return new moxComposerNodeNumberOperatorBinaryExpn;
    if (type == QLatin1String("logn"))
        return new moxComposerNodeNumberOperatorBinaryLogn;
    if (type == QLatin1String("max"))
        return new moxComposerNodeNumberOperatorBinaryMax;
    if (type == QLatin1String("min"))
        return new moxComposerNodeNumberOperatorBinaryMin;
    if (type == QLatin1String("minus"))
        return new moxComposerNodeNumberOperatorBinaryMinus;
    if (type == QLatin1String("modulo"))
        return new moxComposerNodeNumberOperatorBinaryModulo;
    if (type == QLatin1String("mult"))
        return new moxComposerNodeNumberOperatorBinaryMult;
    if (type == QLatin1String("plus"))
        return new moxComposerNodeNumberOperatorBinaryPlus;
    if (type == QLatin1String("posnthroot"))
        return new moxComposerNodeNumberOperatorBinaryPosnthroot;
    if (type == QLatin1String("power"))
        return new moxComposerNodeNumberOperatorBinaryPower;
    if (type == QLatin1String("ratio"))
        return new moxComposerNodeNumberOperatorBinaryRatio;

    // The comparators have classes of their own, but their rows share the number, operator and
    // binary tags with arithmetic such as plus. The tags alone therefore do not show which types
    // answer true or false.
    if (type == QLatin1String("equal"))
        return new moxComposerNodeNumberComparatorEqual;
    if (type == QLatin1String("notequal"))
        return new moxComposerNodeNumberComparatorNotequal;
    if (type == QLatin1String("gt"))
        return new moxComposerNodeNumberComparatorGt;
    if (type == QLatin1String("lt"))
        return new moxComposerNodeNumberComparatorLt;
    if (type == QLatin1String("gte"))
        return new moxComposerNodeNumberComparatorGte;
    if (type == QLatin1String("lte"))
        return new moxComposerNodeNumberComparatorLte;

    if (type == QLatin1String("almosteq"))
        return new moxComposerNodeNumberAlmosteq;
    if (type == QLatin1String("notalmosteq"))
        return new moxComposerNodeNumberNotalmosteq;

    // Control nodes, one test for each row of initNodeControl(). When a graph is built,
    // moxComposerGraphNodeBegin and moxComposerGraphNodeEnd look for the moxComposerNodeControl
    // base before they try a composite.
    if (type == QLatin1String("case"))
        return new moxComposerNodeControlCase;
    // The type contains exactly one space. Spellings such as dowhile or do_while would get null.
    if (type == QLatin1String("do while"))
        return new moxComposerNodeControlDoWhile;
    if (type == QLatin1String("if"))
        return new moxComposerNodeControlIf;
    if (type == QLatin1String("for"))
        return new moxComposerNodeControlFor;
    if (type == QLatin1String("foreach"))
        return new moxComposerNodeControlForEach;
    if (type == QLatin1String("map"))
        return new moxComposerNodeControlMap;
    if (type == QLatin1String("while"))
        return new moxComposerNodeControlWhile;

    if (type == QLatin1String("logger"))
        return new moxComposerNodeLogger;
    if (type == QLatin1String("data"))
        return new moxComposerNodeData;
    if (type == QLatin1String("process"))
        return new moxComposerNodeProcess;
    if (type == QLatin1String("view"))
        return new moxComposerNodeView;
    // "remote" and "remoteSubmit" are registered; their nodes come with the distributed evaluation.

    return nullptr;
}

// Returned by value. Qt containers share their data until one side writes, so the call is cheap,
// and a caller that sorts or edits its copy leaves the factory's list untouched.
QStringList moxComposerFactory::nodes()
{
    return d->nodes;
}

// The values are HTML: text written in this source, the contents of a resource page, or the shared
// placeholder. The caller gets its own copy, and looking up an unknown key there with value()
// gives a null QString, not an error.
QHash<QString, QString> moxComposerFactory::descriptions()
{
    return d->descriptions;
}

// In the operator groups the tags run from broad to narrow: Sqrt has number, operator, unary,
// sqrt. Tags are plain strings with no fixed set behind them, so a misspelt one compiles and
// simply becomes a new tag.
QHash<QString, QStringList> moxComposerFactory::tags()
{
    return d->tags;
}

// The table that leads to create(): it holds the type strings, which are what create()
// understands, whereas a label such as String Equality gets null there.
QHash<QString, QString> moxComposerFactory::types()
{
    return d->types;
}

// Adds the one-operand number types. Their tags follow one pattern: number, operator, unary and
// then the type string itself. Keep that last tag equal to the type when adding a row, since it is
// so in each row of this group.
void moxComposerFactory::initNodeNumberOperatorUnary()
{
    d->add(QStringLiteral("Abs"), QStringLiteral("abs"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("unary"),
            QStringLiteral("abs")},
           QStringLiteral("<p>Returns absolute value of the input number.</p>"));
    // Going by their texts, Incr and Decr undo each other: 4 becomes 5, and 5 becomes 4 again.
    d->add(QStringLiteral("Incr"), QStringLiteral("incr"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("unary"),
            QStringLiteral("incr")},
           QStringLiteral("<p>Increments the input number of one (equivalent to the '++' operator).</p>"));
    d->add(QStringLiteral("Decr"), QStringLiteral("decr"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("unary"),
            QStringLiteral("decr")},
           QStringLiteral("<p>Decrements the input number of one (equivalent to the '--' operator ).</p>"));
    // Easily confused with Inv, the next row: going by the two texts, an input of 4 gives -4 here
    // and 0.25 there.
    d->add(QStringLiteral("Opp"), QStringLiteral("opp"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("unary"),
            QStringLiteral("opp")},
           QStringLiteral("<p>Returns opposite of the input number.</p>"));
    d->add(QStringLiteral("Inv"), QStringLiteral("inv"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("unary"),
            QStringLiteral("inv")},
           QStringLiteral("<p>Returns inverse of the input number.</p>"));
    d->add(QStringLiteral("Square"), QStringLiteral("square"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("unary"),
            QStringLiteral("square")},
           QStringLiteral("<p>Returns square of the input number.</p>"));
    d->add(QStringLiteral("Sqrt"), QStringLiteral("sqrt"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("unary"),
            QStringLiteral("sqrt")},
           QStringLiteral("<p>Returns square root of the input number.</p>"));
    d->add(
        QStringLiteral("Ln"), QStringLiteral("ln"),
        {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("unary"), QStringLiteral("ln")},
        QStringLiteral("<p>Returns the natural logarithm of the input number.</p>"));
    d->add(QStringLiteral("Log10"), QStringLiteral("log10"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("unary"),
            QStringLiteral("log10")},
           QStringLiteral("<p>Returns the binary logarithm in base 10 of the input number.</p>"));
    d->add(QStringLiteral("Exp"), QStringLiteral("exp"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("unary"),
            QStringLiteral("exp")},
           QStringLiteral("<p>Returns the exponential value of the input number.</p>"));
    d->add(QStringLiteral("Cos"), QStringLiteral("cos"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("unary"),
            QStringLiteral("cos")},
           QStringLiteral("<p>Returns the cosine of the input number.</p>"));
    d->add(QStringLiteral("Sin"), QStringLiteral("sin"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("unary"),
            QStringLiteral("sin")},
           QStringLiteral("<p>Returns the sine of the input number.</p>"));
    d->add(QStringLiteral("Tan"), QStringLiteral("tan"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("unary"),
            QStringLiteral("tan")},
           QStringLiteral("<p>Returns the tangent of the input number.</p>"));
    d->add(QStringLiteral("Acos"), QStringLiteral("acos"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("unary"),
            QStringLiteral("acos")},
           placeholder);
    d->add(QStringLiteral("Asin"), QStringLiteral("asin"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("unary"),
            QStringLiteral("asin")},
           placeholder);
    d->add(QStringLiteral("Atan"), QStringLiteral("atan"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("unary"),
            QStringLiteral("atan")},
           placeholder);
    d->add(QStringLiteral("Deg2rad"), QStringLiteral("deg2rad"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("unary"),
            QStringLiteral("deg2rad")},
           placeholder);
    d->add(QStringLiteral("Rad2deg"), QStringLiteral("rad2deg"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("unary"),
            QStringLiteral("rad2deg")},
           placeholder);
    // Ceil and Floor part ways on numbers that are not whole. For 2.5 the following integer is 3
    // and the previous one is 2; for -2.5 they are -2 and -3.
    d->add(QStringLiteral("Ceil"), QStringLiteral("ceil"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("unary"),
            QStringLiteral("ceil")},
           QStringLiteral("<p>Ceiling function  (smallest following integer)</p>"));
    d->add(QStringLiteral("Floor"), QStringLiteral("floor"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("unary"),
            QStringLiteral("floor")},
           QStringLiteral("<p>Compute the largest previous integer</p>"));
    d->add(QStringLiteral("Round"), QStringLiteral("round"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("unary"),
            QStringLiteral("round")},
           QStringLiteral("<p>Round the number</p>"));
}

// Adds twelve arithmetic types and eight comparators as one group, all tagged number, operator,
// binary and their own type string. The descriptions speak of lhs and rhs, the left and right
// operands, which matters wherever swapping them changes the result.
void moxComposerFactory::initNodeNumberOperatorBinary()
{
    d->add(QStringLiteral("Eucldiv"), QStringLiteral("eucldiv"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("binary"),
            QStringLiteral("eucldiv")},
           placeholder);
    d->add(QStringLiteral("Expn"), QStringLiteral("expn"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("binary"),
            QStringLiteral("expn")},
           placeholder);
    d->add(QStringLiteral("Logn"), QStringLiteral("logn"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("binary"),
            QStringLiteral("logn")},
           placeholder);
    d->add(QStringLiteral("Max"), QStringLiteral("max"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("binary"),
            QStringLiteral("max")},
           QStringLiteral("<p>Compute the maximum of two numbers.</p>"));
    // Operand order counts: by this text, lhs 5 and rhs 3 give 2, and swapping them gives -2.
    d->add(QStringLiteral("Minus"), QStringLiteral("minus"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("binary"),
            QStringLiteral("minus")},
           QStringLiteral("<p>Subtract rhs from lhs</p>"));
    d->add(QStringLiteral("Min"), QStringLiteral("min"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("binary"),
            QStringLiteral("min")},
           QStringLiteral("<p>Compute the minimum of two numbers</p>"));
    d->add(QStringLiteral("Modulo"), QStringLiteral("modulo"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("binary"),
            QStringLiteral("modulo")},
           placeholder);
    d->add(QStringLiteral("Mult"), QStringLiteral("mult"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("binary"),
            QStringLiteral("mult")},
           QStringLiteral("<p>Multiply two numbers</p>"));
    d->add(QStringLiteral("Plus"), QStringLiteral("plus"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("binary"),
            QStringLiteral("plus")},
           QStringLiteral("<p>Compute the sum of two numbers</p>"));
    d->add(QStringLiteral("Posnthroot"), QStringLiteral("posnthroot"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("binary"),
            QStringLiteral("posnthroot")},
           placeholder);
    // Order counts here as well: lhs 2 and rhs 3 give 8, while lhs 3 and rhs 2 give 9.
    d->add(QStringLiteral("Power"), QStringLiteral("power"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("binary"),
            QStringLiteral("power")},
           QStringLiteral("<p>Compute lhs at the power of rhs</p>"));
    d->add(QStringLiteral("Ratio"), QStringLiteral("ratio"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("binary"),
            QStringLiteral("ratio")},
           placeholder);
    d->add(QStringLiteral("Equal"), QStringLiteral("equal"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("binary"),
            QStringLiteral("equal")},
           QStringLiteral("<p>Returns true if lhs is equal to rhs</p>"));
    d->add(QStringLiteral("Notequal"), QStringLiteral("notequal"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("binary"),
            QStringLiteral("notequal")},
           placeholder);
    d->add(QStringLiteral("Gt"), QStringLiteral("gt"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("binary"),
            QStringLiteral("gt")},
           QStringLiteral("<p>Returns true if lhs is greater than rhs</p>"));
    d->add(QStringLiteral("Lt"), QStringLiteral("lt"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("binary"),
            QStringLiteral("lt")},
           QStringLiteral("<p>Returns true if lhs is less than rhs</p>"));
    // Differs from Gt only when the operands are equal: 3 against 3 is false for gt and true for
    // gte. Lt and Lte differ in the same way.
    d->add(QStringLiteral("Gte"), QStringLiteral("gte"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("binary"),
            QStringLiteral("gte")},
           QStringLiteral("<p>Returns true if lhs is greater or equal than rhs</p>"));
    d->add(QStringLiteral("Lte"), QStringLiteral("lte"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("binary"),
            QStringLiteral("lte")},
           QStringLiteral("<p>Returns true if lhs is less or equal than rhs</p>"));
    d->add(QStringLiteral("Almosteq"), QStringLiteral("almosteq"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("binary"),
            QStringLiteral("almosteq")},
           placeholder);
    d->add(QStringLiteral("Notalmosteq"), QStringLiteral("notalmosteq"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("binary"),
            QStringLiteral("notalmosteq")},
           placeholder);
}

// Adds nine rows, one unary and eight binary. The Boolean value node has the boolean tag too, so
// that tag selects values and operators together, and the operator tag is what tells them apart.
void moxComposerFactory::initNodeBooleanOperators()
{
    d->add(QStringLiteral("Not"), QStringLiteral("not"),
           {QStringLiteral("boolean"), QStringLiteral("operator"), QStringLiteral("unary"),
            QStringLiteral("not")},
           placeholder);
    d->add(QStringLiteral("And"), QStringLiteral("and"),
           {QStringLiteral("boolean"), QStringLiteral("operator"), QStringLiteral("binary"),
            QStringLiteral("and")},
           placeholder);
    d->add(QStringLiteral("Or"), QStringLiteral("or"),
           {QStringLiteral("boolean"), QStringLiteral("operator"), QStringLiteral("binary"),
            QStringLiteral("or")},
           placeholder);
    d->add(QStringLiteral("Xor"), QStringLiteral("xor"),
           {QStringLiteral("boolean"), QStringLiteral("operator"), QStringLiteral("binary"),
            QStringLiteral("xor")},
           placeholder);
    d->add(QStringLiteral("Nand"), QStringLiteral("nand"),
           {QStringLiteral("boolean"), QStringLiteral("operator"), QStringLiteral("binary"),
            QStringLiteral("nand")},
           placeholder);
    d->add(QStringLiteral("Nor"), QStringLiteral("nor"),
           {QStringLiteral("boolean"), QStringLiteral("operator"), QStringLiteral("binary"),
            QStringLiteral("nor")},
           placeholder);
    d->add(QStringLiteral("Xnor"), QStringLiteral("xnor"),
           {QStringLiteral("boolean"), QStringLiteral("operator"), QStringLiteral("binary"),
            QStringLiteral("xnor")},
           placeholder);
    d->add(QStringLiteral("Imp"), QStringLiteral("imp"),
           {QStringLiteral("boolean"), QStringLiteral("operator"), QStringLiteral("binary"),
            QStringLiteral("imp")},
           placeholder);
    d->add(QStringLiteral("Nimp"), QStringLiteral("nimp"),
           {QStringLiteral("boolean"), QStringLiteral("operator"), QStringLiteral("binary"),
            QStringLiteral("nimp")},
           placeholder);
}

void moxComposerFactory::initNodeArrayScalar() {}

void moxComposerFactory::initNodeContainerData() {}

void moxComposerFactory::initNodeVectorInteger() {}

void moxComposerFactory::initNodeVectorReal() {}

void moxComposerFactory::initNodeMatrixSquareReal() {}

void moxComposerFactory::initNodeVector3D() {}

void moxComposerFactory::initNodeQuaternion() {}

// Adds the seven control types. Case and If take their descriptions from resource pages, so
// renaming one of those pages means changing the path here; the others use text held in this
// source.
void moxComposerFactory::initNodeControl()
{
    d->add(QStringLiteral("Case"), QStringLiteral("case"),
           {QStringLiteral("control"), QStringLiteral("case")},
           moxReadFile(QStringLiteral(":moxComposer/moxComposerNodeControlCase.html")));
    // The two words become separate tags, so this row and While share the while tag. The type
    // string keeps them together with a space, as create() expects.
    d->add(QStringLiteral("Do While"), QStringLiteral("do while"),
           {QStringLiteral("control"), QStringLiteral("do"), QStringLiteral("while")}, placeholder);
    d->add(QStringLiteral("If"), QStringLiteral("if"), {QStringLiteral("control"), QStringLiteral("if")},
           moxReadFile(QStringLiteral(":moxComposer/moxComposerNodeControlIf.html")));
    d->add(QStringLiteral("For"), QStringLiteral("for"), {QStringLiteral("control"), QStringLiteral("for")},
           placeholder);
    d->add(QStringLiteral("Foreach"), QStringLiteral("foreach"),
           {QStringLiteral("control"), QStringLiteral("foreach")}, placeholder);
    // The one row tagged container: by its text it takes a container and builds a new one from the
    // results, element by element.
    d->add(QStringLiteral("Map"), QStringLiteral("map"),
           {QStringLiteral("control"), QStringLiteral("map"), QStringLiteral("container")},
           QStringLiteral("<p>High order function: takes a container and applies a set of functions to each "
                          "of its element to generate a new container</p>"));
    d->add(QStringLiteral("While"), QStringLiteral("while"),
           {QStringLiteral("control"), QStringLiteral("while")}, placeholder);
}
