/*
 * Keeps the parsed inputs of a period beside the values derived from them; changed inputs need an
 * update() to bring the two back in line.
 */
#ifndef KELVARAREFERENCEPERIOD_P_H
#define KELVARAREFERENCEPERIOD_P_H

#include <moxCore/moxAbstractData_p.h>

#include <QDate>
#include <QTime>

class kelvaraReferencePeriodPrivate : public moxAbstractDataPrivate
{
public:
    kelvaraReferencePeriodPrivate() = default;
    kelvaraReferencePeriodPrivate(const kelvaraReferencePeriodPrivate &other) = default;
    ~kelvaraReferencePeriodPrivate() override;

    QDate startDate;
    QTime startHour;
    QDate endDate;
    QTime endHour;
    // Code from unitCode(); 0 stands for hours.
    int unitOfTime = 0;
    double timeMinimum = 0.0;
    double timeMaximum = 0.0;
    double duration = 0.0;
    // Starts at 0; update() makes it 1 for hours.
    double scaleHour = 0.0;
};

#endif // KELVARAREFERENCEPERIOD_P_H
