#ifndef MOXABSTRACTPROCESSFACTORY_H
#define MOXABSTRACTPROCESSFACTORY_H

// Process-wide registry of process types: creators by type name, filed under interface names;
// created processes are named after their class and a per-type counter.

#include "moxAbstractFactory.h"
#include "moxAbstractProcess.h"
#include "moxSmartPointer.h"

#include <QStringList>

struct moxAbstractProcessFactoryPrivate;

class moxAbstractProcessFactory : public moxAbstractFactory
{
    Q_OBJECT

public:
    // Returns a new process that the caller owns.
    typedef moxAbstractProcess *(*creator)();

    static moxAbstractProcessFactory *instance();

    bool registerProcessType(const QString &type, creator function);
    bool registerProcessType(const QString &type, creator function, const QString &interface);

    moxSmartPointer<moxAbstractProcess> createSmartPointer(const QString &type);
    bool exists(const QString &type);
    unsigned int size(const QString &type);

    QStringList creators() const;
    QStringList implementations();
    QStringList implementations(const QString &interface);
    QStringList interfaces();

signals:
    void created(moxAbstractProcess *process, const QString &type);

public slots:
    moxAbstractProcess *create(const QString &type);

protected:
    moxAbstractProcessFactory();
    ~moxAbstractProcessFactory() override;

private:
    moxAbstractProcessFactoryPrivate *d;
    static moxAbstractProcessFactory *s_instance;
};

#endif
