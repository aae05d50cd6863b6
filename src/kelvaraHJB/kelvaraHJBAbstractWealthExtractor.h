#ifndef KELVARAHJBABSTRACTWEALTHEXTRACTOR_H
#define KELVARAHJBABSTRACTWEALTHEXTRACTOR_H

// The drift of the wealth in a spot state under a control at one time.
// Implementations live in plugins and are created by type name through the process factory.

#include <moxContainer/moxContainerVector>
#include <moxCore/moxAbstractProcess>

class Wealth;
class kelvaraHJBAbstractWealthExtractorPrivate;

class kelvaraHJBAbstractWealthExtractor : public moxAbstractProcess
{
    Q_OBJECT

public:
    kelvaraHJBAbstractWealthExtractor();
    kelvaraHJBAbstractWealthExtractor(const kelvaraHJBAbstractWealthExtractor &other);
    ~kelvaraHJBAbstractWealthExtractor() override;

    kelvaraHJBAbstractWealthExtractor &operator=(const kelvaraHJBAbstractWealthExtractor &other);
    QString identifier() const override;

    virtual void setWealth(Wealth *wealth) = 0;
    virtual void setTime(double time) = 0;
    virtual void setSpotState(moxContainerVectorReal &spotState) = 0;
    virtual void setControl(moxContainerVectorReal &control) = 0;
    virtual const qreal &drift() const = 0;

protected:
    kelvaraHJBAbstractWealthExtractor(kelvaraHJBAbstractWealthExtractorPrivate &d, QObject *parent);
    kelvaraHJBAbstractWealthExtractor(kelvaraHJBAbstractWealthExtractorPrivate &d,
                                      const kelvaraHJBAbstractWealthExtractor &other);

private:
    MOX_DECLARE_PRIVATE(kelvaraHJBAbstractWealthExtractor)
};

#endif
