#ifndef KELVARAREFERENCEPERIOD_H
#define KELVARAREFERENCEPERIOD_H

// The simulated period: start and end date and hour as texts, and the unit of time of the
// models; derives the bounds in hours since the epoch, the duration and the length of one hour.

#include <moxCore/moxAbstractData.h>

class kelvaraReferencePeriodPrivate;

class kelvaraReferencePeriod : public moxAbstractData
{
    Q_OBJECT

public:
    kelvaraReferencePeriod(moxAbstractData *parent = nullptr);
    kelvaraReferencePeriod(const kelvaraReferencePeriod &other);
    ~kelvaraReferencePeriod() override;

    void copy(const moxAbstractObject &other) override;
    kelvaraReferencePeriod &operator=(const kelvaraReferencePeriod &other);
    // Only the same object is equal.
    bool isEqual(const moxAbstractObject &other) const override;

    QString identifier() const override;
    // Recomputes the hour scale, the bounds and the duration.
    void update() override;

    // Qt text dates ("Mon Jan 2 2012") and hours ("14:00:00"); each setter runs update().
    void setStartDate(const QString &date);
    void setEndDate(const QString &date);
    void setStartHour(const QString &hour);
    void setEndHour(const QString &hour);
    // "Hour", "Day", "Week", "Month"; any other text counts as a year.
    void setUnitOfTime(const QString &unit);

    const double &timeMinimum() const;
    const double &timeMaximum() const;
    const double &duration() const;
    const double &scaleHour() const;

private:
    MOX_DECLARE_PRIVATE(kelvaraReferencePeriod)
};

moxAbstractData *createKelvaraReferencePeriod();

#endif // KELVARAREFERENCEPERIOD_H
