#ifndef KELVARAREFERENCEPERIODMIRROR_H
#define KELVARAREFERENCEPERIODMIRROR_H

// The "Reference period for the simulation" section of the tabs that do not own the period: disabled
// editors that follow the electricity-market tab's period signals.

#include <kelvaraGui/kelvaraGroupBox>

class QLabel;
class QTimeEdit;
class kelvaraDateEdit;
class kelvaraReferencePeriodMirrorPrivate;

class kelvaraReferencePeriodMirror : public kelvaraGroupBox
{
    Q_OBJECT

public:
    // Starts at the electricity-market tab's own start values: the previous calendar year, 00:00 to
    // 23:00, "Year".
    explicit kelvaraReferencePeriodMirror(QWidget *parent = nullptr);
    ~kelvaraReferencePeriodMirror() override;

    // Connects the signals onStartDateChanged(QDate), onStartHourChanged(QTime), onEndDateChanged(QDate),
    // onEndHourChanged(QTime) and onUnitOfTimeChanged(QString) of the electricity-market tab.
    void follow(const QObject *spotTab);

    kelvaraDateEdit *startDate() const;
    QTimeEdit *startHour() const;
    kelvaraDateEdit *endDate() const;
    QTimeEdit *endHour() const;
    QLabel *unitOfTime() const;

private:
    Q_DISABLE_COPY(kelvaraReferencePeriodMirror)
    kelvaraReferencePeriodMirrorPrivate *d;
};

#endif
