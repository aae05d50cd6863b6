#ifndef MOXABSTRACTVIEWANIMATOR_H
#define MOXABSTRACTVIEWANIMATOR_H

// Plug-in of a view that drives it over time; a view holds it by identifier and enables it by name.

#include "moxAbstractObject.h"

#include <QStringList>

class moxAbstractData;
class moxAbstractView;
class moxAbstractViewAnimatorPrivate;

class moxAbstractViewAnimator : public moxAbstractObject
{
    Q_OBJECT

public:
    moxAbstractViewAnimator();
    moxAbstractViewAnimator(const moxAbstractViewAnimator &other);
    ~moxAbstractViewAnimator() override;

    QString description() const override = 0;

    // The view types this animator serves, as registered with the view factory.
    virtual QStringList handled() const = 0;

    virtual void setData(moxAbstractData *data);
    virtual void setView(moxAbstractView *view);

    bool enabled() const;
    void enable();
    void disable();
    moxAbstractData *data() const;
    moxAbstractView *view() const;

public slots:
    virtual void start();
    virtual void stop();

private:
    MOX_DECLARE_PRIVATE(moxAbstractViewAnimator)
};

#endif
