#ifndef KELVARADATA_H
#define KELVARADATA_H

// The model bundle handed to the analysis processes: non-owning pointers to the spot model,
// the emission, wealth, control, utility and tax objects and the plant array.

#include <moxCore/moxAbstractData.h>

class Spot;
class Emission;
class Wealth;
class Control;
class Utility;
class Tax;
class PowerArray;
class kelvaraDataPrivate;

class kelvaraData : public moxAbstractData
{
    Q_OBJECT

public:
    kelvaraData(moxAbstractData *parent = nullptr);
    kelvaraData(const kelvaraData &other);
    ~kelvaraData() override;

    void copy(const moxAbstractObject &other) override;
    kelvaraData &operator=(const kelvaraData &other);
    // Only the same object is equal.
    bool isEqual(const moxAbstractObject &other) const override;

    QString identifier() const override;
    void update() override;

    void setSpot(const Spot *spot);
    void setEmission(const Emission *emission);
    void setWealth(const Wealth *wealth);
    void setControl(const Control *control);
    void setUtility(const Utility *utility);
    void setTax(const Tax *tax);
    void setPowerArray(const PowerArray *powerArray);

    const Spot *spot() const;
    const Emission *emission() const;
    const Wealth *wealth() const;
    const Control *control() const;
    const Utility *utility() const;
    const Tax *tax() const;
    const PowerArray *powerArray() const;

private:
    MOX_DECLARE_PRIVATE(kelvaraData)
};

moxAbstractData *createKelvaraData();

#endif // KELVARADATA_H
