/*
 * Holds the state behind each kind of vector node: the transmitters for its ports and, for some
 * kinds, a result kept between runs. The macros at the end derive an empty class per family from
 * each template, named after the node class plus Private, which completes the type that the class
 * macros forward declare. Node code reaches the fields through d, a pointer to the template
 * record, so a new field belongs in the template and not in a derived record.
 */
#ifndef MOXCOMPOSERNODEVECTORFAMILY_P_H
#define MOXCOMPOSERNODEVECTORFAMILY_P_H

// The records of the vector nodes, once over the item type; each named family record derives from
// one of them and adds nothing.

#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterReceiver>
#include <moxComposer/moxComposerTransmitterVariant>

#include <moxMath/moxVector.h>

template <typename T> class moxComposerNodeVectorValueRecord
{
public:
    // Virtual because the node holds its family record through a pointer to this template;
    // deleting through that pointer would otherwise be undefined behaviour. The same holds for the
    // other records.
    virtual ~moxComposerNodeVectorValueRecord() {}
    moxComposerTransmitterReceiver<moxVector<T>> vectorInput;
    // A variant does not fix the payload type in its declaration, unlike vectorInput, so the
    // accepted types have to be set up in code before the port is used.
    moxComposerTransmitterVariant sizeInput;
    moxComposerTransmitterVariant valueInput;
    moxComposerTransmitterEmitter<moxVector<T>> vectorOutput;
    // Counts items, so it stays long long in the real family too.
    moxComposerTransmitterEmitter<long long> sizeOutput;
    // Null until a run sets it. The empty destructor above does not free it, and the raw pointer
    // does not tell whether the vector was received or built, so the code that sets it must settle
    // who releases it.
    moxVector<T> *vector = nullptr;
    long long size = 0;
};

template <typename T> class moxComposerNodeVectorExtractorRecord
{
public:
    virtual ~moxComposerNodeVectorExtractorRecord() {}
    moxComposerTransmitterReceiver<moxVector<T>> vectorInput;
    moxComposerTransmitterReceiver<long long> indexInput;
    moxComposerTransmitterEmitter<T> valueOutput;
    // Starts at zero of the item type, 0 or 0.0, and lives in the record so that it outlasts the
    // run that sets it.
    T value = T(0);
};

template <typename T> class moxComposerNodeVectorSubVectorRecord
{
public:
    virtual ~moxComposerNodeVectorSubVectorRecord() {}
    moxComposerTransmitterReceiver<moxVector<T>> vectorInput;
    moxComposerTransmitterReceiver<long long> fromInput;
    moxComposerTransmitterReceiver<long long> lengthInput;
    moxComposerTransmitterEmitter<moxVector<T>> subvectorOutput;
    // Null until a sub-vector exists. The record does not release it on destruction, so that is
    // left to the code using the record.
    moxVector<T> *result = nullptr;
};

// "value" comes before "index" here, while the ports are "vector", "index", "value".
template <typename T> class moxComposerNodeVectorModifierRecord
{
public:
    virtual ~moxComposerNodeVectorModifierRecord() {}
    moxComposerTransmitterReceiver<moxVector<T>> vectorInput;
    moxComposerTransmitterVariant valueInput;
    // A variant here, while the extractor and part modifier take their index through a long long
    // receiver, so code that reads the index cannot be moved between them unchanged.
    moxComposerTransmitterVariant indexInput;
    // The record has no result pointer, unlike the sub-vector and binary records, so a vector
    // allocated in a run would have no place here to be remembered and released.
    moxComposerTransmitterEmitter<moxVector<T>> vectorOutput;
};

template <typename T> class moxComposerNodeVectorModifierAllRecord
{
public:
    virtual ~moxComposerNodeVectorModifierAllRecord() {}
    moxComposerTransmitterReceiver<moxVector<T>> vectorInput;
    moxComposerTransmitterVariant valueInput;
    moxComposerTransmitterEmitter<moxVector<T>> vectorOutput;
};

template <typename T> class moxComposerNodeVectorModifierPartRecord
{
public:
    virtual ~moxComposerNodeVectorModifierPartRecord() {}
    moxComposerTransmitterReceiver<moxVector<T>> vectorInput;
    // Has the same item type as vectorInput, so an integer part cannot be declared against a real
    // vector.
    moxComposerTransmitterReceiver<moxVector<T>> subvectorInput;
    moxComposerTransmitterReceiver<long long> indexInput;
    moxComposerTransmitterEmitter<moxVector<T>> vectorOutput;
};

template <typename T> class moxComposerNodeVectorUnaryRecord
{
public:
    virtual ~moxComposerNodeVectorUnaryRecord() {}
    moxComposerTransmitterReceiver<moxVector<T>> vectorInput;
    moxComposerTransmitterEmitter<moxVector<T>> vectorOutput;
};

template <typename T> class moxComposerNodeVectorUnaryScalarRecord
{
public:
    virtual ~moxComposerNodeVectorUnaryScalarRecord() {}
    moxComposerTransmitterReceiver<moxVector<T>> vectorInput;
    moxComposerTransmitterEmitter<T> scalarOutput;
    // Has the item type, so in the integer family a result with a fractional part cannot be kept
    // exactly.
    T value = T(0);
};

template <typename T> class moxComposerNodeVectorBinaryRecord
{
public:
    virtual ~moxComposerNodeVectorBinaryRecord() {}
    moxComposerTransmitterReceiver<moxVector<T>> lhsInput;
    moxComposerTransmitterReceiver<moxVector<T>> rhsInput;
    moxComposerTransmitterEmitter<moxVector<T>> vectorOutput;
    // Separate from both operands and null until a combination has been made; the destructor above
    // leaves it alone.
    moxVector<T> *result = nullptr;
};

template <typename T> class moxComposerNodeVectorBinaryScalarRecord
{
public:
    virtual ~moxComposerNodeVectorBinaryScalarRecord() {}
    moxComposerTransmitterReceiver<moxVector<T>> lhsInput;
    moxComposerTransmitterReceiver<moxVector<T>> rhsInput;
    moxComposerTransmitterEmitter<T> scalarOutput;
    // A long long total can overflow for large items, which is undefined behaviour in C++, whereas
    // a double total loses precision instead.
    T value = T(0);
};

template <typename T> class moxComposerNodeVectorHomotheticRecord
{
public:
    virtual ~moxComposerNodeVectorHomotheticRecord() {}
    moxComposerTransmitterReceiver<moxVector<T>> vectorInput;
    // Left as a variant, so the factor is not tied by this declaration to the item type of the
    // vector.
    moxComposerTransmitterVariant scalarInput;
    moxComposerTransmitterEmitter<moxVector<T>> vectorOutput;
};

// Name must be exactly the node class name, as Private is pasted onto it to match the forward
// declaration made beside that class.
#define MOX_COMPOSER_VECTOR_RECORD(Name, Record, Item)                                                       \
    class Name##Private : public Record<Item>                                                                \
    {                                                                                                        \
    };

// Lists eleven records per family, one for each node template. Operator nodes of a single
// operation have no entry, since they share the record of their family base: the sum, substract
// and append nodes all use the one named for OperatorBinary.
#define MOX_COMPOSER_VECTOR_RECORDS(Family, Item)                                                            \
    MOX_COMPOSER_VECTOR_RECORD(moxComposerNodeVector##Family, moxComposerNodeVectorValueRecord, Item)        \
    MOX_COMPOSER_VECTOR_RECORD(moxComposerNodeVector##Family##Extractor,                                     \
                               moxComposerNodeVectorExtractorRecord, Item)                                   \
    MOX_COMPOSER_VECTOR_RECORD(moxComposerNodeVector##Family##ExtractorSubVector,                            \
                               moxComposerNodeVectorSubVectorRecord, Item)                                   \
    MOX_COMPOSER_VECTOR_RECORD(moxComposerNodeVector##Family##OperatorModifier,                              \
                               moxComposerNodeVectorModifierRecord, Item)                                    \
    MOX_COMPOSER_VECTOR_RECORD(moxComposerNodeVector##Family##OperatorModifierAll,                           \
                               moxComposerNodeVectorModifierAllRecord, Item)                                 \
    MOX_COMPOSER_VECTOR_RECORD(moxComposerNodeVector##Family##OperatorModifierPart,                          \
                               moxComposerNodeVectorModifierPartRecord, Item)                                \
    MOX_COMPOSER_VECTOR_RECORD(moxComposerNodeVector##Family##OperatorUnary,                                 \
                               moxComposerNodeVectorUnaryRecord, Item)                                       \
    MOX_COMPOSER_VECTOR_RECORD(moxComposerNodeVector##Family##OperatorUnaryScalar,                           \
                               moxComposerNodeVectorUnaryScalarRecord, Item)                                 \
    MOX_COMPOSER_VECTOR_RECORD(moxComposerNodeVector##Family##OperatorBinary,                                \
                               moxComposerNodeVectorBinaryRecord, Item)                                      \
    MOX_COMPOSER_VECTOR_RECORD(moxComposerNodeVector##Family##OperatorBinaryScalar,                          \
                               moxComposerNodeVectorBinaryScalarRecord, Item)                                \
    MOX_COMPOSER_VECTOR_RECORD(moxComposerNodeVector##Family##OperatorHomothetic,                            \
                               moxComposerNodeVectorHomotheticRecord, Item)

// Item may be two words because it is only used as a template argument; the records write T(0),
// which is valid where long long(0) would not be.
MOX_COMPOSER_VECTOR_RECORDS(Integer, long long)
MOX_COMPOSER_VECTOR_RECORDS(Real, double)

#endif // MOXCOMPOSERNODEVECTORFAMILY_P_H
