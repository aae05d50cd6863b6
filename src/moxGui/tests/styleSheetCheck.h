#ifndef STYLESHEETCHECK_H
#define STYLESHEETCHECK_H

// Applies a style sheet to a widget and returns the warnings Qt wrote while parsing it.

#include <QStringList>
#include <QWidget>

namespace styleSheetCheck {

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

inline QStringList warningsOf(const QString &sheet)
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

} // namespace styleSheetCheck

#endif
