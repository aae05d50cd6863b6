#ifndef RESOURCECHECK_H
#define RESOURCECHECK_H

// Checks of compiled-in resources shared by the GUI libraries' tests. Each returns what is wrong, or
// nothing when all is well.

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QStringList>
#include <QWidget>

namespace resourceCheck {

// A PNG picture with an alpha channel, of the given size.
inline QString pictureProblem(const QString &path, const QSize &size)
{
    const QByteArray format = QImageReader(path).format();
    if (format != "png")
        return path + " is not a PNG picture: " + QString::fromLatin1(format);
    const QImage image(path);
    if (image.size() != size)
        return QString("%1 is %2 x %3").arg(path).arg(image.width()).arg(image.height());
    if (!image.hasAlphaChannel())
        return path + " has no alpha channel";
    return QString();
}

// The tree holding probe leaves with cleanup and comes back with init (rcc's pair of a .qrc).
inline QString registrationProblem(const QString &probe, int (*cleanup)(), int (*init)())
{
    if (!QFile::exists(probe))
        return probe + " is not registered";
    cleanup();
    const bool gone = !QFile::exists(probe);
    init();
    if (!gone)
        return probe + " stays after the cleanup";
    if (!QFile::exists(probe))
        return probe + " does not come back after the init";
    return QString();
}

inline QStringList &messages()
{
    static QStringList list;
    return list;
}

inline void collect(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg)
        messages() << message;
}

// The warnings Qt writes while it parses the style sheet, applied to a widget.
inline QStringList styleSheetWarnings(const QString &sheet)
{
    messages().clear();
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    {
        QWidget widget;
        widget.setStyleSheet(sheet);
        widget.ensurePolished();
    }
    qInstallMessageHandler(previous);
    return messages();
}

} // namespace resourceCheck

#endif
