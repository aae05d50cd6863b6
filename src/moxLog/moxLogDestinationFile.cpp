#include "moxLogDestinationFile.h"
#include "moxLogDestinationFile_p.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

moxLogDestinationFile::moxLogDestinationFile(const QString &path) : d(new moxLogDestinationFilePrivate)
{
    d->file.setFileName(path);
    const QDir dir = QFileInfo(path).absoluteDir();
    if (!dir.exists())
        dir.mkpath(QStringLiteral("."));
    if (!d->file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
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
}
