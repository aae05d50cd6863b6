#ifndef KELVARAHJBABSTRACTCONTROLEXTRACTOR_H
#define KELVARAHJBABSTRACTCONTROLEXTRACTOR_H

// The control of the plant park in a spot and emission state, from the local values of the value
// function.
// Implementations live in plugins and are created by type name through the process factory.

#include <moxContainer/moxContainerVector>
#include <moxCore/moxAbstractProcess>

class Control;
class kelvaraHJBAbstractControlExtractorPrivate;

class kelvaraHJBAbstractControlExtractor : public moxAbstractProcess
{
    Q_OBJECT

public:
    kelvaraHJBAbstractControlExtractor();
    kelvaraHJBAbstractControlExtractor(const kelvaraHJBAbstractControlExtractor &other);
    ~kelvaraHJBAbstractControlExtractor() override;

    kelvaraHJBAbstractControlExtractor &operator=(const kelvaraHJBAbstractControlExtractor &other);
    QString identifier() const override;

    virtual void setControl(Control *control) = 0;
    virtual void setSpotState(moxContainerVectorReal &spotState) = 0;
    virtual void setEmissionState(moxContainerVectorReal &emissionState) = 0;
    virtual void setEmission(const double &emission) = 0;
    virtual void setDeltaSpot(const double &deltaSpot) = 0;
    virtual void setULocalMolecule(const moxContainerVectorReal &uLocalMolecule) = 0;
    virtual const moxContainerVectorReal &control() const = 0;

protected:
    kelvaraHJBAbstractControlExtractor(kelvaraHJBAbstractControlExtractorPrivate &d, QObject *parent);
    kelvaraHJBAbstractControlExtractor(kelvaraHJBAbstractControlExtractorPrivate &d,
                                       const kelvaraHJBAbstractControlExtractor &other);

private:
    MOX_DECLARE_PRIVATE(kelvaraHJBAbstractControlExtractor)
};

#endif
