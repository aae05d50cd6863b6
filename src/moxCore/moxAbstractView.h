/*
 * Declares the view interface that the view factory and the plug-ins work against. The usual path
 * starts in moxAbstractViewFactory::create(), which builds a view, passes it new animators,
 * navigators and interactors through the add methods, then names and records it. From then on a
 * plug-in is reached by its identifier. The plug-ins and the stereo flag live in
 * moxAbstractViewPrivate, where smart pointers in three maps retain them.
 */
#ifndef MOXABSTRACTVIEW_H
#define MOXABSTRACTVIEW_H

// Base of every view: shows data in a widget, and holds animators, navigators and interactors
// by identifier, enabled and disabled by name.

#include "moxAbstractObject.h"

#include <moxMath/moxQuaternion>
#include <moxMath/moxVector3D>

#include <QDebug>
#include <QList>

class QWidget;
class moxAbstractData;
class moxAbstractViewAnimator;
class moxAbstractViewInteractor;
class moxAbstractViewNavigator;
class moxAbstractViewPrivate;

class moxAbstractView : public moxAbstractObject
{
    Q_OBJECT

public:
    moxAbstractView(moxAbstractView *parent = nullptr);
    // Copying a moxAbstractViewPrivate shares the plug-in objects instead of cloning them, so two
    // views whose privates were copied act on the same animators, navigators and interactors.
    moxAbstractView(const moxAbstractView &other);
    ~moxAbstractView() override;

    moxAbstractObject *clone() override;
    void copy(const moxAbstractObject &other) override;
    moxAbstractView &operator=(const moxAbstractView &other);

    virtual QString content() const;

    virtual void setHeadPosition(moxVector3D<double> position);
    virtual void setHeadOrientation(moxQuaternion<double> orientation);
    virtual void setUpperLeft(moxVector3D<double> position);
    virtual void setLowerLeft(moxVector3D<double> position);
    virtual void setLowerRight(moxVector3D<double> position);

signals:
    void closed();
    void focused();

public slots:
    virtual void link(moxAbstractView *other);
    virtual void unlink(moxAbstractView *other);
    virtual void select(moxAbstractData *data);
    virtual void unselect(moxAbstractData *data);
    virtual void setStereo(bool on);
    virtual void setData(moxAbstractData *data);
    virtual void setData(moxAbstractData *data, int inputId);
    virtual void setBackgroundColor(int red, int green, int blue);
    // The argument types pick the overload: (1, 1, 1) calls the int version and (1.0, 1.0, 1.0)
    // this one. A mix such as (1, 0.5, 0.5) is ambiguous and does not compile.
    virtual void setBackgroundColor(double red, double green, double blue);
    virtual void setView(void *view);
    // The void pointer carries no type, so a caller must cast it back to exactly the type the
    // subclass returned.
    virtual void *view();
    virtual void *data();
    virtual void *data(int channel);
    virtual bool stereo();
    virtual void clear();
    virtual void reset();
    virtual void update();
    virtual QWidget *widget();
    virtual void close();

    // Shortcuts to the widget; they do nothing while widget() is null.
    void showFullScreen();
    void showMinimized();
    void showMaximized();
    void showNormal();
    void show();
    void resize(int width, int height);

    // Plug-ins are kept under their identifier; one with an empty identifier is not kept.
    void addAnimator(moxAbstractViewAnimator *animator);
    void addNavigator(moxAbstractViewNavigator *navigator);
    // The factory calls the three add methods once for each registered plug-in that serves the
    // view's type, and drops its own hold right afterwards.
    void addInteractor(moxAbstractViewInteractor *interactor);

    void enableAnimator(const QString &animator);
    void disableAnimator(const QString &animator);
    void enableNavigator(const QString &navigator);
    void disableNavigator(const QString &navigator);
    void enableInteractor(const QString &interactor);
    void disableInteractor(const QString &interactor);

    moxAbstractViewAnimator *animator(const QString &type);
    moxAbstractViewNavigator *navigator(const QString &type);
    moxAbstractViewInteractor *interactor(const QString &type);

    // The lists hold plain pointers, which do not keep a plug-in alive once its last holder
    // releases it.
    QList<moxAbstractViewAnimator *> animators() const;
    QList<moxAbstractViewNavigator *> navigators() const;
    QList<moxAbstractViewInteractor *> interactors() const;

    // The factory's create() does not call this itself.
    virtual void initialize();
    virtual void uninitialize();

protected:
    moxAbstractView(moxAbstractViewPrivate &d, moxAbstractView *parent);
    moxAbstractView(moxAbstractViewPrivate &d, const moxAbstractView &other);

private:
    MOX_DECLARE_PRIVATE(moxAbstractView)
};

// Writes the view's identifier and one blank.
QDebug operator<<(QDebug debug, const moxAbstractView &view);
// Without this overload a view pointer would go to Qt's own output for QObject pointers.
QDebug operator<<(QDebug debug, moxAbstractView *view);

#endif
