/*
 * Slants the tick labels and builds each one from the tick's local date, so ticks within one day
 * share the same text.
 */
#include "kelvaraTimeScaleDraw.h"

#include <QDateTime>
#include <QLocale>

kelvaraTimeScaleDraw::kelvaraTimeScaleDraw()
{
    setLabelRotation(-60.0);
    setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setSpacing(5);
}

QwtText kelvaraTimeScaleDraw::label(double value) const
{
    const QDate date = QDateTime::fromSecsSinceEpoch(qint64(value)).toLocalTime().date();
    // The month name follows the default locale; the order of the parts is fixed.
    return QwtText(QString("%1 %2 %3")
                       .arg(date.day())
                       .arg(QLocale().monthName(date.month(), QLocale::ShortFormat))
                       .arg(date.year()));
}
