#ifndef KELVARAHJBABSTRACTEMISSIONEXTRACTOR_H
#define KELVARAHJBABSTRACTEMISSIONEXTRACTOR_H

// The drift of the emissions under a control at one time.
// Implementations live in plugins and are created by type name through the process factory.

#include <moxContainer/moxContainerVector>
#include <moxCore/moxAbstractProcess>

class Emission;
class kelvaraHJBAbstractEmissionExtractorPrivate;

class kelvaraHJBAbstractEmissionExtractor : public moxAbstractProcess
{
    Q_OBJECT

public:
    kelvaraHJBAbstractEmissionExtractor();
    kelvaraHJBAbstractEmissionExtractor(const kelvaraHJBAbstractEmissionExtractor &other);
    ~kelvaraHJBAbstractEmissionExtractor() override;

    kelvaraHJBAbstractEmissionExtractor &operator=(const kelvaraHJBAbstractEmissionExtractor &other);
    QString identifier() const override;

    virtual void setEmission(Emission *emission) = 0;
    virtual void setTime(double time) = 0;
    virtual void setControl(moxContainerVectorReal &control) = 0;
    virtual const moxContainerVectorReal &drift() const = 0;

protected:
    kelvaraHJBAbstractEmissionExtractor(kelvaraHJBAbstractEmissionExtractorPrivate &d, QObject *parent);
    kelvaraHJBAbstractEmissionExtractor(kelvaraHJBAbstractEmissionExtractorPrivate &d,
                                        const kelvaraHJBAbstractEmissionExtractor &other);

private:
    MOX_DECLARE_PRIVATE(kelvaraHJBAbstractEmissionExtractor)
};

#endif
