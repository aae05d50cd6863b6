#ifndef KELVARASPARSEMATRIX_H
#define KELVARASPARSEMATRIX_H

// Square sparse matrix in compressed rows (0-based, fixed capacity of stored entries) for the
// implicit HJB time step; the Krylov solvers read its raw arrays after a shift to 1-based indexes.

#include <moxContainer/moxContainerVector>
#include <moxCore/moxAbstractData>

#include <QDebug>
#include <QVector>

class kelvaraSparseMatrixPrivate;

class kelvaraSparseMatrix : public moxAbstractData
{
    Q_OBJECT

public:
    kelvaraSparseMatrix();
    kelvaraSparseMatrix(const kelvaraSparseMatrix &other);
    ~kelvaraSparseMatrix() override;

    kelvaraSparseMatrix *clone() override;
    void copy(const moxAbstractObject &other) override;
    bool isEqual(const moxAbstractObject &other) const override;
    QString identifier() const override;

    kelvaraSparseMatrix &operator=(const kelvaraSparseMatrix &other);
    bool operator==(const kelvaraSparseMatrix &other) const;

    // Structure.
    void initialize(int lines, int nonZeros);
    void setNonZeroCoefficientLineByLine(const QVector<long long> &counts, const QVector<long long> &columns);
    void setNonZeroCoefficient(int line, int column);
    void setNonZeroCoefficientByBlockLineByLine(int line, int column, int count);

    // Values.
    void setCoefficient(double value, int line, int column);
    void addCoefficient(double value, int line, int column);
    void addCoefficientDiagonal(double value);
    void setZeroAllCoefficients();
    void setCoefficients(const moxContainerVector<double> &values);
    void setLineToIdentity(int line);
    kelvaraSparseMatrix &operator+=(const double &x);
    kelvaraSparseMatrix &operator-=(const double &x);
    kelvaraSparseMatrix &operator*=(const double &x);
    kelvaraSparseMatrix &operator/=(const double &x);

    // Access.
    const int &lineNumber() const;
    const int &nonZeroCoefficientsNumber() const;
    int lineId(int line) const;
    int columnId(int slot) const;
    double coefficient(int slot) const;
    const moxContainerVector<double> &coefficients() const;
    const moxContainerVector<int> &lines() const;
    const moxContainerVector<int> &columns() const;
    int *pointerLineVector();
    int *pointerColumnVector();
    double *pointerCoefficientVector();
    // Slot of the entry (line, column), or -1 when the structure has none.
    int slot(int line, int column) const;
    // Changes whenever the structure (line pointers, columns) may have changed, unique across matrices;
    // copies share it. A non-const pointer to the line or column array counts as a change.
    quint64 structureStamp() const;

    // y = A x, row by row with the sum of a(k) x(ja(k)) in slot order as SPARSKIT's amux; rows are split
    // over kelvaraHJBParallel's threads, which gives the same bits for any thread count.
    void productVector(const moxContainerVector<double> &x, moxContainerVector<double> &y) const;
    // The same on raw arrays of lineNumber() entries, not checked.
    void productVector(const double *x, double *y) const;
    // Rows begin .. end - 1 of y = A x on this thread, each as productVector computes it; not checked.
    void productRows(const double *x, double *y, long long begin, long long end) const;
    // The same rows of y = A (scale x), each x(j) * scale formed as it is read: the bits of scaling x
    // first, without writing it.
    void productRowsScaled(const double *x, double scale, double *y, long long begin, long long end) const;

    // Index shift for the 1-based solver library, and back.
    void startAtOneArrays();
    void startAtZeroArrays();

private:
    // Finds (line, column) or inserts it at the end of the line; -1 when no slot is free.
    int findOrInsert(int line, int column, bool moveCoefficients);

    MOX_DECLARE_PRIVATE(kelvaraSparseMatrix)
};

QDebug operator<<(QDebug debug, kelvaraSparseMatrix &matrix);
QDebug operator<<(QDebug debug, kelvaraSparseMatrix *matrix);

#endif
