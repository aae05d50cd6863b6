#ifndef KELVARAVALUEFUNCTIONFILE_H
#define KELVARAVALUEFUNCTIONFILE_H

// The value-function file of the two-dimensional HJB problem: the emission and spot axes, then one block
// of nE x nS values per stored time level (emission index fastest); int32 counts and doubles, little-endian.
// Header-only, so that every reader and writer uses this one implementation without another library.

#include "kelvaraValueFunctionFile_p.h"
#include <moxCore/moxSaveFile>

#include <QtEndian>

#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>
#include <thread>
#endif

class kelvaraValueFunctionFile
{
public:
    kelvaraValueFunctionFile() : d(new kelvaraValueFunctionFilePrivate) {}
    ~kelvaraValueFunctionFile() { close(); }
    kelvaraValueFunctionFile(const kelvaraValueFunctionFile &) = delete;
    kelvaraValueFunctionFile &operator=(const kelvaraValueFunctionFile &) = delete;

    // Bytes of the header and of a whole file; -1 when a count is out of range or the size overflows.
    static long long headerSize(long long nE, long long nS)
    {
        if (nE < 1 || nS < 1 || nE > INT_MAX || nS > INT_MAX)
            return -1;
        return 12 + 8 * (nE + nS);
    }
    static long long fileSize(long long nE, long long nS, long long count)
    {
        const long long header = headerSize(nE, nS);
        if (header < 0 || count < 0 || count > INT_MAX)
            return -1;
        const long long block = nE * nS; // both at most 2^31 - 1: fits
        if (block > (LLONG_MAX - header) / 8)
            return -1;
        if (count > 0 && block * 8 > (LLONG_MAX - header) / count)
            return -1;
        return header + 8 * block * count;
    }

    // Whether a block of nE x nS values may be appended to the file at path: it exists, its header holds
    // these two counts, and it holds a whole number of blocks, fewer than its block count. The reason
    // when not.
    static bool appendable(const QString &path, long long nE, long long nS, QString *reason = nullptr)
    {
        auto refuse = [reason](const QString &text) {
            if (reason)
                *reason = text;
            return false;
        };
        const long long header = headerSize(nE, nS);
        if (header < 0)
            return refuse(QStringLiteral("the grid's counts %1 and %2 are outside 1 .. 2147483647").arg(nE).arg(nS));
        QFile file(path);
        if (!file.exists())
            return refuse(QStringLiteral("the file does not exist"));
        if (!file.open(QIODevice::ReadOnly))
            return refuse(QStringLiteral("the file cannot be read: ") + file.errorString());
        const long long size = file.size();
        if (size < header)
            return refuse(QStringLiteral("the file of %1 bytes is shorter than the header of %2 bytes").arg(size).arg(header));
        qint32 fields[3] = {0, 0, 0};
        auto readField = [&file, &fields](int k, long long offset) {
            if (!file.seek(offset) || file.read(reinterpret_cast<char *>(&fields[k]), 4) != 4)
                return false;
            fields[k] = qFromLittleEndian(fields[k]);
            return true;
        };
        if (!readField(0, 0))
            return refuse(QStringLiteral("the header cannot be read"));
        if (fields[0] != nE)
            return refuse(QStringLiteral("the file holds %1 emission points, not %2").arg(fields[0]).arg(nE));
        if (!readField(1, 4 + 8 * nE) || !readField(2, 8 + 8 * (nE + nS)))
            return refuse(QStringLiteral("the header cannot be read"));
        if (fields[1] != nS)
            return refuse(QStringLiteral("the file holds a %1 x %2 grid, not %3 x %4").arg(fields[0]).arg(fields[1]).arg(nE).arg(nS));
        const long long block = 8 * nE * nS;
        if ((size - header) % block != 0)
            return refuse(QStringLiteral("the file does not end on a whole block"));
        const long long blocks = (size - header) / block;
        if (blocks >= fields[2])
            return refuse(QStringLiteral("the file already holds its %1 blocks").arg(fields[2]));
        return true;
    }

    // --- Writing ---

    // Starts a new file at path holding the two axes and the block count. The file replaces an
    // existing one only when finish() succeeds; writeBlock() then appends blocks of nE x nS values.
    bool create(const QString &path, const double *emission, long long nE, const double *spot, long long nS,
                long long count)
    {
        close();
        d->path = path;
        if (headerSize(nE, nS) < 0 || (nE > 0 && !emission) || (nS > 0 && !spot))
            return fail(
                QStringLiteral("the axes must hold between 1 and 2147483647 points each (%1 and %2 given)")
                    .arg(nE)
                    .arg(nS));
        if (count < 0 || count > INT_MAX)
            return fail(QStringLiteral("the block count %1 is outside 0 .. 2147483647").arg(count));
        if (path.isEmpty())
            return fail(QStringLiteral("no file name given"));
        d->systemError = 0;
        d->saveFile.reset(new QSaveFile(path));
        // Unbuffered: each write reaches the file system at once, so that its failure has its own errno.
        if (!d->saveFile->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            const QString reason = d->saveFile->errorString();
            d->saveFile.reset();
            return fail(QStringLiteral("cannot be opened for writing: ") + reason);
        }
        d->mode = kelvaraValueFunctionFilePrivate::Mode::Writing;
        d->blockLength = nE * nS;
        d->blocksWritten = 0;
        if (!writeInt(static_cast<qint32>(nE)) || !writeDoubles(emission, nE) ||
            !writeInt(static_cast<qint32>(nS)) || !writeDoubles(spot, nS) ||
            !writeInt(static_cast<qint32>(count)))
            return failWrite();
        return true;
    }

    // Opens path to append blocks of blockLength values (0: any length), creating it when missing.
    bool append(const QString &path, long long blockLength = 0)
    {
        close();
        d->path = path;
        if (blockLength < 0)
            return fail(QStringLiteral("the block length %1 is negative").arg(blockLength));
        d->systemError = 0;
        d->appendFile.reset(new QFile(path));
        if (!d->appendFile->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
            const QString reason = d->appendFile->errorString();
            d->appendFile.reset();
            return fail(QStringLiteral("cannot be opened for appending: ") + reason);
        }
        d->mode = kelvaraValueFunctionFilePrivate::Mode::Appending;
        d->blockLength = blockLength;
        d->blocksWritten = 0;
        return true;
    }

    bool writeBlock(const double *values, long long n)
    {
        if (!writing())
            return fail(QStringLiteral("the file is not open for writing"));
        if ((d->blockLength > 0 && n != d->blockLength) || n < 0 || (n > 0 && !values))
            return fail(QStringLiteral("a block must hold %1 values (%2 given)").arg(d->blockLength).arg(n));
        if (!writeDoubles(values, n))
            return failWrite();
        ++d->blocksWritten;
#ifdef Q_OS_LINUX
        // The disk starts on each block as it comes, so that the sync of finish() waits for the last
        // blocks only. Advice: its result does not matter.
        if (d->saveFile)
            sync_file_range(d->saveFile->handle(), 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
        return true;
    }

    long long blocksWritten() const { return d->blocksWritten; }

    // Ends writing: a new file replaces the old one, an appended file is flushed. False when any
    // write failed or the file cannot be completed; a failed new file leaves the old one untouched.
    bool finish()
    {
        bool ok = true;
        if (d->mode == kelvaraValueFunctionFilePrivate::Mode::Writing) {
            const int replaced = openReplaced();
            errno = 0;
            ok = moxSaveFileCommit(*d->saveFile);
            // The rename (or link) of the finished file into its directory reports no reason through
            // Qt ("Unknown error"): its errno does.
            const int commitError = errno;
            if (!ok && d->saveFile->error() == QFileDevice::RenameError) {
                d->systemError = commitError;
                d->error = d->path +
                           QStringLiteral(": every block was written, but the directory did not take the "
                                          "finished file (%1); the old file is kept")
                               .arg(commitError != 0 ? QString::fromLocal8Bit(std::strerror(commitError))
                                                     : d->saveFile->errorString());
            } else if (!ok) {
                d->error = d->path + QStringLiteral(": cannot be written: ") + d->saveFile->errorString();
            }
            d->saveFile.reset();
            closeReplaced(replaced);
        } else if (d->mode == kelvaraValueFunctionFilePrivate::Mode::Appending) {
            ok = d->appendFile->flush() && d->appendFile->error() == QFileDevice::NoError;
            if (!ok)
                d->error = d->path + QStringLiteral(": cannot be written: ") + d->appendFile->errorString();
            d->appendFile->close();
            d->appendFile.reset();
        } else {
            return fail(QStringLiteral("the file is not open for writing"));
        }
        d->mode = kelvaraValueFunctionFilePrivate::Mode::Closed;
        return ok;
    }

    // --- Reading ---

    // Reads the header and checks that the file holds exactly the announced blocks.
    bool open(const QString &path)
    {
        close();
        d->path = path;
        d->readFile.reset(new QFile(path));
        if (!d->readFile->open(QIODevice::ReadOnly)) {
            const QString reason = d->readFile->errorString();
            d->readFile.reset();
            return fail(QStringLiteral("cannot be opened for reading: ") + reason);
        }
        d->mode = kelvaraValueFunctionFilePrivate::Mode::Reading;
        const long long size = d->readFile->size();
        qint32 nE = 0;
        qint32 nS = 0;
        qint32 count = 0;
        if (!readInt(nE))
            return failRead(QStringLiteral("the file ends before the emission point count"));
        if (nE < 1)
            return failRead(QStringLiteral("the emission point count %1 is not positive").arg(nE));
        if (size < 4 + 8LL * nE)
            return failRead(QStringLiteral("the file ends before the %1 emission coordinates").arg(nE));
        if (!readDoubles(d->emission, nE) || !readInt(nS))
            return failRead(QStringLiteral("the file ends before the spot point count"));
        if (nS < 1)
            return failRead(QStringLiteral("the spot point count %1 is not positive").arg(nS));
        if (size < 8 + 8LL * nE + 8LL * nS) // summed in 64 bits: nE + nS can pass INT_MAX
            return failRead(QStringLiteral("the file ends before the %1 spot coordinates").arg(nS));
        if (!readDoubles(d->spot, nS) || !readInt(count))
            return failRead(QStringLiteral("the file ends before the block count"));
        if (count < 0)
            return failRead(QStringLiteral("the block count %1 is negative").arg(count));
        const long long expected = fileSize(nE, nS, count);
        if (expected != size)
            return failRead(QStringLiteral("the header announces %1 blocks of %2 x %3 values (%4 bytes), "
                                           "but the file holds %5 bytes")
                                .arg(count)
                                .arg(nE)
                                .arg(nS)
                                .arg(expected)
                                .arg(size));
        d->count = count;
        d->headerBytes = headerSize(nE, nS);
        return true;
    }

    int numberOfEmissionPoints() const { return d->emission.size(); }
    int numberOfSpotPoints() const { return d->spot.size(); }
    int count() const { return d->count; }
    const QVector<double> &emission() const { return d->emission; }
    const QVector<double> &spot() const { return d->spot; }

    // Block k (0 .. count - 1, in file order) into values, which must hold nE x nS doubles.
    bool readBlock(long long k, double *values)
    {
        if (d->mode != kelvaraValueFunctionFilePrivate::Mode::Reading)
            return fail(QStringLiteral("the file is not open for reading"));
        if (k < 0 || k >= d->count)
            return fail(QStringLiteral("block %1 is outside 0 .. %2").arg(k).arg(d->count - 1));
        const long long n = static_cast<long long>(d->emission.size()) * d->spot.size();
        if (!d->readFile->seek(d->headerBytes + 8 * n * k))
            return fail(QStringLiteral("cannot seek to block %1").arg(k));
        if (d->readFile->read(reinterpret_cast<char *>(values), 8 * n) != 8 * n)
            return fail(QStringLiteral("cannot read block %1").arg(k));
        fromLittleEndian(values, n);
        return true;
    }

    // The blocks run backwards in time: time level p is block count - 1 - p.
    bool readTimeLevel(long long p, double *values) { return readBlock(count() - 1 - p, values); }

    // The four values of cell (i, j) of block k, 0 <= i <= nE - 2 and 0 <= j <= nS - 2, as two runs
    // of two doubles: values[0..3] = (i, j), (i + 1, j), (i, j + 1), (i + 1, j + 1).
    bool readCell(long long k, long long i, long long j, double *values)
    {
        if (d->mode != kelvaraValueFunctionFilePrivate::Mode::Reading)
            return fail(QStringLiteral("the file is not open for reading"));
        if (k < 0 || k >= d->count)
            return fail(QStringLiteral("block %1 is outside 0 .. %2").arg(k).arg(d->count - 1));
        const long long nE = d->emission.size();
        const long long nS = d->spot.size();
        if (i < 0 || i > nE - 2 || j < 0 || j > nS - 2)
            return fail(
                QStringLiteral("cell (%1, %2) is outside the %3 x %4 grid").arg(i).arg(j).arg(nE).arg(nS));
        const long long first = d->headerBytes + 8 * (nE * nS * k + nE * j + i);
        for (int run = 0; run < 2; ++run) {
            if (!d->readFile->seek(first + 8 * nE * run))
                return fail(QStringLiteral("cannot seek to block %1").arg(k));
            if (d->readFile->read(reinterpret_cast<char *>(values + 2 * run), 16) != 16)
                return fail(QStringLiteral("cannot read block %1").arg(k));
        }
        fromLittleEndian(values, 4);
        return true;
    }

    // Closes without completing: a new file being written is discarded.
    void close()
    {
        if (d->saveFile)
            d->saveFile->cancelWriting();
        d->saveFile.reset();
        d->appendFile.reset();
        d->readFile.reset();
        d->mode = kelvaraValueFunctionFilePrivate::Mode::Closed;
    }

    // What the last failure was, with the file name.
    QString errorString() const { return d->error; }
    // The errno of the write that failed (ENOSPC, EDQUOT, EFBIG, ...); 0 when no write failed.
    int systemError() const { return d->systemError; }

private:
    // A regular file that the new one replaces is held open through the rename, and closed on a thread
    // of its own: freeing its blocks, which takes a while for a large file, is then not the caller's
    // wait. -1 when there is none (or not on Unix).
    int openReplaced() const
    {
#ifdef Q_OS_UNIX
        const QByteArray path = QFile::encodeName(d->path);
        struct stat status;
        if (::stat(path.constData(), &status) != 0 || !S_ISREG(status.st_mode))
            return -1;
        const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0 && (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))) {
            ::close(fd);
            return -1;
        }
        return fd;
#else
        return -1;
#endif
    }
    static void closeReplaced(int fd)
    {
#ifdef Q_OS_UNIX
        if (fd < 0)
            return;
        try {
            std::thread([fd] { ::close(fd); }).detach();
        } catch (const std::system_error &) {
            ::close(fd);
        }
#else
        Q_UNUSED(fd);
#endif
    }

    bool writing() const
    {
        return d->mode == kelvaraValueFunctionFilePrivate::Mode::Writing ||
               d->mode == kelvaraValueFunctionFilePrivate::Mode::Appending;
    }
    QIODevice *device() const
    {
        if (d->saveFile)
            return d->saveFile.get();
        return d->appendFile.get();
    }
    bool fail(const QString &message)
    {
        d->error = d->path + QStringLiteral(": ") + message;
        return false;
    }
    bool failWrite()
    {
        const QString reason = device() ? device()->errorString() : QString();
        close();
        return fail(QStringLiteral("cannot be written: ") + reason);
    }
    bool failRead(const QString &message)
    {
        close();
        d->emission.clear();
        d->spot.clear();
        d->count = 0;
        return fail(message);
    }

    // All n bytes. A short write (the disk filling, a file-size limit) is followed by another, whose
    // failure carries the reason; its errno is kept before anything else can change it.
    bool writeBytes(const char *data, qint64 n)
    {
        while (n > 0) {
            errno = 0;
            const qint64 written = device()->write(data, n);
            if (written <= 0) {
                d->systemError = errno;
                return false;
            }
            data += written;
            n -= written;
        }
        return true;
    }
    bool writeInt(qint32 value)
    {
        const qint32 le = qToLittleEndian(value);
        return writeBytes(reinterpret_cast<const char *>(&le), 4);
    }
    bool writeDoubles(const double *values, long long n)
    {
        if (n == 0)
            return true;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        // One contiguous write of the array as it lies in memory.
        return writeBytes(reinterpret_cast<const char *>(values), 8 * n);
#else
        std::vector<quint64> buffer(static_cast<size_t>(n));
        for (long long i = 0; i < n; ++i) {
            quint64 bits;
            std::memcpy(&bits, values + i, 8);
            buffer[static_cast<size_t>(i)] = qToLittleEndian(bits);
        }
        return writeBytes(reinterpret_cast<const char *>(buffer.data()), 8 * n);
#endif
    }
    bool readInt(qint32 &value)
    {
        qint32 le = 0;
        if (d->readFile->read(reinterpret_cast<char *>(&le), 4) != 4)
            return false;
        value = qFromLittleEndian(le);
        return true;
    }
    bool readDoubles(QVector<double> &values, int n)
    {
        values.resize(n);
        if (d->readFile->read(reinterpret_cast<char *>(values.data()), 8LL * n) != 8LL * n)
            return false;
        fromLittleEndian(values.data(), n);
        return true;
    }
    static void fromLittleEndian(double *values, long long n)
    {
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        Q_UNUSED(values);
        Q_UNUSED(n);
#else
        for (long long i = 0; i < n; ++i) {
            quint64 bits;
            std::memcpy(&bits, values + i, 8);
            bits = qFromLittleEndian(bits);
            std::memcpy(values + i, &bits, 8);
        }
#endif
    }

    std::unique_ptr<kelvaraValueFunctionFilePrivate> d;
};

#endif
