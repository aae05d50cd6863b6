/*
 * Implements the vector nodes once as templates over the item type and instantiates them for long
 * long and double. A computation first tests that its ports are connected, then that they deliver
 * data, then sizes and ranges, and only after that touches any item. Modifiers, unit vector and
 * scaling work on the received vector and publish that same pointer; sub-vector, sum, difference
 * and concatenation fill a vector the node owns and keeps between runs. Scalar outputs point at a
 * member of the record from construction on, so a run only assigns to it. Item arithmetic in the
 * modifiers and in sum and difference goes through vectorItem, which defines overflow for
 * integers.
 */
#include "moxComposerNodeVectorFamily.h"
#include <moxComposer/nodes/moxComposerNodeOperatorMembers_p.h>
#include "moxComposerNodeVectorFamily_p.h"

#include <moxLog/moxLog>

#include <limits>
#include <type_traits>

namespace {

const char *inputsMissing = "Inputs not specified. Nothing is done";
const char *inputMissing = "Input not specified. Nothing is done";
const char *inputVectorUndefined = "Input vector is not defined.";

// For ports that carry a size or an index; value ports take the wider list.
QList<int> integerTypes()
{
    return {4};
}

QList<int> numberTypes()
{
    return {4, 6};
}

// Integer items wrap modulo 2^64; a quotient truncates toward zero, and the smallest integer
// divided by -1 gives itself.
template <typename T> struct vectorItem
{
    // Signed overflow is undefined in C++, so the sums, differences and products are computed on
    // the unsigned type and converted back. For long long, 9223372036854775807 + 1 gives
    // -9223372036854775808.
    typedef typename std::make_unsigned<T>::type U;
    static T add(T a, T b) { return T(U(a) + U(b)); }
    static T subtract(T a, T b) { return T(U(a) - U(b)); }
    static T multiply(T a, T b) { return T(U(a) * U(b)); }
    // Division by -1 is done as an unsigned negation, because the smallest integer has no positive
    // counterpart and the plain division would overflow. Otherwise -7 / 2 gives -3. The divisor
    // must not be zero: callers test it with isZero() first.
    static T divide(T a, T b) { return b == T(-1) ? T(U(0) - U(a)) : a / b; }
    static bool isZero(T x) { return x == T(0); }
};

// A separate version is needed because std::make_unsigned does not accept double. The plain
// operators apply, and isZero() holds for -0.0 as well.
template <> struct vectorItem<double>
{
    static double add(double a, double b) { return a + b; }
    static double subtract(double a, double b) { return a - b; }
    static double multiply(double a, double b) { return a * b; }
    static double divide(double a, double b) { return a / b; }
    static bool isZero(double x) { return x == 0.0; }
};

// The current item is the left operand and the node's value the right one: item 5 and x 2 give 2
// for Set, 7 for Sum, 3 for Substract and 10 for Mult. For Divide the caller has to rule out x = 0
// beforehand.
template <typename T> T combined(moxComposerVectorOperation operation, T item, T x)
{
    switch (operation) {
    case moxComposerVectorOperation::Set:
        return x;
    case moxComposerVectorOperation::Sum:
        return vectorItem<T>::add(item, x);
    case moxComposerVectorOperation::Substract:
        return vectorItem<T>::subtract(item, x);
    case moxComposerVectorOperation::Mult:
        return vectorItem<T>::multiply(item, x);
    case moxComposerVectorOperation::Divide:
        return vectorItem<T>::divide(item, x);
    }
    // Reached only if the operation matches none of the cases; the item then stays as it was.
    return item;
}

// A variant's value read as T, false when it does not convert.
template <typename T> bool readNumber(moxComposerTransmitterVariant &port, T &value)
{
    // On failure the caller's variable is not written, so a default set before the call survives.
    // run() relies on this for its size and fill value.
    T *p = port.template data<T>();
    if (!p)
        return false;
    value = *p;
    return true;
}

// A position read from its receiver; a position outside [0, size) is refused.
bool inRange(long long position, unsigned int size)
{
    // With size 3, positions 0 to 2 pass while 3 and -1 do not; an empty vector accepts none.
    // Callers test before they cast a position to unsigned int, where a negative one would become
    // a large index.
    return position >= 0 && position < (long long)size;
}

} // namespace

// Value node --------------------------------------------------------------------------------

template <typename T>
moxComposerNodeVectorValueBase<T>::moxComposerNodeVectorValueBase(moxComposerNodeVectorValueRecord<T> *record)
    : d(record)
{
    // The size port gets the integer list, and the value port the same list with one more type.
    QList<int> types = integerTypes();
    d->sizeInput.setDataTypes(types);
    types << 6;
    d->valueInput.setDataTypes(types);
    appendReceiver(&d->vectorInput);
    appendReceiver(&d->sizeInput);
    appendReceiver(&d->valueInput);
    appendEmitter(&d->vectorOutput);
    appendEmitter(&d->sizeOutput);
    // The output reads d->size directly, so run() has to store the final size there.
    d->sizeOutput.setData(&d->size);
}

template <typename T> moxComposerNodeVectorValueBase<T>::~moxComposerNodeVectorValueBase()
{
    // Only the vector built by the node; a received one is never stored in the record.
    delete d->vector;
    delete d;
}

MOX_COMPOSER_TEMPLATE_LABEL_HINTS(moxComposerNodeVectorValueBase,
                                  MOX_COMPOSER_LABELS("vector", "size", "value", "port"),
                                  MOX_COMPOSER_LABELS("vector", "size", "port"))

template <typename T> void moxComposerNodeVectorValueBase<T>::run()
{
    // A connected vector takes over entirely: the size input is ignored, and a port that delivers
    // no vector is an error rather than a reason to build one.
    if (!d->vectorInput.isEmpty()) {
        moxVector<T> *received = d->vectorInput.data();
        if (!received) {
            moxError() << inputVectorUndefined;
            d->vectorOutput.clearData();
            return;
        }
        d->size = received->size();
        // Only the real family fills a received vector with "value".
        double fill = 0.0;
        // For integer items the type test is false, so the value port is not even read. For
        // double, a value that is absent or cannot be read leaves the received items as they are;
        // otherwise they are all overwritten.
        if (std::is_floating_point<T>::value && !d->valueInput.isEmpty() && readNumber(d->valueInput, fill))
            received->fill(T(fill));
        d->vectorOutput.setData(received);
        return;
    }
    if (!d->vector)
        d->vector = new moxVector<T>;
    // Stays 0 when the port is empty or its value cannot be read, which leads to the empty vector
    // below.
    long long size = 0;
    if (!d->sizeInput.isEmpty())
        readNumber(d->sizeInput, size);
    // A negative size, or one that cannot be allocated, is a size of 0.
    if (size < 0 || size > (long long)std::numeric_limits<unsigned int>::max())
        size = 0;
    if (size != 0) {
        // Storage is kept when the size has not changed since the last run.
        if ((long long)d->vector->size() != size)
            d->vector->allocate((unsigned int)size);
        // Confirms that the allocation gave the requested size; if not, the node falls back to an
        // empty vector instead of filling one of the wrong length.
        if ((long long)d->vector->size() != size)
            size = 0;
    }
    // Stored after the checks, so the size output shows what was obtained and not what was asked
    // for: a request of -5 shows 0.
    d->size = size;
    if (size != 0) {
        // The fill is done on each run, even with 0, because a reused vector still holds its
        // earlier items.
        T fill = T(0);
        if (!d->valueInput.isEmpty())
            readNumber(d->valueInput, fill);
        d->vector->fill(fill);
    } else {
        // Empties the kept vector, so that items of an earlier run are not published under size 0.
        d->vector->allocate(0);
        moxWarn() << "The size of the matrix is zero.";
    }
    // Needed on each run, as the output may still point at a vector received earlier.
    d->vectorOutput.setData(d->vector);
}

// Extractor ---------------------------------------------------------------------------------

template <typename T>
moxComposerNodeVectorExtractorBase<T>::moxComposerNodeVectorExtractorBase(
    moxComposerNodeVectorExtractorRecord<T> *record)
    : d(record)
{
    appendReceiver(&d->vectorInput);
    appendReceiver(&d->indexInput);
    appendEmitter(&d->valueOutput);
    d->valueOutput.setData(&d->value);
}

MOX_COMPOSER_TEMPLATE_OPERATOR_MEMBERS(moxComposerNodeVectorExtractorBase,
                                       MOX_COMPOSER_LABELS("vector", "index", "port"),
                                       MOX_COMPOSER_LABELS("value", "port"))

template <typename T> void moxComposerNodeVectorExtractorBase<T>::run()
{
    // Null stands both for an unconnected index and for a connected one without data, so one test
    // below handles the two.
    const long long *index = d->indexInput.isEmpty() ? nullptr : d->indexInput.constData();
    if (d->vectorInput.isEmpty() || !index) {
        moxWarn() << "Inputs not specified. Zero is returned.";
        d->value = T(0);
        return;
    }
    const moxVector<T> *vector = d->vectorInput.constData();
    if (!vector) {
        moxError() << inputVectorUndefined;
        return;
    }
    // Negative indices end up here too, and are refused before the cast to unsigned int.
    if (!inRange(*index, vector->size())) {
        moxWarn() << "index > size of the input vector. Zero is returned.";
        d->value = T(0);
        return;
    }
    d->value = (*vector)[(unsigned int)*index];
}

// Sub-vector extractor ----------------------------------------------------------------------

template <typename T>
moxComposerNodeVectorSubVectorBase<T>::moxComposerNodeVectorSubVectorBase(
    moxComposerNodeVectorSubVectorRecord<T> *record)
    : d(record)
{
    // Created and published at once, so the output has an empty vector even before the first
    // extraction.
    d->result = new moxVector<T>;
    appendReceiver(&d->vectorInput);
    appendReceiver(&d->fromInput);
    appendReceiver(&d->lengthInput);
    appendEmitter(&d->subvectorOutput);
    d->subvectorOutput.setData(d->result);
}

template <typename T> moxComposerNodeVectorSubVectorBase<T>::~moxComposerNodeVectorSubVectorBase()
{
    delete d->result;
    delete d;
}

MOX_COMPOSER_TEMPLATE_LABEL_HINTS(moxComposerNodeVectorSubVectorBase,
                                  MOX_COMPOSER_LABELS("vector", "from", "length", "input"),
                                  MOX_COMPOSER_LABELS("subvector", "output"))

template <typename T> void moxComposerNodeVectorSubVectorBase<T>::extract(const char *operation)
{
    // Copies the items from "from" onwards into the node's own vector and leaves the source
    // unchanged. The caller's "operation" text only prefixes the log messages.
    const long long *from = d->fromInput.isEmpty() ? nullptr : d->fromInput.constData();
    if (d->vectorInput.isEmpty() || !from) {
        moxWarn() << operation << inputsMissing;
        d->subvectorOutput.clearData();
        return;
    }
    const moxVector<T> *vector = d->vectorInput.constData();
    if (!vector) {
        moxError() << operation << inputVectorUndefined;
        d->subvectorOutput.clearData();
        return;
    }
    const long long size = vector->size();
    // A start equal to the size is refused as well, even for a length of 0; an empty source vector
    // is therefore always refused.
    if (!inRange(*from, vector->size())) {
        moxWarn() << operation << "Starting value from is greater than vector size:" << *from << ">=" << size;
        d->subvectorOutput.clearData();
        return;
    }
    // Without a given length the whole size is assumed, and the clipping below reduces it to what
    // remains after "from".
    long long length = size;
    if (!d->lengthInput.isEmpty()) {
        if (const long long *given = d->lengthInput.constData())
            length = *given;
    }
    if (length < 0) {
        moxWarn() << operation << "Length value is negative:" << length << "<" << 0;
        d->subvectorOutput.clearData();
        return;
    }
    // A length that is too large is clipped, not refused. It is compared with size - from because
    // from + length could overflow. With size 10 and from 7, a length of 5 exceeds 3, so end is 10
    // and n is 3; a length of 2 gives end 9 and n 2.
    const long long end = length > size - *from ? size : *from + length;
    const unsigned int n = (unsigned int)(end - *from);
    // The storage is reused when the length is the same as in the last run.
    if (d->result->size() != n)
        d->result->allocate(n);
    // If the allocation did not give n items, the copy loop would write past the end, so the
    // output is withdrawn instead.
    if (d->result->size() != n) {
        d->subvectorOutput.clearData();
        return;
    }
    for (unsigned int j = 0; j < n; ++j)
        (*d->result)[j] = (*vector)[(unsigned int)*from + j];
    // Published again because a failed run may have cleared the output.
    d->subvectorOutput.setData(d->result);
}

// Item modifiers ----------------------------------------------------------------------------

template <typename T>
moxComposerNodeVectorModifierBase<T>::moxComposerNodeVectorModifierBase(
    moxComposerNodeVectorModifierRecord<T> *record)
    : d(record)
{
    // The index port takes the integer list, and the value port one type more.
    QList<int> types = integerTypes();
    d->indexInput.setDataTypes(types);
    types << 6;
    d->valueInput.setDataTypes(types);
    appendReceiver(&d->vectorInput);
    appendReceiver(&d->indexInput);
    appendReceiver(&d->valueInput);
    appendEmitter(&d->vectorOutput);
}

MOX_COMPOSER_TEMPLATE_OPERATOR_MEMBERS(moxComposerNodeVectorModifierBase,
                                       MOX_COMPOSER_LABELS("vector", "index", "value"),
                                       MOX_COMPOSER_LABELS("vector"))

template <typename T>
void moxComposerNodeVectorModifierBase<T>::modifyItem(moxComposerVectorOperation operation)
{
    // Both numbers are read into locals before the vector is fetched, so an unreadable index or
    // value leaves the vector untouched.
    long long index = 0;
    T x = T(0);
    if (d->vectorInput.isEmpty() || d->indexInput.isEmpty() || d->valueInput.isEmpty() ||
        !readNumber(d->indexInput, index) || !readNumber(d->valueInput, x)) {
        moxWarn() << inputsMissing;
        d->vectorOutput.clearData();
        return;
    }
    moxVector<T> *vector = d->vectorInput.data();
    if (!vector) {
        moxError() << "Vector is not defined.";
        return;
    }
    // The tests run in this order so that an item is accessed only at a valid index and divided
    // only by a non-zero value. In the two refused cases the vector is still published, unchanged,
    // whereas missing inputs withdraw it.
    if (!inRange(index, vector->size()))
        moxWarn() << "index > size of the vector. Same array is returned.";
    else if (operation == moxComposerVectorOperation::Divide && vectorItem<T>::isZero(x))
        moxWarn() << "Value is zero. Same array is returned.";
    else
        (*vector)[(unsigned int)index] = combined(operation, (*vector)[(unsigned int)index], x);
    d->vectorOutput.setData(vector);
}

// All-items modifiers -----------------------------------------------------------------------

template <typename T>
moxComposerNodeVectorModifierAllBase<T>::moxComposerNodeVectorModifierAllBase(
    moxComposerNodeVectorModifierAllRecord<T> *record)
    : d(record)
{
    // There is no index here, so a single list covers the only number the node reads.
    d->valueInput.setDataTypes(numberTypes());
    appendReceiver(&d->vectorInput);
    appendReceiver(&d->valueInput);
    appendEmitter(&d->vectorOutput);
}

MOX_COMPOSER_TEMPLATE_OPERATOR_MEMBERS(moxComposerNodeVectorModifierAllBase,
                                       MOX_COMPOSER_LABELS("vector", "value"), MOX_COMPOSER_LABELS("vector"))

template <typename T>
void moxComposerNodeVectorModifierAllBase<T>::modifyAll(moxComposerVectorOperation operation)
{
    // The value is converted to the item type once, before the loop, and the same x is applied to
    // each item.
    T x = T(0);
    if (d->vectorInput.isEmpty() || d->valueInput.isEmpty() || !readNumber(d->valueInput, x)) {
        moxWarn() << inputsMissing;
        d->vectorOutput.clearData();
        return;
    }
    moxVector<T> *vector = d->vectorInput.data();
    if (!vector) {
        moxError() << "Vector is not defined.";
        // Add-all keeps what it published; the others withdraw it.
        if (operation != moxComposerVectorOperation::Sum)
            d->vectorOutput.clearData();
        return;
    }
    // Tested once ahead of the loop, as the divisor is the same for all items; an integer division
    // by zero would be undefined.
    if (operation == moxComposerVectorOperation::Divide && vectorItem<T>::isZero(x)) {
        moxWarn() << "Value is zero. Same array is returned.";
    } else {
        // An empty vector skips the loop and is published as it is. Dividing the integer items {7,
        // -7} by 2 gives {3, -3}.
        const unsigned int n = vector->size();
        for (unsigned int k = 0; k < n; ++k)
            (*vector)[k] = combined(operation, (*vector)[k], x);
    }
    d->vectorOutput.setData(vector);
}

// Part modifiers ----------------------------------------------------------------------------

template <typename T>
moxComposerNodeVectorModifierPartBase<T>::moxComposerNodeVectorModifierPartBase(
    moxComposerNodeVectorModifierPartRecord<T> *record)
    : d(record)
{
    appendReceiver(&d->vectorInput);
    appendReceiver(&d->subvectorInput);
    // An optional port: modifyPart() does not list it among the required inputs.
    appendReceiver(&d->indexInput);
    appendEmitter(&d->vectorOutput);
}

MOX_COMPOSER_TEMPLATE_OPERATOR_MEMBERS(moxComposerNodeVectorModifierPartBase,
                                       MOX_COMPOSER_LABELS("vector", "subvector", "index"),
                                       MOX_COMPOSER_LABELS("vector"))

template <typename T>
void moxComposerNodeVectorModifierPartBase<T>::modifyPart(bool subtract, const char *operation)
{
    // Adds the subvector to the items that start at the index, or subtracts it from them, in the
    // received vector itself.
    if (d->vectorInput.isEmpty() || d->subvectorInput.isEmpty()) {
        moxWarn() << inputsMissing;
        d->vectorOutput.clearData();
        return;
    }
    moxVector<T> *vector = d->vectorInput.data();
    const moxVector<T> *subvector = d->subvectorInput.constData();
    if (!vector) {
        moxError() << operation << "Vector is not defined.";
        d->vectorOutput.clearData();
        return;
    }
    if (!subvector) {
        moxError() << operation << "Subvector is not defined.";
        d->vectorOutput.clearData();
        return;
    }
    // An index that is not connected, or that has no data, means the start of the vector.
    long long index = 0;
    if (!d->indexInput.isEmpty()) {
        if (const long long *given = d->indexInput.constData())
            index = *given;
    }
    // Signed 64-bit copies, so that the index test and size - index work without wrapping. The
    // index is checked first, which keeps size - index between 0 and size. With size 5 and index
    // 3, a subvector of 2 items fits and one of 3 does not; index 5 accepts only an empty one.
    const long long size = vector->size();
    const long long count = subvector->size();
    // Nothing is written outside the vector: a part that does not fit is refused whole.
    if (index < 0 || index > size || count > size - index) {
        moxWarn() << operation << "Subvector does not fit in the vector: index" << index << "subvector size"
                  << count << "vector size" << size;
        // A refused part still publishes the vector, unchanged, while missing or undefined inputs
        // withdraw the output.
        d->vectorOutput.setData(vector);
        return;
    }
    for (unsigned int k = 0; k < (unsigned int)count; ++k) {
        // A reference into the vector, so the assignment below changes the received item.
        T &item = (*vector)[(unsigned int)index + k];
        item = subtract ? vectorItem<T>::subtract(item, (*subvector)[k])
                        : vectorItem<T>::add(item, (*subvector)[k]);
    }
    d->vectorOutput.setData(vector);
}

// Unit vector -------------------------------------------------------------------------------

template <typename T>
moxComposerNodeVectorUnaryBase<T>::moxComposerNodeVectorUnaryBase(moxComposerNodeVectorUnaryRecord<T> *record)
    : d(record)
{
    appendReceiver(&d->vectorInput);
    appendEmitter(&d->vectorOutput);
}

MOX_COMPOSER_TEMPLATE_OPERATOR_MEMBERS(moxComposerNodeVectorUnaryBase, MOX_COMPOSER_LABELS("vector"),
                                       MOX_COMPOSER_LABELS("vector"))

template <typename T> void moxComposerNodeVectorUnaryBase<T>::makeUnit()
{
    // An unconnected port is only a warning, while a connected one without a vector is an error;
    // both withdraw the output.
    if (d->vectorInput.isEmpty()) {
        moxWarn() << inputMissing;
        d->vectorOutput.clearData();
        return;
    }
    moxVector<T> *vector = d->vectorInput.data();
    if (!vector) {
        moxError() << inputVectorUndefined;
        d->vectorOutput.clearData();
        return;
    }
    // Normalises the received vector in place, so the result is that vector and not a copy.
    vector->makeUnit();
    d->vectorOutput.setData(vector);
}

// Norm --------------------------------------------------------------------------------------

template <typename T>
moxComposerNodeVectorUnaryScalarBase<T>::moxComposerNodeVectorUnaryScalarBase(
    moxComposerNodeVectorUnaryScalarRecord<T> *record)
    : d(record)
{
    appendReceiver(&d->vectorInput);
    appendEmitter(&d->scalarOutput);
    d->scalarOutput.setData(&d->value);
}

MOX_COMPOSER_TEMPLATE_OPERATOR_MEMBERS(moxComposerNodeVectorUnaryScalarBase, MOX_COMPOSER_LABELS("vector"),
                                       MOX_COMPOSER_LABELS("scalar"))

template <typename T> void moxComposerNodeVectorUnaryScalarBase<T>::computeNorm()
{
    if (d->vectorInput.isEmpty()) {
        moxWarn() << inputMissing;
        // A norm cannot be negative, so -1 tells a failed run apart from the norm of a zero
        // vector.
        d->value = T(-1);
        return;
    }
    const moxVector<T> *vector = d->vectorInput.constData();
    if (!vector) {
        moxError() << inputVectorUndefined;
        d->value = T(-1);
        return;
    }
    d->value = vector->norm();
}

// Sum, difference, concatenation ------------------------------------------------------------

template <typename T>
moxComposerNodeVectorBinaryBase<T>::moxComposerNodeVectorBinaryBase(
    moxComposerNodeVectorBinaryRecord<T> *record)
    : d(record)
{
    appendReceiver(&d->lhsInput);
    appendReceiver(&d->rhsInput);
    appendEmitter(&d->vectorOutput);
}

template <typename T> moxComposerNodeVectorBinaryBase<T>::~moxComposerNodeVectorBinaryBase()
{
    // Null if no run had both inputs connected; deleting null is harmless.
    delete d->result;
    delete d;
}

MOX_COMPOSER_TEMPLATE_LABEL_HINTS(moxComposerNodeVectorBinaryBase, MOX_COMPOSER_LABELS("vec_lhs", "vec_rhs"),
                                  MOX_COMPOSER_LABELS("vector"))

template <typename T> void moxComposerNodeVectorBinaryBase<T>::combine(Combination combination)
{
    // In the failure cases the output is not cleared. It keeps pointing at the node's result,
    // which is deallocated instead.
    if (d->lhsInput.isEmpty() || d->rhsInput.isEmpty()) {
        moxWarn() << inputsMissing;
        if (d->result)
            d->result->deallocate();
        return;
    }
    // Created and published once. Later runs refill the same object, so the output does not have
    // to be set again.
    if (!d->result) {
        d->result = new moxVector<T>;
        d->vectorOutput.setData(d->result);
    }
    const moxVector<T> *lhs = d->lhsInput.constData();
    const moxVector<T> *rhs = d->rhsInput.constData();
    if (!lhs || !rhs) {
        moxError() << inputVectorUndefined;
        d->result->deallocate();
        return;
    }
    moxVector<T> &result = *d->result;
    if (combination == Append) {
        // Added in 64 bits, because two 32-bit sizes can exceed 32 bits: 4294967295 + 1 would
        // otherwise wrap to 0. A larger total is capped for allocate(), and the size test that
        // follows then fails because the result is shorter than n.
        const unsigned long long n = (unsigned long long)lhs->size() + rhs->size();
        if (result.size() != n)
            result.allocate((unsigned int)qMin<unsigned long long>(n, 0xFFFFFFFFULL));
        if (result.size() != n) {
            moxWarn() << "The vectors are too long to be appended:" << lhs->size() << "+" << rhs->size();
            result.deallocate();
            return;
        }
        // The left items come first and the right ones follow at offset lhs->size(): {1, 2} and
        // {3} give {1, 2, 3}.
        for (unsigned int k = 0; k < lhs->size(); ++k)
            result[k] = (*lhs)[k];
        for (unsigned int k = 0; k < rhs->size(); ++k)
            result[lhs->size() + k] = (*rhs)[k];
        return;
    }
    // Only sum and difference get here, and they pair items by position, so the lengths must
    // match; concatenation has no such rule.
    if (lhs->size() != rhs->size()) {
        moxWarn() << "Input vectors do not have the same size. Nothing is done";
        result.deallocate();
        return;
    }
    // Straight into the result, in one pass over the items: its storage is kept from run to run.
    const unsigned int n = lhs->size();
    if (result.size() != n)
        result.allocate(n);
    // An empty vector has no item 0 whose address could be taken below, and a result of the wrong
    // length must not be written.
    if (n == 0 || result.size() != n)
        return;
    T *r = &result[0];
    const T *a = &(*lhs)[0];
    const T *b = &(*rhs)[0];
    // The operation is chosen outside the loops, so neither loop tests it for each item. Append
    // has returned above, which leaves the difference for the else branch.
    if (combination == Sum) {
        for (unsigned int k = 0; k < n; ++k)
            r[k] = vectorItem<T>::add(a[k], b[k]);
    } else {
        for (unsigned int k = 0; k < n; ++k)
            r[k] = vectorItem<T>::subtract(a[k], b[k]);
    }
}

// Dot product -------------------------------------------------------------------------------

template <typename T>
moxComposerNodeVectorBinaryScalarBase<T>::moxComposerNodeVectorBinaryScalarBase(
    moxComposerNodeVectorBinaryScalarRecord<T> *record)
    : d(record)
{
    appendReceiver(&d->lhsInput);
    appendReceiver(&d->rhsInput);
    appendEmitter(&d->scalarOutput);
    d->scalarOutput.setData(&d->value);
}

MOX_COMPOSER_TEMPLATE_OPERATOR_MEMBERS(moxComposerNodeVectorBinaryScalarBase,
                                       MOX_COMPOSER_LABELS("vec_lhs", "vec_rhs"),
                                       MOX_COMPOSER_LABELS("scalar"))

template <typename T> void moxComposerNodeVectorBinaryScalarBase<T>::computeDotProduct()
{
    // Each failure below sets the value to 0, so a product from an earlier run does not remain on
    // the output.
    if (d->lhsInput.isEmpty() || d->rhsInput.isEmpty()) {
        moxWarn() << inputsMissing;
        d->value = T(0);
        return;
    }
    const moxVector<T> *lhs = d->lhsInput.constData();
    const moxVector<T> *rhs = d->rhsInput.constData();
    if (!lhs || !rhs) {
        moxError() << inputVectorUndefined;
        d->value = T(0);
        return;
    }
    // Checked here so that the product operator only gets vectors of equal length.
    if (lhs->size() != rhs->size()) {
        moxWarn() << "Input vectors do not have the same size. Nothing is done";
        d->value = T(0);
        return;
    }
    d->value = *lhs * *rhs;
}

// Product and quotient by a scalar ----------------------------------------------------------

template <typename T>
moxComposerNodeVectorHomotheticBase<T>::moxComposerNodeVectorHomotheticBase(
    moxComposerNodeVectorHomotheticRecord<T> *record)
    : d(record)
{
    // The scalar may arrive as either listed type; readNumber() then asks for it as the item type.
    d->scalarInput.setDataTypes(numberTypes());
    appendReceiver(&d->vectorInput);
    appendReceiver(&d->scalarInput);
    appendEmitter(&d->vectorOutput);
}

MOX_COMPOSER_TEMPLATE_OPERATOR_MEMBERS(moxComposerNodeVectorHomotheticBase,
                                       MOX_COMPOSER_LABELS("vector", "scalar"), MOX_COMPOSER_LABELS("vector"))

template <typename T> void moxComposerNodeVectorHomotheticBase<T>::scale(bool divide)
{
    // Overwritten by readNumber() before it is used; if the reading fails, the method returns
    // first.
    T s = T(0);
    if (d->vectorInput.isEmpty() || d->scalarInput.isEmpty() || !readNumber(d->scalarInput, s)) {
        moxWarn() << inputsMissing;
        d->vectorOutput.clearData();
        return;
    }
    // The zero test comes before the vector is read.
    if (divide && vectorItem<T>::isZero(s)) {
        moxWarn() << "You divide by zero. Nothing is done";
        d->vectorOutput.clearData();
        return;
    }
    moxVector<T> *vector = d->vectorInput.data();
    if (!vector) {
        moxError() << inputVectorUndefined;
        d->vectorOutput.clearData();
        return;
    }
    // Both branches change the received vector through the operators of moxVector and not through
    // vectorItem, so the overflow rules stated there do not carry over to this node.
    if (divide)
        *vector /= s;
    else
        *vector *= s;
    d->vectorOutput.setData(vector);
}

// The member templates are defined in this source file, so code elsewhere can link only against
// the item types instantiated here. A new base template has to be added to this list.
#define MOX_COMPOSER_VECTOR_INSTANTIATE(Item)                                                                \
    template class moxComposerNodeVectorValueBase<Item>;                                                     \
    template class moxComposerNodeVectorExtractorBase<Item>;                                                 \
    template class moxComposerNodeVectorSubVectorBase<Item>;                                                 \
    template class moxComposerNodeVectorModifierBase<Item>;                                                  \
    template class moxComposerNodeVectorModifierAllBase<Item>;                                               \
    template class moxComposerNodeVectorModifierPartBase<Item>;                                              \
    template class moxComposerNodeVectorUnaryBase<Item>;                                                     \
    template class moxComposerNodeVectorUnaryScalarBase<Item>;                                               \
    template class moxComposerNodeVectorBinaryBase<Item>;                                                    \
    template class moxComposerNodeVectorBinaryScalarBase<Item>;                                              \
    template class moxComposerNodeVectorHomotheticBase<Item>;

// A further item type needs its own line here. Unless it is an integer type, it also needs its own
// vectorItem, as the general one depends on std::make_unsigned.
MOX_COMPOSER_VECTOR_INSTANTIATE(long long)
MOX_COMPOSER_VECTOR_INSTANTIATE(double)
