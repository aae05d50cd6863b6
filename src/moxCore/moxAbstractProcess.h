/*
 * Declares the common interface through which callers drive a computation without knowing its
 * class. Data goes in through overloaded setters that may also address a channel and a frame, and
 * comes out through output() or data() with the same addressing. A derived class implements
 * update() and the overloads it needs; overriding one overload hides the others of that name for
 * calls made through the derived type, unless it adds a using declaration.
 */
#ifndef MOXABSTRACTPROCESS_H
#define MOXABSTRACTPROCESS_H

// Base of every computation created by type name: callers use the setters, then update()
// (0 on success) or run(), then the getters.

#include "moxAbstractObject.h"

#include <QDebug>
#include <QStringList>

class moxAbstractData;
class moxAbstractProcessPrivate;

class moxAbstractProcess : public moxAbstractObject
{
    Q_OBJECT

public:
    moxAbstractProcess(moxAbstractProcess *parent = nullptr);
    moxAbstractProcess(const moxAbstractProcess &other);
    ~moxAbstractProcess() override;

    moxAbstractObject *clone() override;
    void copy(const moxAbstractObject &other) override;
    moxAbstractProcess &operator=(const moxAbstractProcess &other);

signals:
    // The base class emits success(), failure() and canceled() only; the other signals are left to
    // derived classes.
    void started(const QString &message);
    void elapsed(const QString &duration);
    // Overloaded with the int version, so a connect() by member pointer must select one, for
    // example with qOverload<int>.
    void progressed(const QString &message);
    void progressed(int step);
    void success();
    void failure();
    void finished();
    void canceled();

public slots:
    void cancel();
    // Not virtual: derived classes customise update(), and calling update() directly skips the
    // success() and failure() signals sent here.
    int run();

    virtual int update();
    virtual void onCanceled();

    virtual bool read(const QString &file);
    virtual bool read(const QStringList &files);
    virtual bool write(const QString &file);
    virtual bool write(const QStringList &files);

    virtual void setParameter(int data);
    virtual void setParameter(int data, int channel);
    virtual void setParameter(int data, int channel, int frame);
    // No length is passed with this pointer, so caller and implementation must agree on the number
    // of values.
    virtual void setParameter(int *data);
    virtual void setParameter(int *data, int channel);
    virtual void setParameter(int *data, int channel, int frame);
    virtual void setParameter(qlonglong data);
    virtual void setParameter(qlonglong data, int channel);
    virtual void setParameter(qlonglong data, int channel, int frame);
    virtual void setParameter(qlonglong *data);
    virtual void setParameter(qlonglong *data, int channel);
    virtual void setParameter(qlonglong *data, int channel, int frame);
    virtual void setParameter(double data);
    virtual void setParameter(double data, int channel);
    virtual void setParameter(double data, int channel, int frame);
    // Here the second argument is a length, not a channel: setParameter(p, 3) means three values
    // for a double pointer but channel 3 for an int pointer.
    virtual void setParameter(double *data, int count);
    virtual void setParameter(double *data, int count, int channel);
    virtual void setParameter(double *data, int count, int channel, int frame);
    virtual void setParameter(moxAbstractObject *data);
    virtual void setParameter(moxAbstractObject *data, int channel);
    virtual void setParameter(moxAbstractObject *data, int channel, int frame);

    virtual void setInput(moxAbstractData *data);
    virtual void setInput(moxAbstractData *data, int channel);
    virtual void setInput(moxAbstractData *data, int channel, int frame);

    virtual void setData(void *data);
    virtual void setData(void *data, int channel);
    virtual void setData(void *data, int channel, int frame);

    virtual moxAbstractData *output();
    virtual moxAbstractData *output(int channel);
    virtual moxAbstractData *output(int channel, int frame);

    virtual void *data();
    virtual void *data(int channel);
    virtual void *data(int channel, int frame);

    virtual int channelCount();

protected:
    // The private part must derive from moxAbstractProcessPrivate, because d_func() casts to that
    // type without a run-time check.
    moxAbstractProcess(moxAbstractProcessPrivate &d, QObject *parent);
    moxAbstractProcess(moxAbstractProcessPrivate &d, const moxAbstractProcess &other);

private:
    MOX_DECLARE_PRIVATE(moxAbstractProcess)
};

QDebug operator<<(QDebug debug, const moxAbstractProcess &process);
QDebug operator<<(QDebug debug, moxAbstractProcess *process);

#endif
