#ifndef KELVARAPLOT_FILESIGNATURE_H
#define KELVARAPLOT_FILESIGNATURE_H

// Recognises the file types the exports write, by their first bytes.

#include <QByteArray>
#include <QFile>
#include <QString>

inline QByteArray fileHead(const QString& path, qint64 n = 4096)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.read(n);
}

// "PNG", "JPEG", "BMP", "PDF", "SVG", "PS" or an empty text for anything else.
inline QString fileSignature(const QString& path)
{
    const QByteArray head = fileHead(path);
    if (head.startsWith("\x89PNG\r\n\x1a\n"))
        return "PNG";
    if (head.startsWith("\xff\xd8\xff"))
        return "JPEG";
    if (head.startsWith("BM"))
        return "BMP";
    if (head.startsWith("%PDF-"))
        return "PDF";
    if (head.startsWith("%!PS"))
        return "PS";
    if (head.startsWith("<?xml")) {
        const int end = head.indexOf("?>");
        if (end > 0 && head.mid(end + 2).trimmed().startsWith("<svg"))
            return "SVG";
    }
    return QString();
}

#endif
