#ifndef MOXABSTRACTVIEWNAVIGATOR_H
#define MOXABSTRACTVIEWNAVIGATOR_H

// Plug-in of a view that takes part in its drawing (before, during and after) and may produce data;
// a view holds it by identifier and enables it by name.

#include "moxAbstractObject.h"

#include <QStringList>

class moxAbstractData;
class moxAbstractView;
class moxAbstractViewNavigatorPrivate;

class moxAbstractViewNavigator : public moxAbstractObject
{
    Q_OBJECT

public:
    moxAbstractViewNavigator();
    moxAbstractViewNavigator(const moxAbstractViewNavigator &other);
    ~moxAbstractViewNavigator() override;

    QString description() const override = 0;

    // The view types this navigator serves, as registered with the view factory.
    virtual QStringList handled() const = 0;

    virtual void enable();
    virtual void disable();
    virtual void setData(moxAbstractData *data);
    virtual void setView(moxAbstractView *view);
    virtual moxAbstractData *data() const;
    virtual moxAbstractView *view() const;
    virtual moxAbstractData *output();
    virtual moxAbstractData *output(int channel);
    virtual moxAbstractData *output(int channel, int frame);
    virtual void predraw();
    virtual void draw();
    virtual void postdraw();

    bool enabled() const;

signals:
    void updated();

private:
    MOX_DECLARE_PRIVATE(moxAbstractViewNavigator)
};

#endif
