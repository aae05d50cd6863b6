#ifndef KELVARAHJBABSTRACTSPOTEXTRACTOR_H
#define KELVARAHJBABSTRACTSPOTEXTRACTOR_H

// The drift and diffusion of the spot price model at one grid point and time.
// Implementations live in plugins and are created by type name through the process factory.

#include <moxCore/moxAbstractProcess>

template <typename T> class moxMatrixSquared;
template <typename T> class moxVector;
template <typename T> class moxContainerVector;

class Spot;
class kelvaraHJBAbstractSpotExtractorPrivate;

class kelvaraHJBAbstractSpotExtractor : public moxAbstractProcess
{
    Q_OBJECT

public:
    kelvaraHJBAbstractSpotExtractor();
    kelvaraHJBAbstractSpotExtractor(const kelvaraHJBAbstractSpotExtractor &other);
    ~kelvaraHJBAbstractSpotExtractor() override;

    kelvaraHJBAbstractSpotExtractor &operator=(const kelvaraHJBAbstractSpotExtractor &other);
    QString identifier() const override;

    virtual void setCoordinates(moxContainerVector<double> *coordinates) = 0;
    virtual void setSpot(Spot *spot) = 0;
    virtual void setTime(double time) = 0;
    virtual moxMatrixSquared<double> *diffusion() = 0;
    virtual moxVector<double> *drift() = 0;

protected:
    kelvaraHJBAbstractSpotExtractor(kelvaraHJBAbstractSpotExtractorPrivate &d, QObject *parent);
    kelvaraHJBAbstractSpotExtractor(kelvaraHJBAbstractSpotExtractorPrivate &d,
                                    const kelvaraHJBAbstractSpotExtractor &other);

private:
    MOX_DECLARE_PRIVATE(kelvaraHJBAbstractSpotExtractor)
};

#endif
