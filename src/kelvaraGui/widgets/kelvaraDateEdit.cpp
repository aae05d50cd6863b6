/*
 * Gives a date editor a calendar with grid lines as its popup.
 */
#include "kelvaraDateEdit.h"

#include <QCalendarWidget>

kelvaraDateEdit::kelvaraDateEdit(const QDate &date, QWidget *parent) : QDateEdit(date, parent)
{
    init();
}

kelvaraDateEdit::kelvaraDateEdit(QWidget *parent) : QDateEdit(parent)
{
    init();
}

kelvaraDateEdit::~kelvaraDateEdit() = default;

void kelvaraDateEdit::init()
{
    // Has to come before setCalendarWidget, which QDateTimeEdit refuses while the calendar popup
    // is off.
    setCalendarPopup(true);
    QCalendarWidget *calendar = new QCalendarWidget(this);
    calendar->setGridVisible(true);
    setCalendarWidget(calendar);
    setFocusPolicy(Qt::NoFocus);
}
