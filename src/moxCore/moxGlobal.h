#ifndef MOXGLOBAL_H
#define MOXGLOBAL_H

// Small helpers shared by the framework libraries.

#include <QByteArray>
#include <QDebug>
#include <QFile>
#include <QString>

// The whole content of a file (a compiled-in resource path too) as 8-bit text, up to its first zero
// byte. A file that cannot be opened gives empty text and the debug line "Unable to read file <path>".
inline QString moxReadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug().noquote() << "Unable to read file" << path;
        return QString();
    }
    const QByteArray bytes = file.readAll();
    file.close();
    const int end = bytes.indexOf('\0');
    return QString::fromLatin1(bytes.constData(), end < 0 ? bytes.size() : end);
}

#endif
