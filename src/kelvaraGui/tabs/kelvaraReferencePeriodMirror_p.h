/*
 * Holds the mirror's editor pointers, null until its constructor sets them; deleting this object
 * deletes no widget.
 */
#ifndef KELVARAREFERENCEPERIODMIRROR_P_H
#define KELVARAREFERENCEPERIODMIRROR_P_H

class QLabel;
class QTimeEdit;
class kelvaraDateEdit;

class kelvaraReferencePeriodMirrorPrivate
{
public:
    kelvaraDateEdit *startDate = nullptr;
    QTimeEdit *startHour = nullptr;
    kelvaraDateEdit *endDate = nullptr;
    QTimeEdit *endHour = nullptr;
    QLabel *unitOfTime = nullptr;
};

#endif
