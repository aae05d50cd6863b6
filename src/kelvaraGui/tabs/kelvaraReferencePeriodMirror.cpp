/*
 * Shows a simulation period that is chosen elsewhere, in editors the user cannot change. The
 * constructor fills them with start values, and after follow() the signals of the other tab
 * overwrite them one by one. The getters hand out the editors themselves, so a caller reads the
 * current value from the widget.
 */
#include "kelvaraReferencePeriodMirror.h"
#include "kelvaraReferencePeriodMirror_p.h"

#include <kelvaraGui/kelvaraDateEdit>

#include <QLabel>
#include <QTimeEdit>

kelvaraReferencePeriodMirror::kelvaraReferencePeriodMirror(QWidget *parent)
    : kelvaraGroupBox(QStringLiteral("Reference period for the simulation"), 2, parent),
      d(new kelvaraReferencePeriodMirrorPrivate)
{
    // These start values must match those of the kelvaraSpotTab constructor, because follow()
    // passes on later changes only and copies no current value.
    const int year = QDate::currentDate().year() - 1;
    d->startDate = new kelvaraDateEdit(QDate(year, 1, 1));
    d->startHour = new QTimeEdit(QTime(0, 0));
    d->endDate = new kelvaraDateEdit(QDate(year, 12, 31));
    d->endHour = new QTimeEdit(QTime(23, 0));
    d->unitOfTime = new QLabel(QStringLiteral("Year"));
    d->startHour->setDisplayFormat(QStringLiteral("HH:mm"));
    d->endHour->setDisplayFormat(QStringLiteral("HH:mm"));
    // The casts give the braced list a single element type. Disabling stops user input only; the
    // setter slots connected in follow() still work.
    for (QWidget *editor :
         {(QWidget *)d->startDate, (QWidget *)d->startHour, (QWidget *)d->endDate, (QWidget *)d->endHour})
        editor->setEnabled(false);

    addRow(QStringLiteral("Start date"), d->startDate, QString(), 0, 0);
    addRow(QStringLiteral("Start hour"), d->startHour, QString(), 0, 0);
    addRow(QStringLiteral("End date"), d->endDate, QString(), 0, 0);
    addRow(QStringLiteral("End hour"), d->endHour, QString(), 0, 0);
    addRow(QStringLiteral("Unit of time"), d->unitOfTime, QString(), 0, 0);
}

kelvaraReferencePeriodMirror::~kelvaraReferencePeriodMirror()
{
    delete d;
}

void kelvaraReferencePeriodMirror::follow(const QObject *spotTab)
{
    if (!spotTab)
        return;
    // Text-based connections are checked at run time, so a renamed signal still compiles but no
    // longer updates its editor.
    connect(spotTab, SIGNAL(onStartDateChanged(QDate)), d->startDate, SLOT(setDate(QDate)));
    connect(spotTab, SIGNAL(onStartHourChanged(QTime)), d->startHour, SLOT(setTime(QTime)));
    connect(spotTab, SIGNAL(onEndDateChanged(QDate)), d->endDate, SLOT(setDate(QDate)));
    connect(spotTab, SIGNAL(onEndHourChanged(QTime)), d->endHour, SLOT(setTime(QTime)));
    connect(spotTab, SIGNAL(onUnitOfTimeChanged(QString)), d->unitOfTime, SLOT(setText(QString)));
}

kelvaraDateEdit *kelvaraReferencePeriodMirror::startDate() const
{
    return d->startDate;
}

QTimeEdit *kelvaraReferencePeriodMirror::startHour() const
{
    return d->startHour;
}

kelvaraDateEdit *kelvaraReferencePeriodMirror::endDate() const
{
    return d->endDate;
}

QTimeEdit *kelvaraReferencePeriodMirror::endHour() const
{
    return d->endHour;
}

QLabel *kelvaraReferencePeriodMirror::unitOfTime() const
{
    return d->unitOfTime;
}
