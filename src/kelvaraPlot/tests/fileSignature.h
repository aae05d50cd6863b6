#ifndef KELVARAPLOT_FILESIGNATURE_H
#define KELVARAPLOT_FILESIGNATURE_H

// Recognises the file types the exports write, by their first bytes.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QSizeF>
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

// Width and height of the first page of a PDF file in points, from its media box.
inline QSizeF pdfPageSize(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QSizeF();
    const QByteArray bytes = file.readAll();
    const int at = bytes.indexOf("/MediaBox [");
    if (at < 0)
        return QSizeF();
    const QList<QByteArray> box = bytes.mid(at + 11, bytes.indexOf(']', at) - at - 11).simplified().split(' ');
    if (box.size() != 4)
        return QSizeF();
    return QSizeF(box.at(2).toDouble() - box.at(0).toDouble(), box.at(3).toDouble() - box.at(1).toDouble());
}

#endif
