/*
 * Declares vector nodes as class templates over the item type, with macros that turn them into
 * named classes for one family. Each template keeps a pointer d to a record of inputs and outputs,
 * and declares either run itself or a protected operation for a more derived run to call.
 * MOX_COMPOSER_VECTOR_CLASSES(Integer, long long) pastes the family name into its class names,
 * giving for example moxComposerNodeVectorIntegerExtractor on
 * moxComposerNodeVectorExtractorBase<long long>. Operator nodes get one more layer, a family base
 * between the template and the node of one operation. No family class exists until that macro is
 * expanded, which this header does not do.
 */
#ifndef MOXCOMPOSERNODEVECTORFAMILY_H
#define MOXCOMPOSERNODEVECTORFAMILY_H

// The integer and real vector nodes, written once over the item type T (long long or double):
// the value node, the extractors, the item, all-items and part modifiers and the operators.
// The named classes of both families derive from these bases (moxComposerNodeVectorInteger*,
// moxComposerNodeVectorReal*).

#include <moxComposer/moxComposerNodeOperatorMacros>

#include <QString>

// Forward declarations are enough here, because the node templates only store a record pointer and
// take one as a constructor argument. The fields of a record can therefore change without touching
// this header, but code that follows d must see the full definition first. Each name has to stay
// in the form moxComposerNodeVector, kind, Record, since MOX_COMPOSER_VECTOR_TEMPLATE builds it by
// pasting.
template <typename T> class moxComposerNodeVectorValueRecord;
template <typename T> class moxComposerNodeVectorExtractorRecord;
template <typename T> class moxComposerNodeVectorSubVectorRecord;
template <typename T> class moxComposerNodeVectorModifierRecord;
template <typename T> class moxComposerNodeVectorModifierAllRecord;
template <typename T> class moxComposerNodeVectorModifierPartRecord;
template <typename T> class moxComposerNodeVectorUnaryRecord;
template <typename T> class moxComposerNodeVectorUnaryScalarRecord;
template <typename T> class moxComposerNodeVectorBinaryRecord;
template <typename T> class moxComposerNodeVectorBinaryScalarRecord;
template <typename T> class moxComposerNodeVectorHomotheticRecord;

// The operations of the modifier and homothetic members.
enum class moxComposerVectorOperation
{
    // The enumerators are scoped, so Sum and Substract here do not clash with the plain
    // enumerators of the same names nested in the binary template. Of the declarations below,
    // modifyItem and modifyAll take this type. The class list has a per-item Set node but no
    // all-items one, so modifyAll is named there only for the other four operations.
    Set,
    Sum,
    Substract,
    Mult,
    // The item type decides what a quotient can be: 7 / 2 is 3 in long long arithmetic and 3.5 in
    // double. A zero divisor differs as well, being undefined behaviour for long long, while IEEE
    // doubles give an infinity or NaN.
    Divide
};

// A family template over the item type T: label hints, its record d, and the protected operation
// its members call from their run.
#define MOX_COMPOSER_VECTOR_TEMPLATE(Kind, ...)                                                              \
    template <typename T> class moxComposerNodeVector##Kind##Base : public moxComposerNodeLeaf               \
    {                                                                                                        \
    public:                                                                                                  \
        ~moxComposerNodeVector##Kind##Base() override;                                                       \
        QString inputLabelHint(int port) override;                                                           \
        QString outputLabelHint(int port) override;                                                          \
                                                                                                             \
    protected:                                                                                               \
        explicit moxComposerNodeVector##Kind##Base(moxComposerNodeVector##Kind##Record<T> *record);          \
        __VA_ARGS__;                                                                                         \
        moxComposerNodeVector##Kind##Record<T> *d;                                                           \
    };

// Passes a received vector on, or builds a constant vector of the size asked.
template <typename T> class moxComposerNodeVectorValueBase : public moxComposerNodeLeaf
{
public:
    // Only declared here, since the record type is still incomplete at this point. A body that
    // deletes d needs the full record definition, or the virtual destructor of the record would
    // not be reached.
    ~moxComposerNodeVectorValueBase() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    // Declared at template level, so the named Integer and Real nodes inherit it and add no more
    // than construction, destruction, type and titleHint. A change to its body changes both
    // families at once.
    void run() override;

protected:
    // The derived class supplies the record, passing its own Private type as a pointer to the
    // template record it derives from. Being protected, this constructor can run only as part of
    // building a derived node, so the template is not usable as a node by itself.
    explicit moxComposerNodeVectorValueBase(moxComposerNodeVectorValueRecord<T> *record);
    // Typed as the template record rather than the record of one family, which loses nothing
    // because the family records add no fields. It is protected so that derived classes work on
    // the same record instead of holding a second pointer.
    moxComposerNodeVectorValueRecord<T> *d;
};

// Gives out a single item of a vector. Its record pairs the vector with a long long index and
// emits a T, so the index type is the same in both families while the output is long long for
// Integer and double for Real.
template <typename T> class moxComposerNodeVectorExtractorBase : public moxComposerNodeLeaf
{
public:
    ~moxComposerNodeVectorExtractorBase() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    // As with the value node, the whole step is declared in the template, so the family classes
    // made by MOX_COMPOSER_VECTOR_STANDALONE declare no run of their own.
    void run() override;

protected:
    // Needs a record that derives from moxComposerNodeVectorExtractorRecord of the same T; a
    // record of the other family does not convert and is rejected at compile time.
    explicit moxComposerNodeVectorExtractorBase(moxComposerNodeVectorExtractorRecord<T> *record);
    moxComposerNodeVectorExtractorRecord<T> *d;
};

// The six expansions from here to UnaryScalar each make one template without a run. Kind SubVector
// gives moxComposerNodeVectorSubVectorBase<T>, whose d points to a
// moxComposerNodeVectorSubVectorRecord<T>, so Kind must match a record declared above. The second
// argument becomes a protected member, which the run of a derived class calls with the choice that
// sets that class apart. The macro supplies the semicolon after the member and closes the class
// itself, so these lines end without one.
MOX_COMPOSER_VECTOR_TEMPLATE(SubVector, void extract(const char *operation))

MOX_COMPOSER_VECTOR_TEMPLATE(Modifier, void modifyItem(moxComposerVectorOperation operation))

MOX_COMPOSER_VECTOR_TEMPLATE(ModifierAll, void modifyAll(moxComposerVectorOperation operation))

MOX_COMPOSER_VECTOR_TEMPLATE(ModifierPart, void modifyPart(bool subtract, const char *operation))

MOX_COMPOSER_VECTOR_TEMPLATE(Unary, void makeUnit())

MOX_COMPOSER_VECTOR_TEMPLATE(UnaryScalar, void computeNorm())

template <typename T> class moxComposerNodeVectorBinaryBase : public moxComposerNodeLeaf
{
public:
    // This template has the same shape as those from MOX_COMPOSER_VECTOR_TEMPLATE, plus a nested
    // enum. It is written out in full, as are the value and extractor templates, so a member added
    // to the macro has to be repeated by hand in these three.
    ~moxComposerNodeVectorBinaryBase() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;

protected:
    // An unscoped enum inside the class, so a named family class, whose base has a concrete item
    // type, can write combine(Sum) without a prefix. Being nested in a template, it is a separate
    // type for each item type.
    enum Combination
    {
        // The numbering does not line up with moxComposerVectorOperation: Sum is 0 here and 1
        // there, and Append is 2 here where 2 means Substract there. Values must therefore not be
        // cast from one enum to the other.
        Sum,
        Substract,
        // The one combination with no counterpart in moxComposerVectorOperation, which is why the
        // binary nodes cannot simply reuse that enum.
        Append
    };
    explicit moxComposerNodeVectorBinaryBase(moxComposerNodeVectorBinaryRecord<T> *record);
    // One body serves the sum, substract and append nodes, reading both operands from the record.
    // Operand order matters for two of the three: (5, 7) minus (1, 2) is (4, 5), while the reverse
    // is (-4, -5), so lhsInput and rhsInput must not be swapped.
    void combine(Combination combination);
    moxComposerNodeVectorBinaryRecord<T> *d;
};

// The dot product has its own template because it emits a T and not a vector: for (1, 2, 3) and
// (4, 5, 6) it is 4 + 10 + 18 = 32. The homothetic template after it takes a bool, as each family
// has just a Mult and a Division node on it. A further operation on an existing template needs a
// new entry in MOX_COMPOSER_VECTOR_CLASSES and its member bodies. A new kind of template also
// needs a record declared above, defined in the private header and listed in
// MOX_COMPOSER_VECTOR_RECORDS.
MOX_COMPOSER_VECTOR_TEMPLATE(BinaryScalar, void computeDotProduct())

MOX_COMPOSER_VECTOR_TEMPLATE(Homothetic, void scale(bool divide))

// A family base of one family: its own private record, nothing else.
#define MOX_COMPOSER_VECTOR_BASE(Name, Template, Item)                                                       \
    class Name##Private;                                                                                     \
    class Name : public Template<Item>                                                                       \
    {                                                                                                        \
    public:                                                                                                  \
        ~Name() override;                                                                                    \
                                                                                                             \
    protected:                                                                                               \
        Name();                                                                                              \
    };

// A stand-alone node whose run its template gives.
#define MOX_COMPOSER_VECTOR_STANDALONE(Name, Template, Item)                                                 \
    class Name##Private;                                                                                     \
    class Name : public Template<Item>                                                                       \
    {                                                                                                        \
    public:                                                                                                  \
        Name();                                                                                              \
        ~Name() override;                                                                                    \
        QString type() override;                                                                             \
        QString titleHint() override;                                                                        \
    };

// The sub-vector extractor: its run names the operation in its messages.
#define MOX_COMPOSER_VECTOR_SUBVECTOR(Name, Item)                                                            \
    class Name##Private;                                                                                     \
    class Name : public moxComposerNodeVectorSubVectorBase<Item>                                             \
    {                                                                                                        \
    public:                                                                                                  \
        Name();                                                                                              \
        ~Name() override;                                                                                    \
        QString type() override;                                                                             \
        QString titleHint() override;                                                                        \
        void run() override;                                                                                 \
    };

// Every class of one family, Family being Integer or Real and Item its item type.
#define MOX_COMPOSER_VECTOR_CLASSES(Family, Item)                                                            \
    MOX_COMPOSER_VECTOR_STANDALONE(moxComposerNodeVector##Family, moxComposerNodeVectorValueBase, Item)      \
    MOX_COMPOSER_VECTOR_STANDALONE(moxComposerNodeVector##Family##Extractor,                                 \
                                   moxComposerNodeVectorExtractorBase, Item)                                 \
    MOX_COMPOSER_VECTOR_SUBVECTOR(moxComposerNodeVector##Family##ExtractorSubVector, Item)                   \
    MOX_COMPOSER_VECTOR_BASE(moxComposerNodeVector##Family##OperatorModifier,                                \
                             moxComposerNodeVectorModifierBase, Item)                                        \
    MOX_COMPOSER_VECTOR_BASE(moxComposerNodeVector##Family##OperatorModifierAll,                             \
                             moxComposerNodeVectorModifierAllBase, Item)                                     \
    MOX_COMPOSER_VECTOR_BASE(moxComposerNodeVector##Family##OperatorModifierPart,                            \
                             moxComposerNodeVectorModifierPartBase, Item)                                    \
    MOX_COMPOSER_VECTOR_BASE(moxComposerNodeVector##Family##OperatorUnary, moxComposerNodeVectorUnaryBase,   \
                             Item)                                                                           \
    MOX_COMPOSER_VECTOR_BASE(moxComposerNodeVector##Family##OperatorUnaryScalar,                             \
                             moxComposerNodeVectorUnaryScalarBase, Item)                                     \
    MOX_COMPOSER_VECTOR_BASE(moxComposerNodeVector##Family##OperatorBinary, moxComposerNodeVectorBinaryBase, \
                             Item)                                                                           \
    MOX_COMPOSER_VECTOR_BASE(moxComposerNodeVector##Family##OperatorBinaryScalar,                            \
                             moxComposerNodeVectorBinaryScalarBase, Item)                                    \
    MOX_COMPOSER_VECTOR_BASE(moxComposerNodeVector##Family##OperatorHomothetic,                              \
                             moxComposerNodeVectorHomotheticBase, Item)                                      \
    MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeVector##Family##OperatorModifierSet,                           \
                               moxComposerNodeVector##Family##OperatorModifier)                              \
    MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeVector##Family##OperatorModifierSum,                           \
                               moxComposerNodeVector##Family##OperatorModifier)                              \
    MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeVector##Family##OperatorModifierSubstract,                     \
                               moxComposerNodeVector##Family##OperatorModifier)                              \
    MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeVector##Family##OperatorModifierMult,                          \
                               moxComposerNodeVector##Family##OperatorModifier)                              \
    MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeVector##Family##OperatorModifierDivide,                        \
                               moxComposerNodeVector##Family##OperatorModifier)                              \
    MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeVector##Family##OperatorModifierAllAdd,                        \
                               moxComposerNodeVector##Family##OperatorModifierAll)                           \
    MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeVector##Family##OperatorModifierAllSubstract,                  \
                               moxComposerNodeVector##Family##OperatorModifierAll)                           \
    MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeVector##Family##OperatorModifierAllMult,                       \
                               moxComposerNodeVector##Family##OperatorModifierAll)                           \
    MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeVector##Family##OperatorModifierAllDivide,                     \
                               moxComposerNodeVector##Family##OperatorModifierAll)                           \
    MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeVector##Family##OperatorModifierPartSum,                       \
                               moxComposerNodeVector##Family##OperatorModifierPart)                          \
    MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeVector##Family##OperatorModifierPartSubstract,                 \
                               moxComposerNodeVector##Family##OperatorModifierPart)                          \
    MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeVector##Family##OperatorUnaryUnitary,                          \
                               moxComposerNodeVector##Family##OperatorUnary)                                 \
    MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeVector##Family##OperatorUnaryScalarNorm,                       \
                               moxComposerNodeVector##Family##OperatorUnaryScalar)                           \
    MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeVector##Family##OperatorBinarySum,                             \
                               moxComposerNodeVector##Family##OperatorBinary)                                \
    MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeVector##Family##OperatorBinarySubstract,                       \
                               moxComposerNodeVector##Family##OperatorBinary)                                \
    MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeVector##Family##OperatorBinaryAppend,                          \
                               moxComposerNodeVector##Family##OperatorBinary)                                \
    MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeVector##Family##OperatorBinaryScalarDotProd,                   \
                               moxComposerNodeVector##Family##OperatorBinaryScalar)                          \
    MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeVector##Family##OperatorHomotheticMult,                        \
                               moxComposerNodeVector##Family##OperatorHomothetic)                            \
    MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeVector##Family##OperatorHomotheticDivision,                    \
                               moxComposerNodeVector##Family##OperatorHomothetic)

#endif // MOXCOMPOSERNODEVECTORFAMILY_H
