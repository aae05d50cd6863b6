/*
 * Embeds a raster image in a one-page PostScript text and saves it. Writing first turns down a
 * null image or an empty page, then opens the target, builds the whole document in memory and
 * commits only after every byte went in. The document itself is a header, a page set-up and an
 * image operator that reads the hexadecimal digits placed directly behind it, so operator and
 * digits must stay adjacent and agree on width and height.
 */
#include "kelvaraPostScriptWriter.h"

#include <moxLog/moxLog>

#include <QPainter>
#include <QSaveFile>
#include <moxCore/moxSaveFile>
#include <cmath>

namespace {

// Document comments take printable ASCII only, and no parentheses that would need escaping.
QByteArray commentText(const QString& text)
{
    QByteArray out;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        // Works on UTF-16 units: "f(x)" becomes "f_x_", and a character stored as two units
        // becomes two underscores.
        out += (u >= 0x20 && u < 0x7f && u != '(' && u != ')') ? char(u) : '_';
    }
    return out;
}

QByteArray number(double v)
{
    return QByteArray::number(v, 'f', 2);
}

} // namespace

QByteArray kelvaraPostScriptWriter::document(const QImage& image, const QSizeF& pageSize, const QString& title)
{
    // Flatten onto white: PostScript images have no alpha.
    QImage rgb(image.size(), QImage::Format_RGB888);
    rgb.fill(Qt::white);
    {
        QPainter painter(&rgb);
        painter.drawImage(0, 0, image);
    }

    const int w = rgb.width();
    const int h = rgb.height();
    const QByteArray pw = number(pageSize.width());
    const QByteArray ph = number(pageSize.height());

    QByteArray out;
    // Three channels of two digits take 6 bytes a pixel; the rest leaves room for the header and
    // the line breaks.
    out.reserve(1024 + w * h * 6 + h * 2 * (w * 3 / 36 + 1));
    out += "%!PS-Adobe-3.0\n";
    if (!title.isEmpty())
        out += "%%Title: " + commentText(title) + "\n";
    out += "%%Creator: Kelvara\n";
    // This comment takes whole numbers, so the size is rounded up to enclose the page: 595.28
    // gives 596.
    out += "%%BoundingBox: 0 0 " + QByteArray::number(int(std::ceil(pageSize.width()))) + " "
           + QByteArray::number(int(std::ceil(pageSize.height()))) + "\n";
    out += "%%HiResBoundingBox: 0 0 " + pw + " " + ph + "\n";
    out += "%%LanguageLevel: 2\n%%Pages: 1\n%%DocumentData: Clean7Bit\n%%EndComments\n";
    out += "%%BeginSetup\n<< /PageSize [" + pw + " " + ph + "] >> setpagedevice\n%%EndSetup\n";
    out += "%%Page: 1 1\nsave\n";
    // One row of samples: each readhexstring call fills this string, skipping line breaks between
    // the digits.
    out += "/line " + QByteArray::number(w * 3) + " string def\n";
    // The image operator paints the unit square, which this stretches over the page.
    out += pw + " " + ph + " scale\n";
    const QByteArray sw = QByteArray::number(w);
    const QByteArray sh = QByteArray::number(h);
    // The procedure reads exactly the hexadecimal data that follows, row by row from the top.
    out += sw + " " + sh + " 8 [" + sw + " 0 0 -" + sh + " 0 " + sh + "]\n";
    out += "{currentfile line readhexstring pop} false 3 colorimage\n";

    static const char hex[] = "0123456789abcdef";
    for (int y = 0; y < h; ++y) {
        const uchar* row = rgb.constScanLine(y);
        for (int i = 0; i < w * 3; ++i) {
            out += hex[row[i] >> 4];
            out += hex[row[i] & 0x0f];
            // 36 bytes make 72 digits, which keeps the lines short.
            if (i % 36 == 35)
                out += '\n';
        }
        out += '\n';
    }
    out += "restore\nshowpage\n%%Trailer\n%%EOF\n";
    return out;
}

bool kelvaraPostScriptWriter::write(const QString& path, const QImage& image, const QSizeF& pageSize,
                                    const QString& title)
{
    if (image.isNull() || pageSize.isEmpty()) {
        moxWarn() << "Unable to write PostScript file" << path << ": nothing to draw";
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        moxWarn() << "Unable to write PostScript file" << path << ":" << file.errorString();
        return false;
    }
    const QByteArray bytes = document(image, pageSize, title);
    // A short write counts as a failure and is not committed.
    if (file.write(bytes) != bytes.size() || !moxSaveFileCommit(file)) {
        moxWarn() << "Unable to write PostScript file" << path << ":" << file.errorString();
        return false;
    }
    return true;
}
