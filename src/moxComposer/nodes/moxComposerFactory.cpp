/*
 * Lists the node kinds a composition can use and creates a node from its type string. The
 * constructor fills the private catalogue through add(), partly itself and partly through the init
 * helpers, passing a title, a type string, tags and an HTML description per row; four getters hand
 * the catalogue out. create() works apart from it: it compares the string with a fixed chain of
 * names and does not look at the rows. A new kind therefore needs both a row and a branch with the
 * same spelling; a branch without a row can be built but is not listed.
 */
#include "moxComposerFactory.h"
#include "moxComposerFactory_p.h"
#include "moxComposerNodeAnySource.h"
#include "moxComposerNodeAnyTag.h"
#include <moxComposer/moxComposerNodeArrayData>
#include <moxComposer/moxComposerNodeArrayDataExtractor>
#include <moxComposer/moxComposerNodeArrayDataOperatorModifier>
#include <moxComposer/moxComposerNodeArrayDataOperatorModifierAll>
#include <moxComposer/moxComposerNodeArrayScalar>
#include <moxComposer/moxComposerNodeArrayScalarCopy>
#include <moxComposer/moxComposerNodeArrayScalarExtractor>
#include <moxComposer/moxComposerNodeArrayScalarOperatorBinary>
#include <moxComposer/moxComposerNodeArrayScalarOperatorModifier>
#include <moxComposer/moxComposerNodeArrayScalarOperatorModifierAll>
#include <moxComposer/moxComposerNodeArrayScalarReader>
#include <moxComposer/moxComposerNodeBoolean>
#include <moxComposer/moxComposerNodeBooleanOperatorBinary>
#include <moxComposer/moxComposerNodeBooleanOperatorUnary>
#include "moxComposerNodeComposite.h"
#include "moxComposerNodeControlCase.h"
#include "moxComposerNodeControlDoWhile.h"
#include "moxComposerNodeControlFor.h"
#include "moxComposerNodeControlForEach.h"
#include "moxComposerNodeControlIf.h"
#include "moxComposerNodeControlMap.h"
#include "moxComposerNodeControlWhile.h"
#include <moxComposer/moxComposerNodeControllerRunRank>
#include "moxComposerNodeData.h"
#include <moxComposer/moxComposerNodeE>
#include "moxComposerNodeFile.h"
#include <moxComposer/moxComposerNodeInteger>
#include "moxComposerNodeLogger.h"
#include <moxComposer/moxComposerNodeMatrixSquareReal>
#include <moxComposer/moxComposerNodeMetaScalarArray>
#include <moxComposer/moxComposerNodeMetaVector3DArray>
#include <moxComposer/moxComposerNodeNumberAlmosteq>
#include <moxComposer/moxComposerNodeNumberComparator>
#include <moxComposer/moxComposerNodeNumberOperatorBinary>
#include <moxComposer/moxComposerNodeNumberOperatorUnary>
#include <moxComposer/moxComposerNodePi>
#include "moxComposerNodeProcess.h"
#include <moxComposer/moxComposerNodeQuaternion>
#include <moxComposer/moxComposerNodeRemote>
#include <moxComposer/moxComposerNodeRemoteSubmit>
#include <moxComposer/moxComposerNodeReal>
#include <moxComposer/moxComposerNodeString>
#include <moxComposer/moxComposerNodeStringList>
#include <moxComposer/moxComposerNodeStringOperatorBinary>
#include <moxComposer/moxComposerNodeStringOperatorBinaryLogic>
#include <moxComposer/moxComposerNodeVector3D>
#include <moxComposer/moxComposerNodeVectorInteger>
#include <moxComposer/moxComposerNodeVectorReal>
#include "moxComposerNodeView.h"

#include <moxCore/moxGlobal>

namespace {
// Description passed for the rows that have no text of their own. As an object at namespace scope
// it is built during start-up, and the constructor and the init helpers read it, so a factory must
// not be created before that, for example from the static initialisation of another source file.
const QString placeholder = QStringLiteral("<p>Description not yet filled!</p>");
} // namespace

// Registers the whole catalogue once, so the rows are complete when the constructor returns. d is
// allocated in the initialiser list because the first add() and the helpers already write through
// it. The QObject base gets no parent, so no parent object deletes the factory.
moxComposerFactory::moxComposerFactory() : QObject(nullptr), d(new moxComposerFactoryPrivate)
{
    // The four arguments of a row are title, type string, tags and description. The second one
    // matters most: it has to match a comparison in create() letter for letter, here "pi". The
    // leading colon of the path is Qt's notation for a resource built into the program, so the
    // help text is not a loose file on disk.
    d->add(QStringLiteral("Pi"), QStringLiteral("pi"), {QStringLiteral("constant"), QStringLiteral("pi")},
           moxReadFile(QStringLiteral(":moxComposer/moxComposerNodePi.html")));
    d->add(QStringLiteral("E"), QStringLiteral("e"), {QStringLiteral("constant"), QStringLiteral("e")},
           moxReadFile(QStringLiteral(":moxComposer/moxComposerNodeE.html")));
    // Title and type differ in more than case: CONTROLLER_RUN_RANK is the title, ControllerRunRank
    // the string create() compares, capitals included. The same string in lower case would build
    // nothing.
    d->add(QStringLiteral("CONTROLLER_RUN_RANK"), QStringLiteral("ControllerRunRank"),
           {QStringLiteral("constant"), QStringLiteral("rank"), QStringLiteral("distributed")},
           QStringLiteral("<p>Controller rank value when communicating with remote slaves.</p>"));
    // The type string here is the one moxComposerNodeBoolean::type() returns, so a node written
    // out by its type() can be built again by create(). Changing it in one of the three places
    // breaks that round trip.
    d->add(QStringLiteral("Boolean"), QStringLiteral("boolean"),
           {QStringLiteral("primitive"), QStringLiteral("boolean")}, QStringLiteral("<p>Boolean node</p>"));
    // Integer and Real share the tag "number" with the numeric operators registered further down,
    // so a filter on that tag finds values and operators together. Boolean carries no such tag.
    d->add(QStringLiteral("Integer"), QStringLiteral("integer"),
           {QStringLiteral("primitive"), QStringLiteral("integer"), QStringLiteral("number")},
           QStringLiteral("<p>Integer node</p>"));
    d->add(QStringLiteral("Real"), QStringLiteral("real"),
           {QStringLiteral("primitive"), QStringLiteral("real"), QStringLiteral("number")},
           QStringLiteral("<p>Real node</p>"));
    d->add(QStringLiteral("String"), QStringLiteral("string"),
           {QStringLiteral("primitive"), QStringLiteral("string")}, QStringLiteral("<p>String node</p>"));
    // Type strings follow no single style: this one is in camel case, while others use
    // underscores. Its tags hold both "string" and "strings", so it is found under the first one
    // together with the plain String row.
    d->add(QStringLiteral("StringList"), QStringLiteral("stringList"),
           {QStringLiteral("primitive"), QStringLiteral("string"), QStringLiteral("strings")}, placeholder);
    d->add(QStringLiteral("File"), QStringLiteral("file"),
           {QStringLiteral("primitive"), QStringLiteral("file")}, QStringLiteral("<p>File node</p>"));

    // The helpers only pass further rows to add(). They read d, so they have to be called after it
    // is allocated, and each has to run once; a helper left out drops its group from the
    // catalogue, although create() would still build those nodes.
    initNodeNumberOperatorUnary();
    initNodeNumberOperatorBinary();

    // The two string operators have no helper of their own and are registered here, after the
    // numeric groups. Their branches in create() stand among the unary number operators.
    d->add(QStringLiteral("String Equality"), QStringLiteral("string_equality"),
           {QStringLiteral("string"), QStringLiteral("comparison"), QStringLiteral("equality")},
           QStringLiteral("<p>Test the equality of two strings</p>"));
    // The bare type "append" means the string operator. The append nodes of arrays and vectors
    // carry a prefix, as in "array_scalar_append" or "vectorReal_append", so they do not clash
    // with it.
    d->add(QStringLiteral("Append"), QStringLiteral("append"),
           {QStringLiteral("concatenate"), QStringLiteral("operator"), QStringLiteral("append"),
            QStringLiteral("string")},
           placeholder);

    // From here on come the booleans, then the containers and algebraic types, then the control
    // nodes. initNodeVectorReal() also registers one integer vector row, and
    // initNodeContainerData() the meta arrays next to the data arrays.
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
    // The three generic rows have plain one-word types, "data", "process" and "view"; the word
    // Generic stands in the title alone and must not be used with create().
    d->add(QStringLiteral("Generic Data"), QStringLiteral("data"), {QStringLiteral("data")}, placeholder);
    d->add(QStringLiteral("Generic Process"), QStringLiteral("process"), {QStringLiteral("process")},
           placeholder);
    d->add(QStringLiteral("Generic View"), QStringLiteral("view"), {QStringLiteral("view")}, placeholder);
    // Remote and Remote Submit are two kinds with their own types, "remote" and "remoteSubmit".
    // They share the tags "distributed", "tcp" and "remote"; "submit" and "job" belong to the
    // second, "world" to the first.
    d->add(QStringLiteral("Remote"), QStringLiteral("remote"),
           {QStringLiteral("distributed"), QStringLiteral("tcp"), QStringLiteral("remote"),
            QStringLiteral("world")},
           QStringLiteral("<p>Execute a subcomposition on a remote node</p>"));
    d->add(QStringLiteral("Remote Submit"), QStringLiteral("remoteSubmit"),
           {QStringLiteral("distributed"), QStringLiteral("tcp"), QStringLiteral("remote"),
            QStringLiteral("submit"), QStringLiteral("job")},
           QStringLiteral("<p>Submit a job on a remote cluster/machine. The output is the jobid.</p>"));
}

// Frees the catalogue alone. Nodes made by create() are not recorded in the factory, so they live
// on after it.
moxComposerFactory::~moxComposerFactory()
{
    delete d;
}

// Returns a new node for a type string, or null when no branch matches. The comparisons cover the
// whole string and respect case, so "Pi" or "pi " find nothing, and a short name never catches a
// longer one that starts with it. Because of that the order of the branches has no effect on the
// result, as long as no string is used twice. Each match allocates another node and keeps no
// pointer to it; the caller receives the only one the factory hands out.
moxComposerNode *moxComposerFactory::create(const QString &type)
{
    // Can be built but has no row in the catalogue, so a list made from nodes() does not offer it.
    if (type == QLatin1String("composite"))
        return new moxComposerNodeComposite;

    // The first branches build the constants, whose rows stand at the top of the constructor. "pi"
    // and "e" are in lower case, although the titles Pi and E are not.
    if (type == QLatin1String("pi"))
        return new moxComposerNodePi;
    if (type == QLatin1String("e"))
        return new moxComposerNodeE;
    // Mixed case, as in the row of this node; neither the title CONTROLLER_RUN_RANK nor a
    // lower-case form would match.
    if (type == QLatin1String("ControllerRunRank"))
        return new moxComposerNodeControllerRunRank;
    // Without rows of their own, but a composition holding them must read back.
    if (type == QLatin1String("AnyTag"))
        return new moxComposerNodeAnyTag;
    // Spelled with capitals like AnyTag above it, and likewise absent from the rows.
    if (type == QLatin1String("AnySource"))
        return new moxComposerNodeAnySource;

    // The plain value nodes. moxComposerNodeBoolean gives back "boolean" from type(), so for it
    // the string makes a full circle: create("boolean")->type() is "boolean" again.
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
    // Camel case, unlike "string" just above; "string_list" or "stringlist" would fall through to
    // the null at the end.
    if (type == QLatin1String("stringList"))
        return new moxComposerNodeStringList;

    // Data arrays.
    if (type == QLatin1String("array_data"))
        return new moxComposerNodeArrayData;
    // Three extractor strings start alike, and the plain one is a prefix of the other two. Since
    // whole strings are compared, "array_data_extractor_subarray" passes this branch by and
    // reaches its own.
    if (type == QLatin1String("array_data_extractor"))
        return new moxComposerNodeArrayDataExtractor;
    if (type == QLatin1String("array_data_extractor_subarray"))
        return new moxComposerNodeArrayDataExtractorSubArray;
    if (type == QLatin1String("array_data_extractor_array_part"))
        return new moxComposerNodeArrayDataExtractorArrayPart;
    // The branches for insert, set, append and prepend build classes named Operator without
    // Modifier, although one of the headers for them is named after a modifier; the strings do not
    // show this.
    if (type == QLatin1String("array_data_insert"))
        return new moxComposerNodeArrayDataOperatorInsert;
    // Two strings lead to the same class. Only "array_data_set" has a row, so the other is not
    // offered in the catalogue but still builds the node when a composition uses it. Removing it
    // would make such a composition fail with a null node.
    if (type == QLatin1String("array_data_set") || type == QLatin1String("array_data_replace"))
        return new moxComposerNodeArrayDataOperatorSet;
    if (type == QLatin1String("array_data_append"))
        return new moxComposerNodeArrayDataOperatorAppend;
    if (type == QLatin1String("array_data_prepend"))
        return new moxComposerNodeArrayDataOperatorPrepend;

    // Square real matrices.
    if (type == QLatin1String("matrix_square_real"))
        return new moxComposerNodeMatrixSquareReal;
    // The prefix changes here: the matrix itself is "matrix_square_real", while its extractor and
    // operators start with "matrixSquare_real_". "matrix_square_real_inverse" would match nothing.
    if (type == QLatin1String("matrixSquare_real_extractor"))
        return new moxComposerNodeMatrixSquareRealExtractor;
    if (type == QLatin1String("matrixSquare_real_transpose"))
        return new moxComposerNodeMatrixSquareRealOperatorUnaryTranspose;
    if (type == QLatin1String("matrixSquare_real_inverse"))
        return new moxComposerNodeMatrixSquareRealOperatorUnaryInverse;
    // Determinant and trace go to classes with Scalar in their name, transpose and inverse to the
    // plain unary ones. Keep this in mind when adding a unary matrix operator by copying a branch.
    if (type == QLatin1String("matrixSquare_real_determinant"))
        return new moxComposerNodeMatrixSquareRealOperatorUnaryScalarDeterminant;
    if (type == QLatin1String("matrixSquare_real_trace"))
        return new moxComposerNodeMatrixSquareRealOperatorUnaryScalarTrace;
    // Sum, substract and mult build Binary classes, in contrast to the vector strings with
    // underscores, where "vector_real_sum" builds a Modifier.
    if (type == QLatin1String("matrixSquare_real_sum"))
        return new moxComposerNodeMatrixSquareRealOperatorBinarySum;
    if (type == QLatin1String("matrixSquare_real_substract"))
        return new moxComposerNodeMatrixSquareRealOperatorBinarySubstract;
    if (type == QLatin1String("matrixSquare_real_mult"))
        return new moxComposerNodeMatrixSquareRealOperatorBinaryMult;
    // The strings name the operands in order, the classes the side: "ProductMatrixVector" builds
    // RightProductMV and "ProductVectorMatrix" builds LeftProductVM. The endings MV and VM are the
    // quick check that a pair is not crossed.
    if (type == QLatin1String("matrixSquare_real_ProductMatrixVector"))
        return new moxComposerNodeMatrixSquareRealOperatorBinaryRightProductMV;
    if (type == QLatin1String("matrixSquare_real_ProductVectorMatrix"))
        return new moxComposerNodeMatrixSquareRealOperatorBinaryLeftProductVM;
    // The row and column variants differ by three letters, Row against Col, in both the string and
    // the class. The end of the string is in camel case, so case matters within it.
    if (type == QLatin1String("matrixSquare_real_ReplaceRowMatrixByVector"))
        return new moxComposerNodeMatrixSquareRealOperatorBinaryReplaceRowMatrixByVector;
    if (type == QLatin1String("matrixSquare_real_ReplaceColMatrixByVector"))
        return new moxComposerNodeMatrixSquareRealOperatorBinaryReplaceColMatrixByVector;

    // Integer vectors, real vectors, the integer vector append.
    if (type == QLatin1String("vector_integer") || type == QLatin1String("vectorInteger"))
        return new moxComposerNodeVectorInteger;
    // The node itself answers to "vector_integer" and "vectorInteger", but this extractor has one
    // spelling only. The alias of the container does not carry over to the names built on it.
    if (type == QLatin1String("vector_integer_extractor"))
        return new moxComposerNodeVectorIntegerExtractor;
    // Unlike its neighbours, this string has no underscores at all; it is the one the matching row
    // uses.
    if (type == QLatin1String("vectorIntegerExtractorSubVector"))
        return new moxComposerNodeVectorIntegerExtractorSubVector;
    if (type == QLatin1String("vector_integer_set"))
        return new moxComposerNodeVectorIntegerOperatorModifierSet;
    // Two families differ only in their prefix. "vector_integer_sum" builds this Modifier class,
    // which the catalogue describes as adding a value to one item; "vectorInteger_sum" below
    // builds the Binary class. Both are valid types, so a mix-up gives no null but a node of
    // another kind.
    if (type == QLatin1String("vector_integer_sum"))
        return new moxComposerNodeVectorIntegerOperatorModifierSum;
    if (type == QLatin1String("vector_integer_substract"))
        return new moxComposerNodeVectorIntegerOperatorModifierSubstract;
    if (type == QLatin1String("vector_integer_mult"))
        return new moxComposerNodeVectorIntegerOperatorModifierMult;
    if (type == QLatin1String("vector_integer_divide"))
        return new moxComposerNodeVectorIntegerOperatorModifierDivide;
    // The variants for the whole vector end in "_all", and addition is called "add" here, not
    // "sum" as in the single-item string. "vector_integer_sum_all" therefore matches nothing.
    if (type == QLatin1String("vector_integer_add_all"))
        return new moxComposerNodeVectorIntegerOperatorModifierAllAdd;
    if (type == QLatin1String("vector_integer_substract_all"))
        return new moxComposerNodeVectorIntegerOperatorModifierAllSubstract;
    if (type == QLatin1String("vector_integer_mult_all"))
        return new moxComposerNodeVectorIntegerOperatorModifierAllMult;
    if (type == QLatin1String("vector_integer_divide_all"))
        return new moxComposerNodeVectorIntegerOperatorModifierAllDivide;
    // The camel-case family begins here and maps to the Unary, Binary and Homothetic classes,
    // whereas the underscore strings above map to the container, its extractor and the Modifier
    // classes.
    if (type == QLatin1String("vectorInteger_unit"))
        return new moxComposerNodeVectorIntegerOperatorUnaryUnitary;
    // The norm and, further down, the dot product go to classes with Scalar in their name, the
    // unit vector and the sum to classes without it.
    if (type == QLatin1String("vectorInteger_norm"))
        return new moxComposerNodeVectorIntegerOperatorUnaryScalarNorm;
    if (type == QLatin1String("vectorInteger_sum"))
        return new moxComposerNodeVectorIntegerOperatorBinarySum;
    if (type == QLatin1String("vectorInteger_substract"))
        return new moxComposerNodeVectorIntegerOperatorBinarySubstract;
    if (type == QLatin1String("vectorInteger_dot_prod"))
        return new moxComposerNodeVectorIntegerOperatorBinaryScalarDotProd;
    // The "scal" strings map to classes called Homothetic, and "divide" becomes Division in the
    // class name. Single-item and whole-vector division use Divide instead.
    if (type == QLatin1String("vectorInteger_scal_mult"))
        return new moxComposerNodeVectorIntegerOperatorHomotheticMult;
    if (type == QLatin1String("vectorInteger_scal_divide"))
        return new moxComposerNodeVectorIntegerOperatorHomotheticDivision;
    // The two operators on a part of the vector use a type string that follows the class name,
    // without the moxComposerNode prefix and with a small v at the start.
    if (type == QLatin1String("vectorIntegerOperatorModifierPartSum"))
        return new moxComposerNodeVectorIntegerOperatorModifierPartSum;
    if (type == QLatin1String("vectorIntegerOperatorModifierPartSubstract"))
        return new moxComposerNodeVectorIntegerOperatorModifierPartSubstract;
    // The real vectors repeat the integer scheme with the same suffixes, so a change to one family
    // usually has a twin in the other. Here too two spellings build the container, and only
    // "vector_real" has a row.
    if (type == QLatin1String("vector_real") || type == QLatin1String("vectorReal"))
        return new moxComposerNodeVectorReal;
    if (type == QLatin1String("vector_real_extractor"))
        return new moxComposerNodeVectorRealExtractor;
    if (type == QLatin1String("vectorRealExtractorSubVector"))
        return new moxComposerNodeVectorRealExtractorSubVector;
    if (type == QLatin1String("vector_real_set"))
        return new moxComposerNodeVectorRealOperatorModifierSet;
    // The same trap as with integers: "vector_real_sum" gives the Modifier, "vectorReal_sum" the
    // Binary operator.
    if (type == QLatin1String("vector_real_sum"))
        return new moxComposerNodeVectorRealOperatorModifierSum;
    if (type == QLatin1String("vector_real_substract"))
        return new moxComposerNodeVectorRealOperatorModifierSubstract;
    if (type == QLatin1String("vector_real_mult"))
        return new moxComposerNodeVectorRealOperatorModifierMult;
    if (type == QLatin1String("vector_real_divide"))
        return new moxComposerNodeVectorRealOperatorModifierDivide;
    // As with the integers, the string says "add_all" where the single-item one says "sum".
    if (type == QLatin1String("vector_real_add_all"))
        return new moxComposerNodeVectorRealOperatorModifierAllAdd;
    if (type == QLatin1String("vector_real_substract_all"))
        return new moxComposerNodeVectorRealOperatorModifierAllSubstract;
    if (type == QLatin1String("vector_real_mult_all"))
        return new moxComposerNodeVectorRealOperatorModifierAllMult;
    if (type == QLatin1String("vector_real_divide_all"))
        return new moxComposerNodeVectorRealOperatorModifierAllDivide;
    if (type == QLatin1String("vectorReal_unit"))
        return new moxComposerNodeVectorRealOperatorUnaryUnitary;
    if (type == QLatin1String("vectorReal_norm"))
        return new moxComposerNodeVectorRealOperatorUnaryScalarNorm;
    // In this family sum, substract and append all take the Binary classes, while the strings
    // "vector_real_sum" and "vector_real_substract" were already dealt with above as modifiers.
    if (type == QLatin1String("vectorReal_sum"))
        return new moxComposerNodeVectorRealOperatorBinarySum;
    if (type == QLatin1String("vectorReal_substract"))
        return new moxComposerNodeVectorRealOperatorBinarySubstract;
    if (type == QLatin1String("vectorReal_append"))
        return new moxComposerNodeVectorRealOperatorBinaryAppend;
    if (type == QLatin1String("vectorReal_dot_prod"))
        return new moxComposerNodeVectorRealOperatorBinaryScalarDotProd;
    if (type == QLatin1String("vectorReal_scal_mult"))
        return new moxComposerNodeVectorRealOperatorHomotheticMult;
    if (type == QLatin1String("vectorReal_scal_divide"))
        return new moxComposerNodeVectorRealOperatorHomotheticDivision;
    // This integer branch stands in the middle of the real ones, as its row does in
    // initNodeVectorReal(). Its position changes nothing, since its string is unique.
    if (type == QLatin1String("vectorInteger_append"))
        return new moxComposerNodeVectorIntegerOperatorBinaryAppend;
    if (type == QLatin1String("vectorRealOperatorModifierPartSum"))
        return new moxComposerNodeVectorRealOperatorModifierPartSum;
    if (type == QLatin1String("vectorRealOperatorModifierPartSubstract"))
        return new moxComposerNodeVectorRealOperatorModifierPartSubstract;

    // Scalar arrays, meta arrays.
    if (type == QLatin1String("array_scalar"))
        return new moxComposerNodeArrayScalar;
    // Reads as a separate kind from the container: "array_scalar" alone builds
    // moxComposerNodeArrayScalar, and the suffix selects the copy node.
    if (type == QLatin1String("array_scalar_copy"))
        return new moxComposerNodeArrayScalarCopy;
    if (type == QLatin1String("array_scalar_reader"))
        return new moxComposerNodeArrayScalarReader;
    if (type == QLatin1String("array_scalar_extractor"))
        return new moxComposerNodeArrayScalarExtractor;
    // "subarray" and "array_part" are two different extractors, not two names for one; each has
    // its own class and its own row.
    if (type == QLatin1String("array_scalar_extractor_subarray"))
        return new moxComposerNodeArrayScalarExtractorSubArray;
    if (type == QLatin1String("array_scalar_extractor_array_part"))
        return new moxComposerNodeArrayScalarExtractorArrayPart;
    if (type == QLatin1String("array_scalar_insert"))
        return new moxComposerNodeArrayScalarOperatorInsert;
    // The same double spelling as for the data arrays: "set" is the listed type, "replace" builds
    // the same class without being listed.
    if (type == QLatin1String("array_scalar_set") || type == QLatin1String("array_scalar_replace"))
        return new moxComposerNodeArrayScalarOperatorSet;
    if (type == QLatin1String("array_scalar_append"))
        return new moxComposerNodeArrayScalarOperatorAppend;
    if (type == QLatin1String("array_scalar_prepend"))
        return new moxComposerNodeArrayScalarOperatorPrepend;
    // Here "all" comes before the operation, as in "array_scalar_all_add", whereas the vectors put
    // it last, as in "vector_real_add_all". The word order cannot be carried over from one family
    // to the other.
    if (type == QLatin1String("array_scalar_all_add"))
        return new moxComposerNodeArrayScalarOperatorModifierAllAdd;
    if (type == QLatin1String("array_scalar_all_substract"))
        return new moxComposerNodeArrayScalarOperatorModifierAllSubstract;
    if (type == QLatin1String("array_scalar_all_mult"))
        return new moxComposerNodeArrayScalarOperatorModifierAllMult;
    if (type == QLatin1String("array_scalar_all_divide"))
        return new moxComposerNodeArrayScalarOperatorModifierAllDivide;
    // The four short names build the classes without Modifier or Binary in their name.
    // "array_scalar_sum" is a prefix of "array_scalar_sum_array_scalar", but the equality test
    // keeps the longer string for its own branch below.
    if (type == QLatin1String("array_scalar_sum"))
        return new moxComposerNodeArrayScalarOperatorSum;
    if (type == QLatin1String("array_scalar_substract"))
        return new moxComposerNodeArrayScalarOperatorSubstract;
    if (type == QLatin1String("array_scalar_mult"))
        return new moxComposerNodeArrayScalarOperatorMult;
    if (type == QLatin1String("array_scalar_divide"))
        return new moxComposerNodeArrayScalarOperatorDivide;
    // Two operations have this long form, sum and substract; there is no branch for a product or a
    // quotient of two scalar arrays.
    if (type == QLatin1String("array_scalar_sum_array_scalar"))
        return new moxComposerNodeArrayScalarOperatorBinarySum;
    if (type == QLatin1String("array_scalar_substract_array_scalar"))
        return new moxComposerNodeArrayScalarOperatorBinarySubstract;
    // Replace is tested before the extractor.
    if (type == QLatin1String("meta_scalar_array"))
        return new moxComposerNodeMetaScalarArray;
    if (type == QLatin1String("meta_scalar_array_append"))
        return new moxComposerNodeMetaScalarArrayAppend;
    // A kind of its own with its own row, unlike the "replace" spellings of the plain arrays,
    // which are second names for set. The meta arrays have no "set" string.
    if (type == QLatin1String("meta_scalar_array_replace"))
        return new moxComposerNodeMetaScalarArrayReplace;
    if (type == QLatin1String("meta_scalar_array_extractor"))
        return new moxComposerNodeMetaScalarArrayExtractor;
    // The D is a capital in the string as in the class. This and the next two strings are what the
    // three meta 3D-vector nodes return from type(), so those nodes can be rebuilt from it.
    if (type == QLatin1String("meta_vector3D_array"))
        return new moxComposerNodeMetaVector3DArray;
    if (type == QLatin1String("meta_vector3D_array_append"))
        return new moxComposerNodeMetaVector3DArrayAppend;
    // Has no partner for replace: for 3D vectors the meta family consists of the empty list,
    // append and extractor, one fewer than for scalars.
    if (type == QLatin1String("meta_vector3D_array_extractor"))
        return new moxComposerNodeMetaVector3DArrayExtractor;

    // 3D vectors, quaternions.
    if (type == QLatin1String("vector3D"))
        return new moxComposerNodeVector3D;
    // The 3D vectors use one prefix throughout, "vector3D_", for both the container's operators
    // and its products, so the split between two spellings known from the other vectors does not
    // occur here.
    if (type == QLatin1String("vector3D_unit"))
        return new moxComposerNodeVector3DOperatorUnaryUnitary;
    if (type == QLatin1String("vector3D_norm"))
        return new moxComposerNodeVector3DOperatorUnaryScalarNorm;
    if (type == QLatin1String("vector3D_sum"))
        return new moxComposerNodeVector3DOperatorBinarySum;
    if (type == QLatin1String("vector3D_substract"))
        return new moxComposerNodeVector3DOperatorBinarySubstract;
    // Of the two products of two vectors, the cross product goes to a plain Binary class and the
    // dot product to one with Scalar in its name.
    if (type == QLatin1String("vector3D_cross_prod"))
        return new moxComposerNodeVector3DOperatorBinaryCrossProd;
    if (type == QLatin1String("vector3D_dot_prod"))
        return new moxComposerNodeVector3DOperatorBinaryScalarDotProd;
    if (type == QLatin1String("vector3D_scal_mult"))
        return new moxComposerNodeVector3DOperatorHomotheticMult;
    if (type == QLatin1String("vector3D_scal_divide"))
        return new moxComposerNodeVector3DOperatorHomotheticDivision;
    // Triple and mixed product build the Ternary classes; here again the mixed product has Scalar
    // in its class name and the triple product does not.
    if (type == QLatin1String("vector3D_triple_prod"))
        return new moxComposerNodeVector3DOperatorTernaryTripleProd;
    if (type == QLatin1String("vector3D_mixed_prod"))
        return new moxComposerNodeVector3DOperatorTernaryScalarMixedProd;
    if (type == QLatin1String("quaternion"))
        return new moxComposerNodeQuaternion;
    // The value node is spelled out as "quaternion", its operators are shortened to "quat_".
    // "quaternion_unit" would not be found.
    if (type == QLatin1String("quat_unit"))
        return new moxComposerNodeQuaternionOperatorUnaryUnitary;
    if (type == QLatin1String("quat_norm"))
        return new moxComposerNodeQuaternionOperatorUnaryScalarNorm;
    if (type == QLatin1String("quat_sum"))
        return new moxComposerNodeQuaternionOperatorBinarySum;
    if (type == QLatin1String("quat_substract"))
        return new moxComposerNodeQuaternionOperatorBinarySubstract;
    if (type == QLatin1String("quat_mult"))
        return new moxComposerNodeQuaternionOperatorBinaryMult;
    // "quat_mult" above builds the Binary class and "quat_scal_mult" the Homothetic one; the infix
    // "scal" decides between them.
    if (type == QLatin1String("quat_scal_mult"))
        return new moxComposerNodeQuaternionOperatorHomotheticMult;
    if (type == QLatin1String("quat_scal_divide"))
        return new moxComposerNodeQuaternionOperatorHomotheticDivision;

    // Boolean, number and string operators, number comparators.
    if (type == QLatin1String("not"))
        return new moxComposerNodeBooleanOperatorUnaryNot;
    // For the nine boolean operators each string is exactly what type() of the class returns, from
    // "not" to "nimp". They have no prefix, so these short words cannot be given to another kind.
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
    // Easily confused with the next branch: for lhs true and rhs false "imp" gives false and
    // "nimp" gives true, so swapped strings would invert the result for all four input pairs.
    if (type == QLatin1String("imp"))
        return new moxComposerNodeBooleanOperatorBinaryImp;
    if (type == QLatin1String("nimp"))
        return new moxComposerNodeBooleanOperatorBinaryNimp;

    // The unary number operators run in alphabetical order up to "tan", with small exceptions, and
    // use bare words without a prefix.
    if (type == QLatin1String("abs"))
        return new moxComposerNodeNumberOperatorUnaryAbs;
    if (type == QLatin1String("acos"))
        return new moxComposerNodeNumberOperatorUnaryAcos;
    if (type == QLatin1String("asin"))
        return new moxComposerNodeNumberOperatorUnaryAsin;
    if (type == QLatin1String("atan"))
        return new moxComposerNodeNumberOperatorUnaryAtan;
    // This and the next branch are the string operators; they sit here by the alphabet rather than
    // by kind. Their rows are added straight in the constructor.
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
    // The type is all lower case, while the class is written Deg2Rad; "rad2deg" is its counterpart
    // further down.
    if (type == QLatin1String("deg2rad"))
        return new moxComposerNodeNumberOperatorUnaryDeg2Rad;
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

    // The binary number operators. "mult", "max" or "min" alone always mean two numbers; the
    // array, vector, matrix and quaternion versions of a product carry a prefix.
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
    // Here subtraction is called "minus" and addition "plus"; "substract" and "sum" are used in
    // the strings of the containers and algebraic types.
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

    // The six comparators build Comparator classes, but their rows are registered with the binary
    // operators in initNodeNumberOperatorBinary().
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

    // Two nodes with one include between them: moxComposerNodeNumberAlmosteq is the header named
    // for this pair, so the negated node has none under its own name.
    if (type == QLatin1String("almosteq"))
        return new moxComposerNodeNumberAlmosteq;
    if (type == QLatin1String("notalmosteq"))
        return new moxComposerNodeNumberNotalmosteq;

    // From here the control nodes, whose rows come from initNodeControl().
    if (type == QLatin1String("case"))
        return new moxComposerNodeControlCase;
    // The type holds a blank, unlike the other names with several words. "do_while" and "dowhile"
    // do not match.
    if (type == QLatin1String("do while"))
        return new moxComposerNodeControlDoWhile;
    if (type == QLatin1String("if"))
        return new moxComposerNodeControlIf;
    if (type == QLatin1String("for"))
        return new moxComposerNodeControlFor;
    // Written as one word in lower case; the class name has a capital E in ForEach.
    if (type == QLatin1String("foreach"))
        return new moxComposerNodeControlForEach;
    if (type == QLatin1String("map"))
        return new moxComposerNodeControlMap;
    if (type == QLatin1String("while"))
        return new moxComposerNodeControlWhile;

    // The last group matches the rows the constructor adds after the helpers have run.
    if (type == QLatin1String("logger"))
        return new moxComposerNodeLogger;
    if (type == QLatin1String("data"))
        return new moxComposerNodeData;
    if (type == QLatin1String("process"))
        return new moxComposerNodeProcess;
    if (type == QLatin1String("view"))
        return new moxComposerNodeView;
    // "remote" and "remoteSubmit" are separate nodes. The second has a capital S, and being longer
    // it is not caught by this test.
    if (type == QLatin1String("remote"))
        return new moxComposerNodeRemote;
    if (type == QLatin1String("remoteSubmit"))
        return new moxComposerNodeRemoteSubmit;

    // No branch matched: an empty, misspelled or differently cased string ends here, as does a
    // title passed in place of a type. A caller has to test the pointer before using it.
    return nullptr;
}

// Returned by value, as with the other three getters. Qt containers share their data until one
// side changes it, so the call is cheap and a caller who edits the list does not alter the
// catalogue.
QStringList moxComposerFactory::nodes()
{
    return d->nodes;
}

// A hash has no dependable order, so a caller that needs a stable sequence should walk the list
// from nodes() and look the texts up. Descriptions may be the common placeholder, so a non-empty
// text does not mean that real help exists.
QHash<QString, QString> moxComposerFactory::descriptions()
{
    return d->descriptions;
}

// Holds one list of tags per row. Tags are plain strings compared with case, and some rows use
// capitals, as "Matrix" next to "matrix" in the matrix products.
QHash<QString, QStringList> moxComposerFactory::tags()
{
    return d->tags;
}

// The way from the catalogue to create(): the type strings, not the titles, are what create()
// understands. For "Data Array" that is "array_data", which could not be derived from the title by
// a rule.
QHash<QString, QString> moxComposerFactory::types()
{
    return d->types;
}

// Registers the unary number operators, 21 rows to go with the 21 number branches between "abs"
// and "tan" in create(). The tags keep one pattern, "number", "operator", "unary" and the type
// string itself, so a new row should follow it.
void moxComposerFactory::initNodeNumberOperatorUnary()
{
    d->add(QStringLiteral("Abs"), QStringLiteral("abs"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("unary"),
            QStringLiteral("abs")},
           QStringLiteral("<p>Returns absolute value of the input number.</p>"));
    // Title and type differ by the capital alone in this group, "Incr" and "incr". Only the second
    // one builds a node.
    d->add(QStringLiteral("Incr"), QStringLiteral("incr"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("unary"),
            QStringLiteral("incr")},
           QStringLiteral("<p>Increments the input number of one (equivalent to the '++' operator).</p>"));
    d->add(QStringLiteral("Decr"), QStringLiteral("decr"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("unary"),
            QStringLiteral("decr")},
           QStringLiteral("<p>Decrements the input number of one (equivalent to the '--' operator ).</p>"));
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
    // "ln" and "log10" are the two unary logarithms; "logn" belongs to the binary operators and is
    // registered in the next helper.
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
    // This row and the next four, down to Rad2deg, have no text of their own and pass the
    // placeholder.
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
    // The last tag repeats the type, digits included, so a filter on "deg" or "rad" finds this row
    // only if it also accepts parts of a tag.
    d->add(QStringLiteral("Deg2rad"), QStringLiteral("deg2rad"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("unary"),
            QStringLiteral("deg2rad")},
           placeholder);
    d->add(QStringLiteral("Rad2deg"), QStringLiteral("rad2deg"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("unary"),
            QStringLiteral("rad2deg")},
           placeholder);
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

// Registers the operators with two number inputs: twelve that calculate, six that compare and the
// two tests for near equality. All share the tags "number", "operator" and "binary", and the
// fourth tag is the type string.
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
    // The description fixes the order: rhs is taken from lhs, so with lhs 5 and rhs 3 it promises
    // 2. "Minus" is registered before "Min", the reverse of create(), which has no effect.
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
    // Order matters here as well: by the description lhs 2 and rhs 3 stand for 2 to the power of
    // 3, which is 8, not 9.
    d->add(QStringLiteral("Power"), QStringLiteral("power"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("binary"),
            QStringLiteral("power")},
           QStringLiteral("<p>Compute lhs at the power of rhs</p>"));
    d->add(QStringLiteral("Ratio"), QStringLiteral("ratio"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("binary"),
            QStringLiteral("ratio")},
           placeholder);
    // The comparators begin. They are tagged as operators like the rows above and have no tag such
    // as "comparison", which the String Equality row does carry; a filter on that tag misses them.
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
    // Gte and Lte differ from Gt and Lt when both sides are equal: by the descriptions, 4 against
    // 4 is true here and false for Gt.
    d->add(QStringLiteral("Gte"), QStringLiteral("gte"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("binary"),
            QStringLiteral("gte")},
           QStringLiteral("<p>Returns true if lhs is greater or equal than rhs</p>"));
    d->add(QStringLiteral("Lte"), QStringLiteral("lte"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("binary"),
            QStringLiteral("lte")},
           QStringLiteral("<p>Returns true if lhs is less or equal than rhs</p>"));
    // Kept apart from Equal and Notequal, with types and classes of their own. Both rows here
    // still show the placeholder.
    d->add(QStringLiteral("Almosteq"), QStringLiteral("almosteq"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("binary"),
            QStringLiteral("almosteq")},
           placeholder);
    d->add(QStringLiteral("Notalmosteq"), QStringLiteral("notalmosteq"),
           {QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("binary"),
            QStringLiteral("notalmosteq")},
           placeholder);
}

// Registers the nine boolean operators. Titles and types repeat what titleHint() and type() of the
// nodes return, so a renamed node has to be changed here too. None of them has a description yet,
// so all pass the placeholder.
void moxComposerFactory::initNodeBooleanOperators()
{
    // The one row tagged "unary", in line with its class, which takes a single input; the eight
    // others are tagged "binary".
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
    // The title and tags give no hint at the meaning: the node is true unless lhs is true and rhs
    // is false, and Nimp below is its opposite.
    d->add(QStringLiteral("Imp"), QStringLiteral("imp"),
           {QStringLiteral("boolean"), QStringLiteral("operator"), QStringLiteral("binary"),
            QStringLiteral("imp")},
           placeholder);
    d->add(QStringLiteral("Nimp"), QStringLiteral("nimp"),
           {QStringLiteral("boolean"), QStringLiteral("operator"), QStringLiteral("binary"),
            QStringLiteral("nimp")},
           placeholder);
}

// Registers the scalar arrays, 20 rows for the 20 listed strings in create(). They share the tags
// "container", "array" and "scalar"; what follows in the list names the operation. The second
// spelling "array_scalar_replace" is left out, so the node appears once.
void moxComposerFactory::initNodeArrayScalar()
{
    d->add(QStringLiteral("Scalar Array"), QStringLiteral("array_scalar"),
           {QStringLiteral("container"), QStringLiteral("array"), QStringLiteral("scalar")}, placeholder);
    d->add(QStringLiteral("Scalar Array Copy"), QStringLiteral("array_scalar_copy"),
           {QStringLiteral("container"), QStringLiteral("array"), QStringLiteral("scalar"),
            QStringLiteral("copy")},
           placeholder);
    // Also tagged "file", the tag of the plain File row, so a filter on it finds this reader as
    // well.
    d->add(QStringLiteral("Scalar Array Reader"), QStringLiteral("array_scalar_reader"),
           {QStringLiteral("container"), QStringLiteral("array"), QStringLiteral("scalar"),
            QStringLiteral("reader"), QStringLiteral("file")},
           placeholder);
    d->add(QStringLiteral("Scalar Array Extractor"), QStringLiteral("array_scalar_extractor"),
           {QStringLiteral("container"), QStringLiteral("array"), QStringLiteral("scalar"),
            QStringLiteral("extractor")},
           placeholder);
    d->add(QStringLiteral("Scalar Array SubArray"), QStringLiteral("array_scalar_extractor_subarray"),
           {QStringLiteral("container"), QStringLiteral("scalar"), QStringLiteral("array"),
            QStringLiteral("subarray"), QStringLiteral("extractor")},
           placeholder);
    // Carries both "part" and "subarray", while the row above has "subarray" alone. A filter on
    // "subarray" thus gives both extractors and "part" gives this one.
    d->add(QStringLiteral("Scalar Array Part"), QStringLiteral("array_scalar_extractor_array_part"),
           {QStringLiteral("container"), QStringLiteral("scalar"), QStringLiteral("array"),
            QStringLiteral("part"), QStringLiteral("subarray"), QStringLiteral("extractor")},
           placeholder);
    d->add(QStringLiteral("Scalar Array Insert"), QStringLiteral("array_scalar_insert"),
           {QStringLiteral("container"), QStringLiteral("array"), QStringLiteral("scalar"),
            QStringLiteral("insert")},
           placeholder);
    // Registers the spelling "set"; create() takes "array_scalar_replace" for the same class.
    d->add(QStringLiteral("Scalar Array Set"), QStringLiteral("array_scalar_set"),
           {QStringLiteral("container"), QStringLiteral("array"), QStringLiteral("scalar"),
            QStringLiteral("set")},
           placeholder);
    d->add(QStringLiteral("Scalar Array Append"), QStringLiteral("array_scalar_append"),
           {QStringLiteral("container"), QStringLiteral("array"), QStringLiteral("scalar"),
            QStringLiteral("append")},
           placeholder);
    d->add(QStringLiteral("Scalar Array Prepend"), QStringLiteral("array_scalar_prepend"),
           {QStringLiteral("container"), QStringLiteral("array"), QStringLiteral("scalar"),
            QStringLiteral("prepend")},
           placeholder);
    // The four All rows are marked by the extra tag "all", which tells them from Sum, Substract,
    // Mult and Divide below. The type has "all" in the middle, matching create().
    d->add(QStringLiteral("Scalar Array All Add"), QStringLiteral("array_scalar_all_add"),
           {QStringLiteral("container"), QStringLiteral("array"), QStringLiteral("scalar"),
            QStringLiteral("all"), QStringLiteral("add")},
           placeholder);
    d->add(QStringLiteral("Scalar Array All Substract"), QStringLiteral("array_scalar_all_substract"),
           {QStringLiteral("container"), QStringLiteral("array"), QStringLiteral("scalar"),
            QStringLiteral("all"), QStringLiteral("substract")},
           placeholder);
    d->add(QStringLiteral("Scalar Array All Mult"), QStringLiteral("array_scalar_all_mult"),
           {QStringLiteral("container"), QStringLiteral("array"), QStringLiteral("scalar"),
            QStringLiteral("all"), QStringLiteral("mult")},
           placeholder);
    d->add(QStringLiteral("Scalar Array All Divide"), QStringLiteral("array_scalar_all_divide"),
           {QStringLiteral("container"), QStringLiteral("array"), QStringLiteral("scalar"),
            QStringLiteral("all"), QStringLiteral("divide")},
           placeholder);
    // This row and Scalar Array Sum Scalar Array further down have the same four tags, so only
    // title and type tell them apart. The same holds for the two Substract rows.
    d->add(QStringLiteral("Scalar Array Sum"), QStringLiteral("array_scalar_sum"),
           {QStringLiteral("container"), QStringLiteral("array"), QStringLiteral("scalar"),
            QStringLiteral("sum")},
           placeholder);
    d->add(QStringLiteral("Scalar Array Substract"), QStringLiteral("array_scalar_substract"),
           {QStringLiteral("container"), QStringLiteral("array"), QStringLiteral("scalar"),
            QStringLiteral("substract")},
           placeholder);
    d->add(QStringLiteral("Scalar Array Mult"), QStringLiteral("array_scalar_mult"),
           {QStringLiteral("container"), QStringLiteral("array"), QStringLiteral("scalar"),
            QStringLiteral("mult")},
           placeholder);
    d->add(QStringLiteral("Scalar Array Divide"), QStringLiteral("array_scalar_divide"),
           {QStringLiteral("container"), QStringLiteral("array"), QStringLiteral("scalar"),
            QStringLiteral("divide")},
           placeholder);
    // The long type names the second operand: it builds the Binary class, while "array_scalar_sum"
    // builds the plain one.
    d->add(QStringLiteral("Scalar Array Sum Scalar Array"), QStringLiteral("array_scalar_sum_array_scalar"),
           {QStringLiteral("container"), QStringLiteral("array"), QStringLiteral("scalar"),
            QStringLiteral("sum")},
           placeholder);
    d->add(QStringLiteral("Scalar Array Substract Scalar Array"),
           QStringLiteral("array_scalar_substract_array_scalar"),
           {QStringLiteral("container"), QStringLiteral("array"), QStringLiteral("scalar"),
            QStringLiteral("substract")},
           placeholder);
}

// Registers the eight rows of the data arrays and, after them, seven of the meta arrays: four for
// scalars and three for 3D vectors. The meta arrays get in here although their nodes have nothing
// to do with the data arrays' classes.
void moxComposerFactory::initNodeContainerData()
{
    d->add(QStringLiteral("Data Array"), QStringLiteral("array_data"),
           {QStringLiteral("container"), QStringLiteral("array"), QStringLiteral("data")}, placeholder);
    d->add(QStringLiteral("Data Array Extractor"), QStringLiteral("array_data_extractor"),
           {QStringLiteral("container"), QStringLiteral("array"), QStringLiteral("data"),
            QStringLiteral("extractor")},
           placeholder);
    // Data Array SubArray and Data Array Part follow the scalar arrays in types and tags, with
    // "data" in place of "scalar"; the two groups are best changed together.
    d->add(QStringLiteral("Data Array SubArray"), QStringLiteral("array_data_extractor_subarray"),
           {QStringLiteral("container"), QStringLiteral("data"), QStringLiteral("array"),
            QStringLiteral("subarray"), QStringLiteral("extractor")},
           placeholder);
    d->add(QStringLiteral("Data Array Part"), QStringLiteral("array_data_extractor_array_part"),
           {QStringLiteral("container"), QStringLiteral("data"), QStringLiteral("array"),
            QStringLiteral("part"), QStringLiteral("subarray"), QStringLiteral("extractor")},
           placeholder);
    d->add(QStringLiteral("Data Array Insert"), QStringLiteral("array_data_insert"),
           {QStringLiteral("container"), QStringLiteral("array"), QStringLiteral("data"),
            QStringLiteral("insert")},
           placeholder);
    // As with the scalar arrays, the listed type is "set", and "array_data_replace" is known to
    // create() alone.
    d->add(
        QStringLiteral("Data Array Set"), QStringLiteral("array_data_set"),
        {QStringLiteral("container"), QStringLiteral("array"), QStringLiteral("data"), QStringLiteral("set")},
        placeholder);
    d->add(QStringLiteral("Data Array Append"), QStringLiteral("array_data_append"),
           {QStringLiteral("container"), QStringLiteral("array"), QStringLiteral("data"),
            QStringLiteral("append")},
           placeholder);
    d->add(QStringLiteral("Data Array Prepend"), QStringLiteral("array_data_prepend"),
           {QStringLiteral("container"), QStringLiteral("array"), QStringLiteral("data"),
            QStringLiteral("prepend")},
           placeholder);
    // The meta arrays carry a description of their own.
    d->add(QStringLiteral("Meta Scalar Array"), QStringLiteral("meta_scalar_array"),
           {QStringLiteral("meta"), QStringLiteral("scalar"), QStringLiteral("array")},
           QStringLiteral("<p>.</p>"));
    // The meta rows are tagged "meta" and not "container", so a filter on "container" finds the
    // scalar and data arrays but none of these.
    d->add(
        QStringLiteral("Meta Scalar Array Append"), QStringLiteral("meta_scalar_array_append"),
        {QStringLiteral("meta"), QStringLiteral("scalar"), QStringLiteral("array"), QStringLiteral("append")},
        QStringLiteral("<p>.</p>"));
    d->add(QStringLiteral("Meta Scalar Array Extractor"), QStringLiteral("meta_scalar_array_extractor"),
           {QStringLiteral("meta"), QStringLiteral("scalar"), QStringLiteral("array"),
            QStringLiteral("extractor")},
           QStringLiteral("<p>.</p>"));
    // Replace is a listed type here, unlike in the plain arrays, where it is a second name that
    // has no row.
    d->add(QStringLiteral("Meta Scalar Array Replace"), QStringLiteral("meta_scalar_array_replace"),
           {QStringLiteral("meta"), QStringLiteral("scalar"), QStringLiteral("array"),
            QStringLiteral("replace")},
           QStringLiteral("<p>.</p>"));
    // Title and type match titleHint() and type() of moxComposerNodeMetaVector3DArray, and the
    // next two rows do the same for the append node and the extractor.
    d->add(QStringLiteral("Meta Vector3D Array"), QStringLiteral("meta_vector3D_array"),
           {QStringLiteral("meta"), QStringLiteral("vector3D"), QStringLiteral("array")},
           QStringLiteral("<p>.</p>"));
    d->add(QStringLiteral("Meta Vector3D Array Append"), QStringLiteral("meta_vector3D_array_append"),
           {QStringLiteral("meta"), QStringLiteral("vector3D"), QStringLiteral("array"),
            QStringLiteral("append")},
           QStringLiteral("<p>.</p>"));
    d->add(QStringLiteral("Meta Vector3D Array Extractor"), QStringLiteral("meta_vector3D_array_extractor"),
           {QStringLiteral("meta"), QStringLiteral("vector3D"), QStringLiteral("array"),
            QStringLiteral("extractor")},
           QStringLiteral("<p>.</p>"));
}

// Registers the integer vectors. Two type prefixes are in use: "vector_integer" for the container,
// its extractor and its modifiers, "vectorInteger_" for the algebraic operators. The append row is
// not here but in initNodeVectorReal().
void moxComposerFactory::initNodeVectorInteger()
{
    d->add(QStringLiteral("Vector Integer"), QStringLiteral("vector_integer"),
           {QStringLiteral("vector"), QStringLiteral("integer"), QStringLiteral("algebraic")},
           placeholder);
    d->add(QStringLiteral("Vector Integer Extractor"), QStringLiteral("vector_integer_extractor"),
           {QStringLiteral("vector"), QStringLiteral("integer"), QStringLiteral("extractor")},
           QStringLiteral("<p>Extract an item  at <i>position</i> index from the vector.</p>"));
    d->add(QStringLiteral("Vector Integer Extractor Subvector"), QStringLiteral("vectorIntegerExtractorSubVector"),
           {QStringLiteral("vector"), QStringLiteral("integer"), QStringLiteral("extractor"), QStringLiteral("subvector")},
           QStringLiteral("<p>Extract an item  at <i>position</i> index from the vector.</p>"));
    // The items named Set, Sum and Substract Item change one position of the vector, by their
    // descriptions; the title has Item to set them off from the algebraic rows of nearly the same
    // name.
    d->add(QStringLiteral("Vector Integer Set Item"), QStringLiteral("vector_integer_set"),
           {QStringLiteral("vector"), QStringLiteral("integer"), QStringLiteral("set")},
           QStringLiteral("<p>Set an item in the vector at <i>position</i> index to <i>value</i>.</p>"));
    // Sum Item has the type "vector_integer_sum" and Vector Integer Sum below has
    // "vectorInteger_sum". With the prefixes exchanged, the menu title would stand for the other
    // node, and create() would raise no objection.
    d->add(QStringLiteral("Vector Integer Sum Item"), QStringLiteral("vector_integer_sum"),
           {QStringLiteral("vector"), QStringLiteral("integer"), QStringLiteral("sum")},
           QStringLiteral("<p>Add <i>value</i> to the item at the given <i>index</i> in vector</p>"));
    d->add(QStringLiteral("Vector Integer Substract Item"), QStringLiteral("vector_integer_substract"),
           {QStringLiteral("vector"), QStringLiteral("integer"), QStringLiteral("substract")},
           QStringLiteral("<p>Substract <i>value</i> to the item at the given <i>index</i> in vector</p>"));
    // Mult and Divide belong with the item rows above, as their types and their Modifier classes
    // show, although the title lacks the word Item.
    d->add(QStringLiteral("Vector Integer Mult"), QStringLiteral("vector_integer_mult"),
           {QStringLiteral("vector"), QStringLiteral("integer"), QStringLiteral("mult")},
           placeholder);
    d->add(QStringLiteral("Vector Integer Divide"), QStringLiteral("vector_integer_divide"),
           {QStringLiteral("vector"), QStringLiteral("integer"), QStringLiteral("divide")},
           placeholder);
    // The tag is "add", as in the type, not "sum" as in the single-item row, so a filter on "sum"
    // passes this one by.
    d->add(QStringLiteral("Vector Integer Add All"), QStringLiteral("vector_integer_add_all"),
           {QStringLiteral("vector"), QStringLiteral("integer"), QStringLiteral("add"), QStringLiteral("all")},
           placeholder);
    d->add(QStringLiteral("Vector Integer Substract All"), QStringLiteral("vector_integer_substract_all"),
           {QStringLiteral("vector"), QStringLiteral("integer"), QStringLiteral("substract"), QStringLiteral("all")},
           placeholder);
    d->add(QStringLiteral("Vector Integer Mult All"), QStringLiteral("vector_integer_mult_all"),
           {QStringLiteral("vector"), QStringLiteral("integer"), QStringLiteral("mult"), QStringLiteral("all")},
           placeholder);
    d->add(QStringLiteral("Vector Integer Divide All"), QStringLiteral("vector_integer_divide_all"),
           {QStringLiteral("vector"), QStringLiteral("integer"), QStringLiteral("divide"), QStringLiteral("all")},
           placeholder);
    // The rows with the camel-case prefix start here and add the tag "algebraic", which the
    // extractors and modifiers above lack. It is thus the tag to filter on for operators on whole
    // vectors.
    d->add(QStringLiteral("Vector Integer Unit"), QStringLiteral("vectorInteger_unit"),
           {QStringLiteral("vector"), QStringLiteral("integer"), QStringLiteral("algebraic"), QStringLiteral("unit")},
           placeholder);
    d->add(QStringLiteral("Vector Integer Norm"), QStringLiteral("vectorInteger_norm"),
           {QStringLiteral("vector"), QStringLiteral("integer"), QStringLiteral("algebraic"), QStringLiteral("norm")},
           placeholder);
    d->add(QStringLiteral("Vector Integer Sum"), QStringLiteral("vectorInteger_sum"),
           {QStringLiteral("vector"), QStringLiteral("integer"), QStringLiteral("algebraic"), QStringLiteral("sum")},
           placeholder);
    // Tagged "substraction", while the item and subvector rows use "substract"; an exact filter on
    // either word finds only part of them.
    d->add(QStringLiteral("Vector Integer Substract"), QStringLiteral("vectorInteger_substract"),
           {QStringLiteral("vector"), QStringLiteral("integer"), QStringLiteral("algebraic"), QStringLiteral("substraction")},
           placeholder);
    // Some tags consist of two words with a blank, here "dot product". They count as one tag and
    // are not found by an exact filter on "dot".
    d->add(QStringLiteral("Vector Integer Dot Prod"), QStringLiteral("vectorInteger_dot_prod"),
           {QStringLiteral("vector"), QStringLiteral("integer"), QStringLiteral("algebraic"), QStringLiteral("dot product")},
           placeholder);
    d->add(QStringLiteral("Vector Integer Scal Mult"), QStringLiteral("vectorInteger_scal_mult"),
           {QStringLiteral("vector"), QStringLiteral("integer"), QStringLiteral("algebraic"), QStringLiteral("scalar multiplication")},
           placeholder);
    d->add(QStringLiteral("Vector Integer Scal Division"), QStringLiteral("vectorInteger_scal_divide"),
           {QStringLiteral("vector"), QStringLiteral("integer"), QStringLiteral("algebraic"), QStringLiteral("scalar division")},
           placeholder);
    // The subvector operators have types without underscores, equal to the strings tested in
    // create(), and carry both "sum" or "substract" and "subvector".
    d->add(QStringLiteral("Vector Integer Sum Subvector"), QStringLiteral("vectorIntegerOperatorModifierPartSum"),
           {QStringLiteral("vector"), QStringLiteral("integer"), QStringLiteral("algebraic"), QStringLiteral("sum"), QStringLiteral("subvector")},
           placeholder);
    d->add(QStringLiteral("Vector Integer Substract Subvector"), QStringLiteral("vectorIntegerOperatorModifierPartSubstract"),
           {QStringLiteral("vector"), QStringLiteral("integer"), QStringLiteral("algebraic"), QStringLiteral("substract"), QStringLiteral("subvector")},
           placeholder);
}

// Registers the real vectors in the same order as the integer ones, with the same prefixes in the
// form "vector_real" and "vectorReal_". It also holds the two append rows, one of them for
// integers.
void moxComposerFactory::initNodeVectorReal()
{
    d->add(QStringLiteral("Vector Real"), QStringLiteral("vector_real"),
           {QStringLiteral("vector"), QStringLiteral("real"), QStringLiteral("algebraic")},
           placeholder);
    d->add(QStringLiteral("Vector Real Extractor"), QStringLiteral("vector_real_extractor"),
           {QStringLiteral("vector"), QStringLiteral("real"), QStringLiteral("extractor")},
           QStringLiteral("<p>Extract an item  at <i>position</i> index from the vector.</p>"));
    // The type is in camel case without underscores, whereas the plain extractor above it is
    // "vector_real_extractor".
    d->add(QStringLiteral("Vector Real Extractor Subvector"), QStringLiteral("vectorRealExtractorSubVector"),
           {QStringLiteral("vector"), QStringLiteral("real"), QStringLiteral("extractor"), QStringLiteral("subvector")},
           QStringLiteral("<p>Extract an item  at <i>position</i> index from the vector.</p>"));
    d->add(QStringLiteral("Vector Real Set Item"), QStringLiteral("vector_real_set"),
           {QStringLiteral("vector"), QStringLiteral("real"), QStringLiteral("set")},
           QStringLiteral("<p>Set an item in the vector at <i>position</i> index to <i>value</i>.</p>"));
    // Pairs with Vector Real Sum below in the way the integer rows do: "vector_real_sum" is the
    // item modifier, "vectorReal_sum" the algebraic operator.
    d->add(QStringLiteral("Vector Real Sum Item"), QStringLiteral("vector_real_sum"),
           {QStringLiteral("vector"), QStringLiteral("real"), QStringLiteral("sum")},
           QStringLiteral("<p>Add <i>value</i> to the item at the given <i>index</i> in vector</p>"));
    d->add(QStringLiteral("Vector Real Substract Item"), QStringLiteral("vector_real_substract"),
           {QStringLiteral("vector"), QStringLiteral("real"), QStringLiteral("substract")},
           QStringLiteral("<p>Substract <i>value</i> to the item at the given <i>index</i> in vector</p>"));
    d->add(QStringLiteral("Vector Real Mult"), QStringLiteral("vector_real_mult"),
           {QStringLiteral("vector"), QStringLiteral("real"), QStringLiteral("mult")},
           placeholder);
    d->add(QStringLiteral("Vector Real Divide"), QStringLiteral("vector_real_divide"),
           {QStringLiteral("vector"), QStringLiteral("real"), QStringLiteral("divide")},
           placeholder);
    // The four rows ending in All have types that end in "_all"; the scalar arrays have that word
    // in the middle instead.
    d->add(QStringLiteral("Vector Real Add All"), QStringLiteral("vector_real_add_all"),
           {QStringLiteral("vector"), QStringLiteral("real"), QStringLiteral("add"), QStringLiteral("all")},
           placeholder);
    d->add(QStringLiteral("Vector Real Substract All"), QStringLiteral("vector_real_substract_all"),
           {QStringLiteral("vector"), QStringLiteral("real"), QStringLiteral("substract"), QStringLiteral("all")},
           placeholder);
    d->add(QStringLiteral("Vector Real Mult All"), QStringLiteral("vector_real_mult_all"),
           {QStringLiteral("vector"), QStringLiteral("real"), QStringLiteral("mult"), QStringLiteral("all")},
           placeholder);
    d->add(QStringLiteral("Vector Real Divide All"), QStringLiteral("vector_real_divide_all"),
           {QStringLiteral("vector"), QStringLiteral("real"), QStringLiteral("divide"), QStringLiteral("all")},
           placeholder);
    d->add(QStringLiteral("Vector Real Unit"), QStringLiteral("vectorReal_unit"),
           {QStringLiteral("vector"), QStringLiteral("real"), QStringLiteral("algebraic"), QStringLiteral("unit")},
           placeholder);
    d->add(QStringLiteral("Vector Real Norm"), QStringLiteral("vectorReal_norm"),
           {QStringLiteral("vector"), QStringLiteral("real"), QStringLiteral("algebraic"), QStringLiteral("norm")},
           placeholder);
    d->add(QStringLiteral("Vector Real Sum"), QStringLiteral("vectorReal_sum"),
           {QStringLiteral("vector"), QStringLiteral("real"), QStringLiteral("algebraic"), QStringLiteral("sum")},
           placeholder);
    d->add(QStringLiteral("Vector Real Substract"), QStringLiteral("vectorReal_substract"),
           {QStringLiteral("vector"), QStringLiteral("real"), QStringLiteral("algebraic"), QStringLiteral("substraction")},
           placeholder);
    // The joining of two real vectors; its integer partner follows a few rows down.
    d->add(QStringLiteral("Vector Real Append"), QStringLiteral("vectorReal_append"),
           {QStringLiteral("vector"), QStringLiteral("real"), QStringLiteral("algebraic"), QStringLiteral("append")},
           placeholder);
    d->add(QStringLiteral("Vector Real Dot Prod"), QStringLiteral("vectorReal_dot_prod"),
           {QStringLiteral("vector"), QStringLiteral("real"), QStringLiteral("algebraic"), QStringLiteral("dot product")},
           placeholder);
    d->add(QStringLiteral("Vector Real Scal Mult"), QStringLiteral("vectorReal_scal_mult"),
           {QStringLiteral("vector"), QStringLiteral("real"), QStringLiteral("algebraic"), QStringLiteral("scalar multiplication")},
           placeholder);
    d->add(QStringLiteral("Vector Real Scal Division"), QStringLiteral("vectorReal_scal_divide"),
           {QStringLiteral("vector"), QStringLiteral("real"), QStringLiteral("algebraic"), QStringLiteral("scalar division")},
           placeholder);
    // An integer row among the real ones: whoever skips or moves this helper also moves the
    // integer append. Title, type and tags say integer, so in the catalogue it still belongs with
    // the integer vectors.
    d->add(QStringLiteral("Vector Integer Append"), QStringLiteral("vectorInteger_append"),
           {QStringLiteral("vector"), QStringLiteral("integer"), QStringLiteral("algebraic"), QStringLiteral("append")},
           placeholder);
    d->add(QStringLiteral("Vector Real Sum Subvector"), QStringLiteral("vectorRealOperatorModifierPartSum"),
           {QStringLiteral("vector"), QStringLiteral("real"), QStringLiteral("algebraic"), QStringLiteral("sum"), QStringLiteral("subvector")},
           placeholder);
    d->add(QStringLiteral("Vector Real Substract Subvector"), QStringLiteral("vectorRealOperatorModifierPartSubstract"),
           {QStringLiteral("vector"), QStringLiteral("real"), QStringLiteral("algebraic"), QStringLiteral("substract"), QStringLiteral("subvector")},
           placeholder);
}

// Registers the square real matrices, 13 rows for the 13 branches in create(). The container is
// "matrix_square_real" and the others start with "matrixSquare_real_", a difference the titles
// repeat as "Matrix Square" and "MatrixSquare".
void moxComposerFactory::initNodeMatrixSquareReal()
{
    d->add(QStringLiteral("Matrix Square Real"), QStringLiteral("matrix_square_real"),
           {QStringLiteral("matrix"), QStringLiteral("square"), QStringLiteral("real"), QStringLiteral("algebraic")},
           placeholder);
    // From here on the rows lack the tag "algebraic", which the container has. A filter on it
    // gives the matrix itself but not its operators, the other way round from what the vectors
    // suggest.
    d->add(QStringLiteral("MatrixSquare Real Extractor"), QStringLiteral("matrixSquare_real_extractor"),
           {QStringLiteral("matrix"), QStringLiteral("square"), QStringLiteral("real"), QStringLiteral("extractor")},
           placeholder);
    d->add(QStringLiteral("MatrixSquare Real Transpose"), QStringLiteral("matrixSquare_real_transpose"),
           {QStringLiteral("matrix"), QStringLiteral("square"), QStringLiteral("real"), QStringLiteral("transpose")},
           placeholder);
    d->add(QStringLiteral("MatrixSquare Real Inverse"), QStringLiteral("matrixSquare_real_inverse"),
           {QStringLiteral("matrix"), QStringLiteral("square"), QStringLiteral("real"), QStringLiteral("inverse")},
           placeholder);
    d->add(QStringLiteral("MatrixSquare Real Determinant"), QStringLiteral("matrixSquare_real_determinant"),
           {QStringLiteral("matrix"), QStringLiteral("square"), QStringLiteral("real"), QStringLiteral("determinant")},
           placeholder);
    d->add(QStringLiteral("MatrixSquare Real Trace"), QStringLiteral("matrixSquare_real_trace"),
           {QStringLiteral("matrix"), QStringLiteral("square"), QStringLiteral("real"), QStringLiteral("trace")},
           placeholder);
    d->add(QStringLiteral("MatrixSquare Real Sum"), QStringLiteral("matrixSquare_real_sum"),
           {QStringLiteral("matrix"), QStringLiteral("square"), QStringLiteral("real"), QStringLiteral("sum")},
           placeholder);
    d->add(QStringLiteral("MatrixSquare Real Substract"), QStringLiteral("matrixSquare_real_substract"),
           {QStringLiteral("matrix"), QStringLiteral("square"), QStringLiteral("real"), QStringLiteral("substract")},
           placeholder);
    d->add(QStringLiteral("MatrixSquare Real Mult"), QStringLiteral("matrixSquare_real_mult"),
           {QStringLiteral("matrix"), QStringLiteral("square"), QStringLiteral("real"), QStringLiteral("mult")},
           placeholder);
    // Adds the tags "Matrix" and "Vector" with capitals beside the lower-case "matrix". Tags that
    // differ in case are different strings, so an exact filter on "vector" does not find the
    // products.
    d->add(QStringLiteral("MatrixSquare Real ProductMatrixVector"), QStringLiteral("matrixSquare_real_ProductMatrixVector"),
           {QStringLiteral("matrix"), QStringLiteral("square"), QStringLiteral("real"), QStringLiteral("Product"), QStringLiteral("Matrix"), QStringLiteral("Vector")},
           placeholder);
    // Has the same tags as the row above, since the order of the operands is not expressed in
    // them; only title and type tell the two products apart.
    d->add(QStringLiteral("MatrixSquare Real ProductVectorMatrix"), QStringLiteral("matrixSquare_real_ProductVectorMatrix"),
           {QStringLiteral("matrix"), QStringLiteral("square"), QStringLiteral("real"), QStringLiteral("Product"), QStringLiteral("Matrix"), QStringLiteral("Vector")},
           placeholder);
    // Unlike the two products, this pair can be told apart by tag, "Row" here and "Col" in the
    // next row.
    d->add(QStringLiteral("MatrixSquare Real ReplaceRowMatrixByVector"), QStringLiteral("matrixSquare_real_ReplaceRowMatrixByVector"),
           {QStringLiteral("matrix"), QStringLiteral("square"), QStringLiteral("real"), QStringLiteral("Replace"), QStringLiteral("Row"), QStringLiteral("Matrix"), QStringLiteral("Vector")},
           placeholder);
    d->add(QStringLiteral("MatrixSquare Real ReplaceColMatrixByVector"), QStringLiteral("matrixSquare_real_ReplaceColMatrixByVector"),
           {QStringLiteral("matrix"), QStringLiteral("square"), QStringLiteral("real"), QStringLiteral("Replace"), QStringLiteral("Col"), QStringLiteral("Matrix"), QStringLiteral("Vector")},
           placeholder);
}

// Registers the 3D vectors, 11 rows matching 11 branches in create(). All are tagged "vector3D"
// and "algebraic" but not "vector", so a filter on "vector" gives the integer and real vectors and
// leaves these out.
void moxComposerFactory::initNodeVector3D()
{
    d->add(QStringLiteral("Vector3D"), QStringLiteral("vector3D"),
           {QStringLiteral("vector3D"), QStringLiteral("algebraic")},
           placeholder);
    d->add(QStringLiteral("Vector3D Unit"), QStringLiteral("vector3D_unit"),
           {QStringLiteral("vector3D"), QStringLiteral("algebraic"), QStringLiteral("unit")},
           placeholder);
    d->add(QStringLiteral("Vector3D Norm"), QStringLiteral("vector3D_norm"),
           {QStringLiteral("vector3D"), QStringLiteral("algebraic"), QStringLiteral("norm")},
           placeholder);
    d->add(QStringLiteral("Vector3D Sum"), QStringLiteral("vector3D_sum"),
           {QStringLiteral("vector3D"), QStringLiteral("algebraic"), QStringLiteral("sum")},
           placeholder);
    // The tag is the noun "substraction", as with the algebraic rows of the other vectors, while
    // the type ends in "substract".
    d->add(QStringLiteral("Vector3D Substract"), QStringLiteral("vector3D_substract"),
           {QStringLiteral("vector3D"), QStringLiteral("algebraic"), QStringLiteral("substraction")},
           placeholder);
    d->add(QStringLiteral("Vector3D Cross Prod"), QStringLiteral("vector3D_cross_prod"),
           {QStringLiteral("vector3D"), QStringLiteral("algebraic"), QStringLiteral("cross product")},
           placeholder);
    d->add(QStringLiteral("Vector3D Dot Prod"), QStringLiteral("vector3D_dot_prod"),
           {QStringLiteral("vector3D"), QStringLiteral("algebraic"), QStringLiteral("dot product")},
           placeholder);
    // Title and type shorten the operation to Scal Mult, and the tag spells it out as "scalar
    // multiplication".
    d->add(QStringLiteral("Vector3D Scal Mult"), QStringLiteral("vector3D_scal_mult"),
           {QStringLiteral("vector3D"), QStringLiteral("algebraic"), QStringLiteral("scalar multiplication")},
           placeholder);
    d->add(QStringLiteral("Vector3D Scal Division"), QStringLiteral("vector3D_scal_divide"),
           {QStringLiteral("vector3D"), QStringLiteral("algebraic"), QStringLiteral("scalar division")},
           placeholder);
    // The two products of three vectors have their own tags, "triple product" and "mixed product",
    // so neither turns up under the tag of the other.
    d->add(QStringLiteral("Vector3D Triple Prod"), QStringLiteral("vector3D_triple_prod"),
           {QStringLiteral("vector3D"), QStringLiteral("algebraic"), QStringLiteral("triple product")},
           placeholder);
    d->add(QStringLiteral("Vector3D Mixed Prod"), QStringLiteral("vector3D_mixed_prod"),
           {QStringLiteral("vector3D"), QStringLiteral("algebraic"), QStringLiteral("mixed product")},
           placeholder);
}

// Registers the quaternions. Titles and tags use the full word, the operators' types the short
// prefix "quat_"; only the value node has "quaternion" as its type.
void moxComposerFactory::initNodeQuaternion()
{
    d->add(QStringLiteral("Quaternion"), QStringLiteral("quaternion"),
           {QStringLiteral("quaternion"), QStringLiteral("algebraic")},
           placeholder);
    d->add(QStringLiteral("Quaternion Unit"), QStringLiteral("quat_unit"),
           {QStringLiteral("quaternion"), QStringLiteral("algebraic"), QStringLiteral("unit")},
           placeholder);
    d->add(QStringLiteral("Quaternion Norm"), QStringLiteral("quat_norm"),
           {QStringLiteral("quaternion"), QStringLiteral("algebraic"), QStringLiteral("norm")},
           placeholder);
    d->add(QStringLiteral("Quaternion Sum"), QStringLiteral("quat_sum"),
           {QStringLiteral("quaternion"), QStringLiteral("algebraic"), QStringLiteral("sum")},
           placeholder);
    // Tagged "substract", whereas the 3D vectors use "substraction" for the same operation.
    d->add(QStringLiteral("Quaternion Substract"), QStringLiteral("quat_substract"),
           {QStringLiteral("quaternion"), QStringLiteral("algebraic"), QStringLiteral("substract")},
           placeholder);
    d->add(QStringLiteral("Quaternion Mult"), QStringLiteral("quat_mult"),
           {QStringLiteral("quaternion"), QStringLiteral("algebraic"), QStringLiteral("multiplication")},
           placeholder);
    d->add(QStringLiteral("Quaternion Division"), QStringLiteral("quat_divide"),
           {QStringLiteral("quaternion"), QStringLiteral("algebraic"), QStringLiteral("division")},
           placeholder);
    // Tagged "scalar multiplication" as one string, so an exact filter on "multiplication" finds
    // Quaternion Mult but not this row.
    d->add(QStringLiteral("Quaternion Scal Mult"), QStringLiteral("quat_scal_mult"),
           {QStringLiteral("quaternion"), QStringLiteral("algebraic"), QStringLiteral("scalar multiplication")},
           placeholder);
    d->add(QStringLiteral("Quaternion Scal Division"), QStringLiteral("quat_scal_divide"),
           {QStringLiteral("quaternion"), QStringLiteral("algebraic"), QStringLiteral("scalar division")},
           placeholder);
}

// Registers the seven control nodes, all tagged "control". Case and If take their help from
// built-in resources, Map has its text in place, and the four loops use the placeholder.
void moxComposerFactory::initNodeControl()
{
    d->add(QStringLiteral("Case"), QStringLiteral("case"),
           {QStringLiteral("control"), QStringLiteral("case")},
           moxReadFile(QStringLiteral(":moxComposer/moxComposerNodeControlCase.html")));
    // The blank in the type is intended to match create(); the tags split the name into "do" and
    // "while", so a filter on "while" finds this row and the plain While.
    d->add(QStringLiteral("Do While"), QStringLiteral("do while"),
           {QStringLiteral("control"), QStringLiteral("do"), QStringLiteral("while")}, placeholder);
    d->add(QStringLiteral("If"), QStringLiteral("if"), {QStringLiteral("control"), QStringLiteral("if")},
           moxReadFile(QStringLiteral(":moxComposer/moxComposerNodeControlIf.html")));
    d->add(QStringLiteral("For"), QStringLiteral("for"), {QStringLiteral("control"), QStringLiteral("for")},
           placeholder);
    d->add(QStringLiteral("Foreach"), QStringLiteral("foreach"),
           {QStringLiteral("control"), QStringLiteral("foreach")}, placeholder);
    // Also tagged "container", which puts it beside the scalar and data arrays in a filter on that
    // word. The two adjacent literals of the description are joined by the compiler, so the blank
    // at the end of the first one is needed.
    d->add(QStringLiteral("Map"), QStringLiteral("map"),
           {QStringLiteral("control"), QStringLiteral("map"), QStringLiteral("container")},
           QStringLiteral("<p>High order function: takes a container and applies a set of functions to each "
                          "of its element to generate a new container</p>"));
    d->add(QStringLiteral("While"), QStringLiteral("while"),
           {QStringLiteral("control"), QStringLiteral("while")}, placeholder);
}
