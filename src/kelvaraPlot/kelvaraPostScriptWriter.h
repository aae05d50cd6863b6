#ifndef KELVARAPOSTSCRIPTWRITER_H
#define KELVARAPOSTSCRIPTWRITER_H

// Writes a one-page PostScript document that shows a raster image over the whole page.
// Qt 5 has no PostScript printer, so plots are rendered into an image and embedded this way.

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>

class kelvaraPostScriptWriter
{
public:
    // The page size is in PostScript points (1/72 inch).
    static QByteArray document(const QImage& image, const QSizeF& pageSize, const QString& title = QString());

    // False, with a Warn line, when the image is null, the page size empty or the file cannot be written.
    static bool write(const QString& path, const QImage& image, const QSizeF& pageSize,
                      const QString& title = QString());
};

#endif
