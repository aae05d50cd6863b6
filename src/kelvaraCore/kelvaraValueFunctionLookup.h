#ifndef KELVARAVALUEFUNCTIONLOOKUP_H
#define KELVARAVALUEFUNCTIONLOOKUP_H

// The value function U and its emission derivative at one (emission, spot) state, read from one block
// of a value-function file: U at the emission node below, linear in spot, one-sided in emission.
// Header-only, beside the file reader it uses.

#include "kelvaraValueFunctionFile.h"

#include <QString>
#include <QVector>

#include <algorithm>

class kelvaraValueFunctionLookup
{
public:
    enum class Access
    {
        // The file stays open between lookups, which read the four values of the cell.
        KeptOpenCell,
        // Every lookup opens the file, reads the whole block and closes it again.
        ReopenedBlock
    };

    explicit kelvaraValueFunctionLookup(Access access = Access::KeptOpenCell) : m_access(access) {}
    kelvaraValueFunctionLookup(const kelvaraValueFunctionLookup &) = delete;
    kelvaraValueFunctionLookup &operator=(const kelvaraValueFunctionLookup &) = delete;

    // Reads and checks the header: the length the header announces, and axes of at least two strictly
    // increasing values (a cell has two nodes in each direction). False with errorString().
    bool open(const QString &path)
    {
        close();
        m_path = path;
        m_bytesRead = 0;
        if (!m_file.open(path))
            return fail(m_file.errorString());
        m_emission = m_file.emission();
        m_spot = m_file.spot();
        m_count = m_file.count();
        const char *names[2] = {"emission", "spot"};
        const QVector<double> *axes[2] = {&m_emission, &m_spot};
        for (int a = 0; a < 2; ++a) {
            const QVector<double> &axis = *axes[a];
            if (axis.size() < 2)
                return failOpen(QStringLiteral("%1: the %2 axis holds %3 value, at least 2 are needed")
                                    .arg(path, QLatin1String(names[a]))
                                    .arg(axis.size()));
            for (int k = 1; k < axis.size(); ++k)
                // Written so that a NaN coordinate fails as well.
                if (!(axis[k] > axis[k - 1]))
                    return failOpen(QStringLiteral("%1: the %2 axis does not increase strictly at index %3 "
                                                   "(%4 after %5)")
                                        .arg(path, QLatin1String(names[a]))
                                        .arg(k)
                                        .arg(axis[k])
                                        .arg(axis[k - 1]));
        }
        if (m_access == Access::ReopenedBlock) {
            m_file.close();
            m_block.resize(m_emission.size() * m_spot.size());
        }
        m_open = true;
        return true;
    }

    void close()
    {
        m_file.close();
        m_open = false;
    }

    bool isOpen() const { return m_open; }
    int count() const { return m_count; }
    const QVector<double> &emission() const { return m_emission; }
    const QVector<double> &spot() const { return m_spot; }
    // Bytes of values read by the lookups since open().
    long long bytesRead() const { return m_bytesRead; }
    QString errorString() const { return m_error; }

    // U0, the value at emission node i interpolated in spot, and dU/dE = (U1 - U0) / (emission[1] -
    // emission[0]) with U1 the same at node i + 1, for the state (E, S) in block k (file order). The
    // cell: i the last node below E and j the last below S, each clamped to the interior; S is clamped
    // to the spot axis. False with errorString() when the block cannot be read.
    bool evaluate(long long k, double E, double S, double *dUdE, double *U0)
    {
        if (!m_open)
            return fail(m_path + QStringLiteral(": the file is not open"));
        const int nE = m_emission.size();
        const int nS = m_spot.size();
        const int i = cellBelow(m_emission, E);
        if (S < m_spot[0])
            S = m_spot[0];
        else if (S > m_spot[nS - 1])
            S = m_spot[nS - 1];
        const int j = cellBelow(m_spot, S);
        const double t = (S - m_spot[j]) / (m_spot[j + 1] - m_spot[j]);

        double cell[4]; // (i, j), (i + 1, j), (i, j + 1), (i + 1, j + 1)
        if (m_access == Access::KeptOpenCell) {
            if (!m_file.readCell(k, i, j, cell))
                return fail(m_file.errorString());
            m_bytesRead += sizeof(cell);
        } else {
            if (!m_file.open(m_path))
                return fail(m_file.errorString());
            // A file replaced since the check is refused rather than read with the old axes.
            if (m_file.numberOfEmissionPoints() != nE || m_file.numberOfSpotPoints() != nS ||
                m_file.count() != m_count) {
                m_file.close();
                return fail(m_path + QStringLiteral(": the file changed since it was checked"));
            }
            const bool read = m_file.readBlock(k, m_block.data());
            m_file.close();
            if (!read)
                return fail(m_file.errorString());
            m_bytesRead += 8LL * m_block.size();
            const double *v = m_block.constData();
            cell[0] = v[j * nE + i];
            cell[1] = v[j * nE + i + 1];
            cell[2] = v[(j + 1) * nE + i];
            cell[3] = v[(j + 1) * nE + i + 1];
        }
        *U0 = (1.0 - t) * cell[0] + t * cell[2];
        const double U1 = (1.0 - t) * cell[1] + t * cell[3];
        *dUdE = (U1 - *U0) / (m_emission[1] - m_emission[0]);
        return true;
    }

private:
    // The largest index whose coordinate lies below x (0 when none does), at most size - 2.
    static int cellBelow(const QVector<double> &axis, double x)
    {
        const int above = int(std::lower_bound(axis.constBegin(), axis.constEnd(), x) - axis.constBegin());
        return std::min(std::max(above - 1, 0), int(axis.size()) - 2);
    }
    bool fail(const QString &message)
    {
        m_error = message;
        return false;
    }
    bool failOpen(const QString &message)
    {
        close();
        return fail(message);
    }

    Access m_access;
    kelvaraValueFunctionFile m_file;
    QString m_path;
    QString m_error;
    QVector<double> m_emission;
    QVector<double> m_spot;
    QVector<double> m_block;
    int m_count = 0;
    bool m_open = false;
    long long m_bytesRead = 0;
};

#endif
