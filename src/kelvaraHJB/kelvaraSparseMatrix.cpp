/*
 * Builds, edits and multiplies a matrix kept as three arrays: line pointers, plus one column and
 * one coefficient per slot. initialize fixes the size and must come first; the structure is then
 * set in bulk, block by block in line order, or entry by entry through findOrInsert, which
 * setCoefficient and addCoefficient also use. An edit of line pointers or columns takes a fresh
 * stamp from a shared atomic counter, a copy takes its source's stamp, and changing values in
 * existing slots keeps the stamp. Products only read the matrix and write separate rows of y, so
 * ranges can run on several threads.
 */
#include "kelvaraSparseMatrix.h"
#include "kelvaraSparseMatrix_p.h"

#include "kelvaraHJBParallel.h"

#include <moxLog/moxLog>

#include <atomic>

namespace {

// Shared by all matrices so that two separate edits cannot draw the same stamp; atomic because
// matrices may be edited on different threads.
std::atomic<quint64> lastStructureStamp{0};

// Rows per thread below which a product runs on one thread.
const long long productRowsPerPart = 8192;

} // namespace

void kelvaraSparseMatrixPrivate::structureChanged()
{
    // The increment comes first, so the first stamp handed out is 1 and 0 stays the value of a
    // private object not yet stamped.
    structureStamp = ++lastStructureStamp;
}

kelvaraSparseMatrix::kelvaraSparseMatrix() : moxAbstractData(*new kelvaraSparseMatrixPrivate, nullptr)
{
    // Gives each new empty matrix its own stamp, so it is not mistaken for another one that is
    // also empty.
    d_func()->structureChanged();
}

// The private copy takes the stamp along with the arrays, which is right because both structures
// are identical until one of them is edited.
kelvaraSparseMatrix::kelvaraSparseMatrix(const kelvaraSparseMatrix &other)
    : moxAbstractData(*new kelvaraSparseMatrixPrivate(*other.d_func()), other)
{
}

kelvaraSparseMatrix::~kelvaraSparseMatrix() = default;

kelvaraSparseMatrix *kelvaraSparseMatrix::clone()
{
    return new kelvaraSparseMatrix(*this);
}

void kelvaraSparseMatrix::copy(const moxAbstractObject &other)
{
    if (&other == this)
        return;
    // The base part is copied before the type check, so on a mismatch that part has changed while
    // the sparse arrays have not.
    moxAbstractData::copy(other);
    if (other.identifier() != identifier()) {
        moxWarn() << "Other is not of same type than this, slicing is occuring.";
        return;
    }
    const kelvaraSparseMatrixPrivate *o = static_cast<const kelvaraSparseMatrix &>(other).d_func();
    kelvaraSparseMatrixPrivate *d = d_func();
    d->lineNumber = o->lineNumber;
    d->nonZeroNumber = o->nonZeroNumber;
    d->coefficients = o->coefficients;
    d->lines = o->lines;
    d->columns = o->columns;
    // Takes over the source's stamp instead of drawing a new one: slot numbers found in the source
    // hold here too.
    d->structureStamp = o->structureStamp;
}

bool kelvaraSparseMatrix::isEqual(const moxAbstractObject &other) const
{
    if (&other == this)
        return true;
    if (other.identifier() != identifier())
        return false;
    const kelvaraSparseMatrixPrivate *o = static_cast<const kelvaraSparseMatrix &>(other).d_func();
    const kelvaraSparseMatrixPrivate *d = d_func();
    // The stamp is left out on purpose of the comparison: two matrices filled separately with the
    // same entries are equal although their stamps differ.
    return d->lineNumber == o->lineNumber && d->nonZeroNumber == o->nonZeroNumber &&
           d->coefficients == o->coefficients && d->lines == o->lines && d->columns == o->columns &&
           moxAbstractObject::isEqual(other);
}

QString kelvaraSparseMatrix::identifier() const
{
    return QStringLiteral("kelvaraSparseMatrix");
}

kelvaraSparseMatrix &kelvaraSparseMatrix::operator=(const kelvaraSparseMatrix &other)
{
    copy(other);
    return *this;
}

bool kelvaraSparseMatrix::operator==(const kelvaraSparseMatrix &other) const
{
    return isEqual(other);
}

// Sets the capacity and drops the former content. For example, initialize(3, 7) makes 4 line
// pointers, all 0, and 7 slots, all free: each line is empty until the structure is filled.
// Negative sizes leave the matrix as it was.
void kelvaraSparseMatrix::initialize(int lines, int nonZeros)
{
    kelvaraSparseMatrixPrivate *d = d_func();
    if (lines < 0 || nonZeros < 0) {
        moxWarn() << "Sparse matrix sizes must not be negative:" << lines << nonZeros << ". Nothing is done";
        return;
    }
    d->lineNumber = lines;
    d->nonZeroNumber = nonZeros;
    d->coefficients = moxContainerVector<double>(nonZeros, 0.0);
    // One pointer more than there are lines, so that the last line has an end too; widened first
    // because lines + 1 could overflow an int.
    d->lines = moxContainerVector<int>(static_cast<long long>(lines) + 1, 0);
    d->columns = moxContainerVector<int>(nonZeros, 0);
    d->structureChanged();
}

void kelvaraSparseMatrix::setNonZeroCoefficientLineByLine(const QVector<long long> &counts,
                                                          const QVector<long long> &columns)
{
    kelvaraSparseMatrixPrivate *d = d_func();
    const int n = d->lineNumber;
    // Check the whole structure first so that a structure that does not fit changes nothing.
    long long total = 0;
    bool fits = counts.count() >= n;
    for (int i = 0; fits && i < n; ++i) {
        if (counts.at(i) < 0)
            fits = false;
        total += counts.at(i);
        // Stops at the first line that exceeds the capacity; this bound also makes the narrowing
        // to int in the pointer sums below lossless.
        if (total > d->nonZeroNumber)
            fits = false;
    }
    if (!fits || columns.count() < total) {
        moxWarn() << "Structure does not fit the sparse matrix of" << n << "lines and" << d->nonZeroNumber
                  << "entries. Nothing is done";
        return;
    }
    int *ptr = d->lines.array();
    int *col = d->columns.array();
    ptr[0] = 0;
    for (int i = 0; i < n; ++i)
        ptr[i + 1] = ptr[i] + static_cast<int>(counts.at(i));
    for (int k = 0; k < ptr[n]; ++k)
        col[k] = static_cast<int>(columns.at(k));
    d->structureChanged();
}

int kelvaraSparseMatrix::findOrInsert(int line, int column, bool moveCoefficients)
{
    kelvaraSparseMatrixPrivate *d = d_func();
    const int n = d->lineNumber;
    if (line < 0 || line >= n) {
        moxWarn() << "Line" << line << "is outside the sparse matrix of" << n << "lines. Nothing is done";
        return -1;
    }
    const int begin = d->lines.at(line);
    const int end = d->lines.at(line + 1);
    for (int k = begin; k < end; ++k) {
        if (d->columns.at(k) == column)
            return k;
    }
    // The last line pointer is the number of slots in use; the capacity does not grow here.
    if (d->lines.at(n) >= d->nonZeroNumber) {
        moxWarn() << "No free slot left in the sparse matrix to insert the entry (" << line << "," << column
                  << "). Nothing is done";
        return -1;
    }
    int *lines = d->lines.array();
    int *columns = d->columns.array();
    double *values = moveCoefficients ? d->coefficients.array() : nullptr;
    const int position = lines[line + 1];
    // Runs from the last used slot downwards, since going upwards would overwrite entries before
    // they are moved.
    for (int s = lines[n] - 1; s >= position; --s) {
        columns[s + 1] = columns[s];
        if (values)
            values[s + 1] = values[s];
    }
    columns[position] = column;
    // The lines after this one start one slot later, and this line ends one slot later; its own
    // start stays.
    for (int i = line + 1; i <= n; ++i)
        ++lines[i];
    d->structureChanged();
    return position;
}

void kelvaraSparseMatrix::setNonZeroCoefficient(int line, int column)
{
    // With false, only columns move and coefficients keep their slots, so use this to lay out the
    // structure before values are filled in.
    findOrInsert(line, column, false);
}

// Appends count consecutive columns to a line. Call it in increasing line order without skipping a
// line; an empty line needs a call with count 0 to set its end pointer. Several blocks may be
// added to the same line before moving on. The line pointers are consistent as a whole only once
// the last line has been done.
void kelvaraSparseMatrix::setNonZeroCoefficientByBlockLineByLine(int line, int column, int count)
{
    kelvaraSparseMatrixPrivate *d = d_func();
    const int n = d->lineNumber;
    if (line < 0 || line >= n || count < 0) {
        moxWarn() << "Block of" << count << "entries at line" << line << "does not fit the sparse matrix of"
                  << n << "lines. Nothing is done";
        return;
    }
    int *ptr = d->lines.array();
    // Lines are filled in increasing order: a line not filled yet still has a stale end pointer
    // below its start, and its entries begin where the previous line ends.
    const int start = qMax(ptr[line], ptr[line + 1]);
    // A line that already holds the first column of the block is left alone, so repeating a call
    // adds nothing. For a line not filled yet this loop is empty.
    for (int k = ptr[line]; k < start; ++k) {
        if (d->columns.at(k) == column)
            return;
    }
    // Summed in 64 bits so that a large count cannot overflow before it is compared with the
    // capacity.
    const long long end = static_cast<long long>(start) + count;
    if (end > d->nonZeroNumber) {
        moxWarn() << "Block of" << count << "entries at line" << line << "does not fit the sparse matrix of"
                  << d->nonZeroNumber << "entries. Nothing is done";
        return;
    }
    int *col = d->columns.array();
    for (int j = 0; j < count; ++j)
        col[start + j] = column + j;
    ptr[line + 1] = static_cast<int>(end);
    d->structureChanged();
}

void kelvaraSparseMatrix::setCoefficient(double value, int line, int column)
{
    // Passes true so that values already stored in later lines move together with their columns. A
    // failed insertion returns -1 and leaves the values unchanged.
    const int slot = findOrInsert(line, column, true);
    if (slot >= 0)
        d_func()->coefficients[slot] = value;
}

void kelvaraSparseMatrix::addCoefficient(double value, int line, int column)
{
    kelvaraSparseMatrixPrivate *d = d_func();
    // Before initialize the line array is empty and has no last pointer to read.
    const int before = d->lineNumber > 0 ? d->lines.at(d->lineNumber) : 0;
    const int slot = findOrInsert(line, column, true);
    if (slot < 0)
        return;
    // findOrInsert does not tell whether it found or created the slot, but the number of used
    // slots grows only when it created one.
    const bool inserted = d->lines.at(d->lineNumber) != before;
    // A new slot still holds whatever was there before, such as the value just moved up out of it,
    // so the first contribution is assigned rather than added.
    if (inserted)
        d->coefficients[slot] = value;
    else
        d->coefficients[slot] += value;
}

void kelvaraSparseMatrix::addCoefficientDiagonal(double value)
{
    const int n = d_func()->lineNumber;
    // A missing diagonal entry is inserted, which needs a free slot and draws a new stamp; with
    // the diagonal already stored only values change.
    for (int i = 0; i < n; ++i)
        addCoefficient(value, i, i);
}

void kelvaraSparseMatrix::setZeroAllCoefficients()
{
    // Structure and stamp stay, so slot numbers a caller has kept remain usable when the matrix is
    // assembled again.
    d_func()->coefficients.fill(0.0);
}

void kelvaraSparseMatrix::setCoefficients(const moxContainerVector<double> &values)
{
    kelvaraSparseMatrixPrivate *d = d_func();
    // Values are taken in slot order, and the count is compared with the capacity, not with the
    // slots in use; surplus values are ignored.
    if (values.count() < d->nonZeroNumber) {
        moxWarn() << "Sparse matrix needs" << d->nonZeroNumber << "coefficients, got" << values.count()
                  << ". Nothing is done";
        return;
    }
    double *target = d->coefficients.array();
    for (int k = 0; k < d->nonZeroNumber; ++k)
        target[k] = values.at(k);
}

// Overwrites values only, so structure and stamp are kept. The diagonal entry must already be
// stored: without it the line becomes all zeros. A line outside the matrix is ignored without a
// warning.
void kelvaraSparseMatrix::setLineToIdentity(int line)
{
    kelvaraSparseMatrixPrivate *d = d_func();
    if (line < 0 || line >= d->lineNumber)
        return;
    const int begin = d->lines.at(line);
    const int end = d->lines.at(line + 1);
    double *values = d->coefficients.array();
    for (int k = begin; k < end; ++k)
        values[k] = d->columns.at(k) == line ? 1.0 : 0.0;
}

kelvaraSparseMatrix &kelvaraSparseMatrix::operator+=(const double &x)
{
    kelvaraSparseMatrixPrivate *d = d_func();
    double *values = d->coefficients.array();
    // Touches stored slots only, free ones included; positions outside the structure still count
    // as zero.
    for (int k = 0; k < d->nonZeroNumber; ++k)
        values[k] += x;
    return *this;
}

kelvaraSparseMatrix &kelvaraSparseMatrix::operator-=(const double &x)
{
    kelvaraSparseMatrixPrivate *d = d_func();
    double *values = d->coefficients.array();
    for (int k = 0; k < d->nonZeroNumber; ++k)
        values[k] -= x;
    return *this;
}

kelvaraSparseMatrix &kelvaraSparseMatrix::operator*=(const double &x)
{
    kelvaraSparseMatrixPrivate *d = d_func();
    double *values = d->coefficients.array();
    for (int k = 0; k < d->nonZeroNumber; ++k)
        values[k] *= x;
    return *this;
}

kelvaraSparseMatrix &kelvaraSparseMatrix::operator/=(const double &x)
{
    // Division by zero leaves the coefficients as they are instead of filling them with infinities
    // and NaN.
    if (x == 0.0) {
        moxWarn() << "Divide values of sparse matrix by a null value";
        return *this;
    }
    kelvaraSparseMatrixPrivate *d = d_func();
    double *values = d->coefficients.array();
    for (int k = 0; k < d->nonZeroNumber; ++k)
        values[k] /= x;
    return *this;
}

const int &kelvaraSparseMatrix::lineNumber() const
{
    return d_func()->lineNumber;
}

const int &kelvaraSparseMatrix::nonZeroCoefficientsNumber() const
{
    return d_func()->nonZeroNumber;
}

// Passing lineNumber() is valid and gives the end of the last line, so lineId(i) to lineId(i + 1)
// - 1 are the slots of line i.
int kelvaraSparseMatrix::lineId(int line) const
{
    return d_func()->lines.at(line);
}

int kelvaraSparseMatrix::columnId(int slot) const
{
    return d_func()->columns.at(slot);
}

double kelvaraSparseMatrix::coefficient(int slot) const
{
    return d_func()->coefficients.at(slot);
}

const moxContainerVector<double> &kelvaraSparseMatrix::coefficients() const
{
    return d_func()->coefficients;
}

const moxContainerVector<int> &kelvaraSparseMatrix::lines() const
{
    return d_func()->lines;
}

const moxContainerVector<int> &kelvaraSparseMatrix::columns() const
{
    return d_func()->columns;
}

int *kelvaraSparseMatrix::pointerLineVector()
{
    // The stamp changes when the pointer is requested, not when it is written through. Ask for the
    // pointer again before a later round of writes, or those writes go unnoticed.
    d_func()->structureChanged();
    return d_func()->lines.array();
}

int *kelvaraSparseMatrix::pointerColumnVector()
{
    d_func()->structureChanged();
    return d_func()->columns.array();
}

double *kelvaraSparseMatrix::pointerCoefficientVector()
{
    return d_func()->coefficients.array();
}

void kelvaraSparseMatrix::productVector(const moxContainerVector<double> &x,
                                        moxContainerVector<double> &y) const
{
    const kelvaraSparseMatrixPrivate *d = d_func();
    const int n = d->lineNumber;
    // y is not resized, so the caller must size it beforehand; entries beyond the number of lines
    // are left untouched.
    if (x.count() < n || y.count() < n) {
        moxWarn() << "Sparse matrix product needs vectors of" << n << "entries, got" << x.count() << "and"
                  << y.count() << ". Nothing is done";
        return;
    }
    productVector(x.array(), y.array());
}

void kelvaraSparseMatrix::productVector(const double *x, double *y) const
{
    // Each row is written by exactly one range, so no locking is needed. x and y must not overlap,
    // because a row could then read results already written.
    kelvaraHJBParallel::forRanges(
        d_func()->lineNumber, productRowsPerPart,
        [=](long long begin, long long end, int) { productRows(x, y, begin, end); });
}

namespace {

// Rows begin .. end - 1 of y = A x with x(j) read as value(j): the sum of a(k) value(ja(k)) from 0.0 in
// slot order; rows of five entries written out without the loop.
template <class Value>
void productOfRows(const int *ptr, const int *col, const double *a, const Value &value, double *y, long long begin,
                   long long end)
{
    // Each line starts where the previous one ends, so one pointer read per row is enough after
    // this one.
    int start = ptr[begin];
    for (long long i = begin; i < end; ++i) {
        const int stop = ptr[i + 1];
        if (stop - start == 5) {
            const double *ak = a + start;
            const int *ck = col + start;
            // The leading 0.0 matches the start of the loop below: if the first product is -0.0
            // the sum becomes 0.0 in both branches, so the bits do not depend on which one runs.
            double sum = 0.0 + ak[0] * value(ck[0]);
            sum = sum + ak[1] * value(ck[1]);
            sum = sum + ak[2] * value(ck[2]);
            sum = sum + ak[3] * value(ck[3]);
            y[i] = sum + ak[4] * value(ck[4]);
        } else {
            double sum = 0.0;
            for (int k = start; k < stop; ++k)
                sum = sum + a[k] * value(col[k]);
            y[i] = sum;
        }
        start = stop;
    }
}

} // namespace

void kelvaraSparseMatrix::productRows(const double *x, double *y, long long begin, long long end) const
{
    const kelvaraSparseMatrixPrivate *d = d_func();
    productOfRows(
        d->lines.array(), d->columns.array(), d->coefficients.array(), [x](int j) { return x[j]; }, y, begin,
        end);
}

void kelvaraSparseMatrix::productRowsScaled(const double *x, double scale, double *y, long long begin,
                                            long long end) const
{
    const kelvaraSparseMatrixPrivate *d = d_func();
    // The factor is applied while reading, so x stays constant and can be shared by ranges running
    // on other threads.
    productOfRows(
        d->lines.array(), d->columns.array(), d->coefficients.array(), [x, scale](int j) { return x[j] * scale; },
        y, begin, end);
}

// Looks up without inserting, unlike findOrInsert, and scans linearly because columns in a line
// need not be sorted.
int kelvaraSparseMatrix::slot(int line, int column) const
{
    const kelvaraSparseMatrixPrivate *d = d_func();
    if (line < 0 || line >= d->lineNumber)
        return -1;
    const int *col = d->columns.array();
    const int end = d->lines.array()[line + 1];
    for (int k = d->lines.array()[line]; k < end; ++k) {
        if (col[k] == column)
            return k;
    }
    return -1;
}

// A caller that keeps slot numbers can store this next to them and search again only when it
// differs.
quint64 kelvaraSparseMatrix::structureStamp() const
{
    return d_func()->structureStamp;
}

// Turns line pointers {0, 2, 3} into {1, 3, 4} and raises the columns alike. Until
// startAtZeroArrays is called, slot, the products and the insertions here must not be used, as
// they read the arrays as 0-based. The shift is not recorded, so a second call shifts again.
void kelvaraSparseMatrix::startAtOneArrays()
{
    kelvaraSparseMatrixPrivate *d = d_func();
    d->structureChanged();
    int *columns = d->columns.array();
    // Free slots are shifted too, so that the way back restores the whole array.
    for (int k = 0; k < d->nonZeroNumber; ++k)
        ++columns[k];
    int *lines = d->lines.array();
    const long long count = d->lines.count();
    for (long long i = 0; i < count; ++i)
        ++lines[i];
}

void kelvaraSparseMatrix::startAtZeroArrays()
{
    kelvaraSparseMatrixPrivate *d = d_func();
    // Shifting there and back restores the arrays but not the stamp, which has been renewed twice.
    d->structureChanged();
    int *lines = d->lines.array();
    const long long count = d->lines.count();
    for (long long i = 0; i < count; ++i)
        --lines[i];
    int *columns = d->columns.array();
    for (int k = 0; k < d->nonZeroNumber; ++k)
        --columns[k];
}

// Prints lines in dense form by filling gaps with zeros: with 4 lines, entries in columns 1 and 3
// print as 0 a 0 b. The alignment relies on ascending columns within a line.
static QDebug writeSparseMatrix(QDebug debug, const kelvaraSparseMatrix &matrix)
{
    const int n = matrix.lineNumber();
    debug << QString("kelvaraSparseMatrix: (%1, %2)").arg(n).arg(matrix.nonZeroCoefficientsNumber());
    for (int i = 0; i < n; ++i) {
        QString text;
        int position = 0;
        for (int k = matrix.lineId(i); k < matrix.lineId(i + 1); ++k) {
            const int column = matrix.columnId(k);
            for (; position < column; ++position)
                text += QLatin1String("0 ");
            text += QString::number(matrix.coefficient(k), 'g', 6) + QLatin1Char(' ');
            position = column + 1;
        }
        for (; position < n; ++position)
            text += QLatin1String("0 ");
        debug << QString("line %1 => %2").arg(i).arg(text);
    }
    return debug;
}

QDebug operator<<(QDebug debug, kelvaraSparseMatrix &matrix)
{
    return writeSparseMatrix(debug, matrix);
}

QDebug operator<<(QDebug debug, kelvaraSparseMatrix *matrix)
{
    if (!matrix)
        return debug << "kelvaraSparseMatrix: null";
    return writeSparseMatrix(debug, *matrix);
}
