#include "moxLogDestinationFile.h"
#include "moxLogDestinationFile_p.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

namespace {

const QIODevice::OpenMode appending = QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text;

} // namespace

moxLogDestinationFile::moxLogDestinationFile(const QString &path) : d(new moxLogDestinationFilePrivate)
{
    d->file.setFileName(path);
    const QDir dir = QFileInfo(path).absoluteDir();
    if (!dir.exists())
        dir.mkpath(QStringLiteral("."));
    if (!d->file.open(appending))
        qDebug() << "Unable to open" << path << "for writing";
    d->stream.setDevice(&d->file);
}

moxLogDestinationFile::~moxLogDestinationFile()
{
    delete d;
}

bool moxLogDestinationFile::isOpen() const
{
    return d->file.isOpen();
}

void moxLogDestinationFile::write(const QString &line)
{
    d->stream << line << Qt::endl;
    if (d->stream.status() == QTextStream::Ok && d->file.error() == QFileDevice::NoError) {
        d->losing = false;
        return;
    }
    // A stream ignores every write after its first failure (a moment of full disk, a file-size limit):
    // it starts again on the file reopened, so that the lines after the failure reach it.
    const QString reason = d->file.errorString();
    d->stream.setDevice(nullptr);
    d->file.close();
    d->file.unsetError();
    d->file.open(appending);
    d->stream.setDevice(&d->file);
    d->stream.resetStatus();
    // Said once for each stretch of failed writes, on the console: the file cannot carry it.
    if (!d->losing) {
        d->losing = true;
        std::fprintf(stderr, "moxLog: lines were lost: writing to the log file %s failed (%s); the file is "
                             "reopened for the lines after\n",
                     qPrintable(QDir::toNativeSeparators(d->file.fileName())), qPrintable(reason));
        std::fflush(stderr);
    }
}
