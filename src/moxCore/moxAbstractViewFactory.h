/*
 * Declares the single point where view types and their plug-ins are registered and views are
 * created, found and removed. Types must be registered before create() can build them, and a
 * plug-in reaches only views created after its own registration. The kept views are held by plain
 * pointer: a holder elsewhere decides how long a retained view lives, and the registry follows
 * through forget().
 */
#ifndef MOXABSTRACTVIEWFACTORY_H
#define MOXABSTRACTVIEWFACTORY_H

// Process-wide registry of view types and of animator, navigator and interactor types;
// keeps the views it creates by name.

#include "moxAbstractFactory.h"
#include "moxAbstractView.h"
#include "moxAbstractViewAnimator.h"
#include "moxAbstractViewInteractor.h"
#include "moxAbstractViewNavigator.h"
#include "moxSmartPointer.h"

#include <QList>
#include <QPair>
#include <QStringList>

// Only declared here, because its definition uses the typedefs of the class below and so has to
// include this header.
struct moxAbstractViewFactoryPrivate;

class moxAbstractViewFactory : public moxAbstractFactory
{
    Q_OBJECT

public:
    // Each creator returns a new object that the caller owns.
    typedef moxAbstractView *(*moxAbstractViewCreator)();
    // These are plain function pointers, so a static function or a lambda without captures fits,
    // but a lambda with captures does not.
    typedef moxAbstractViewAnimator *(*moxAbstractViewAnimatorCreator)();
    typedef moxAbstractViewNavigator *(*moxAbstractViewNavigatorCreator)();
    typedef moxAbstractViewInteractor *(*moxAbstractViewInteractorCreator)();
    // A plug-in type name and the view types it serves ("any" for every type).
    typedef QPair<QString, QStringList> moxAbstractViewTypeHandler;

    static moxAbstractViewFactory *instance();

    bool registerViewType(const QString &type, moxAbstractViewCreator creator);
    bool registerViewType(const QString &type, moxAbstractViewCreator creator, const QString &interface);
    bool registerViewAnimatorType(const QString &type, const QStringList &handled,
                                  moxAbstractViewAnimatorCreator creator);
    bool registerViewNavigatorType(const QString &type, const QStringList &handled,
                                   moxAbstractViewNavigatorCreator creator);
    bool registerViewInteractorType(const QString &type, const QStringList &handled,
                                    moxAbstractViewInteractorCreator creator);

    // Keep the result: letting go of the last smart pointer deletes the view.
    moxSmartPointer<moxAbstractView> createSmartPointer(const QString &type);
    moxSmartPointer<moxAbstractViewAnimator> animatorSmartPointer(const QString &type);
    moxSmartPointer<moxAbstractViewNavigator> navigatorSmartPointer(const QString &type);
    moxSmartPointer<moxAbstractViewInteractor> interactorSmartPointer(const QString &type);

    QStringList implementations();
    QStringList implementations(const QString &interface);
    QStringList interfaces();

    // Counts the views now kept for the type, not those ever created.
    unsigned int size(const QString &type) const;

    // Kept views, in ascending name order.
    QStringList viewNames() const;
    QList<moxAbstractView *> views();
    // Null when no kept view has that name.
    moxAbstractView *view(const QString &name);

    QStringList creators() const;
    QList<moxAbstractViewTypeHandler> animators() const;
    QList<moxAbstractViewTypeHandler> navigators() const;
    QList<moxAbstractViewTypeHandler> interactors() const;

    // Deletes the view at once if nobody retains it; otherwise only the registry lets go of it.
    void remove(const QString &name);

signals:
    void created(moxAbstractView *view, QString type);

public slots:
    moxAbstractView *create(QString type, QString viewName = QString());
    moxAbstractViewAnimator *animator(QString type);
    moxAbstractViewNavigator *navigator(QString type);
    moxAbstractViewInteractor *interactor(QString type);
    void clear();

protected:
    // Protected, so that outside code goes through instance().
    moxAbstractViewFactory();
    ~moxAbstractViewFactory() override;

private:
    // Takes a QObject because that is what destroyed() passes.
    void forget(QObject *view);

    moxAbstractViewFactoryPrivate *d;
    static moxAbstractViewFactory *s_instance;
};

#endif
