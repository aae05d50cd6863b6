/*
 * Gives views their base behaviour: most operations only log that a derived class did not provide
 * them, and the window shortcuts act on whatever widget() returns. The rest manages three maps of
 * plug-ins, the animators, navigators and interactors, keyed by identifier and held by smart
 * pointers. A plug-in is first added, then enabled by its identifier, and from then on enabled
 * animators and interactors receive the data passed to setData().
 */
#include "moxAbstractView.h"
#include "moxAbstractView_p.h"

#include "moxAbstractData.h"

#include <moxLog/moxLog>

#include <QWidget>

namespace {

// Lists the plug-ins in key order, as QMap iterates. The raw pointers carry no reference, so they
// are good only while something else, such as the map, holds the plug-ins.
template <typename T> QList<T *> plainPointers(const QMap<QString, moxSmartPointer<T>> &map)
{
    QList<T *> result;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        result << it.value().data();
    return result;
}

// Uses constFind() because operator[] on a non-const map would insert an empty entry for an
// unknown type.
template <typename T> T *lookup(const QMap<QString, moxSmartPointer<T>> &map, const QString &type)
{
    const auto it = map.constFind(type);
    return it == map.cend() ? nullptr : it.value().data();
}

} // namespace

// Construction and identity

moxAbstractView::moxAbstractView(moxAbstractView *parent)
    : moxAbstractObject(*new moxAbstractViewPrivate, parent)
{
}

moxAbstractView::moxAbstractView(const moxAbstractView &other)
    : moxAbstractObject(*new moxAbstractViewPrivate(*other.d_func()), other)
{
}

moxAbstractView::moxAbstractView(moxAbstractViewPrivate &d, moxAbstractView *parent)
    : moxAbstractObject(d, parent)
{
}

moxAbstractView::moxAbstractView(moxAbstractViewPrivate &d, const moxAbstractView &other)
    : moxAbstractObject(d, other)
{
}

moxAbstractView::~moxAbstractView() {}

// Creates a plain moxAbstractView, so derived views need their own override to be cloned as what
// they are.
moxAbstractObject *moxAbstractView::clone()
{
    return new moxAbstractView(*this);
}

void moxAbstractView::copy(const moxAbstractObject &other)
{
    // Runs before the type check, so the base part is copied even when the plug-in maps are not.
    moxAbstractObject::copy(other);
    // A self-copy stops here, before the maps are reassigned and detach() is called.
    if (&other == this)
        return;
    const moxAbstractView *view = qobject_cast<const moxAbstractView *>(&other);
    // Other must be a view and report the same identifier; with either missing, this view keeps
    // its own plug-ins.
    if (!view || other.identifier() != identifier()) {
        moxWarn() << "Other is not of same type than this, slicing is occuring.";
        return;
    }
    Q_D(moxAbstractView);
    d->animators = view->d_func()->animators;
    d->navigators = view->d_func()->navigators;
    d->interactors = view->d_func()->interactors;
    // Called once all three maps have been replaced by those of the other view.
    d->detach();
}

moxAbstractView &moxAbstractView::operator=(const moxAbstractView &other)
{
    copy(other);
    return *this;
}

// Defaults

QString moxAbstractView::content() const
{
    logDefaultImplementation("virtual QString moxAbstractView::content() const");
    return QString();
}

void moxAbstractView::link(moxAbstractView *)
{
    logDefaultImplementation("virtual void moxAbstractView::link(moxAbstractView*)");
}

void moxAbstractView::unlink(moxAbstractView *)
{
    logDefaultImplementation("virtual void moxAbstractView::unlink(moxAbstractView*)");
}

void moxAbstractView::select(moxAbstractData *)
{
    logDefaultImplementation("virtual void moxAbstractView::select(moxAbstractData*)");
}

void moxAbstractView::unselect(moxAbstractData *)
{
    logDefaultImplementation("virtual void moxAbstractView::unselect(moxAbstractData*)");
}

// Stores the flag for stereo() and does nothing else; a derived view that must change its
// rendering overrides this.
void moxAbstractView::setStereo(bool on)
{
    d_func()->stereo = on;
}

void moxAbstractView::setView(void *)
{
    logDefaultImplementation("virtual void moxAbstractView::setView(void*)");
}

// Passes the data on to enabled plug-ins, animators before interactors; navigators receive none.
// An override that still wants this forwarding has to call the base version, which also writes the
// log line.
void moxAbstractView::setData(moxAbstractData *data)
{
    logDefaultImplementation("virtual void moxAbstractView::setData(moxAbstractData*)");
    Q_D(moxAbstractView);
    // Copies of the maps: a plug-in may change the view while it takes the data.
    const auto animators = d->animators;
    for (const auto &animator : animators) {
        if (animator->enabled())
            animator->setData(data);
    }
    // Copied only after the animators have run, so interactors they added or removed are taken
    // into account.
    const auto interactors = d->interactors;
    for (const auto &interactor : interactors) {
        if (interactor->enabled())
            interactor->setData(data);
    }
}

// Unlike the overload without an index, this one does not forward to the plug-ins.
void moxAbstractView::setData(moxAbstractData *, int)
{
    logDefaultImplementation("virtual void moxAbstractView::setData(moxAbstractData*, int)");
}

void moxAbstractView::setBackgroundColor(int, int, int)
{
    logDefaultImplementation("virtual void moxAbstractView::setBackgroundColor(int, int, int)");
}

// The argument types choose between the two overloads: (1, 0, 0) calls the int version and (1.0,
// 0.0, 0.0) this one, while a mix such as (1, 0, 0.5) is ambiguous and does not compile.
void moxAbstractView::setBackgroundColor(double, double, double)
{
    logDefaultImplementation("virtual void moxAbstractView::setBackgroundColor(double, double, double)");
}

void *moxAbstractView::view()
{
    logDefaultImplementation("virtual void* moxAbstractView::view()");
    return nullptr;
}

void *moxAbstractView::data()
{
    logDefaultImplementation("virtual void* moxAbstractView::data()");
    return nullptr;
}

void *moxAbstractView::data(int)
{
    logDefaultImplementation("virtual void* moxAbstractView::data(int)");
    return nullptr;
}

bool moxAbstractView::stereo()
{
    return d_func()->stereo;
}

void moxAbstractView::clear()
{
    logDefaultImplementation("virtual void moxAbstractView::clear()");
}

void moxAbstractView::reset()
{
    logDefaultImplementation("virtual void moxAbstractView::reset()");
}

void moxAbstractView::update()
{
    logDefaultImplementation("virtual void moxAbstractView::update()");
}

// The null default turns show(), resize() and the other window shortcuts into no-ops, each leaving
// a log line from this call.
QWidget *moxAbstractView::widget()
{
    logDefaultImplementation("virtual QWidget* moxAbstractView::widget()");
    return nullptr;
}

// Only tells listeners; the widget is neither hidden nor closed here.
void moxAbstractView::close()
{
    emit closed();
}

// An empty hook like uninitialize(): overriding it is optional, so the default logs nothing.
void moxAbstractView::initialize() {}

void moxAbstractView::uninitialize() {}

void moxAbstractView::setHeadPosition(moxVector3D<double>)
{
    logDefaultImplementation("virtual void moxAbstractView::setHeadPosition(moxVector3D<double>)");
}

void moxAbstractView::setHeadOrientation(moxQuaternion<double>)
{
    logDefaultImplementation("virtual void moxAbstractView::setHeadOrientation(moxQuaternion<double>)");
}

void moxAbstractView::setUpperLeft(moxVector3D<double>)
{
    logDefaultImplementation("virtual void moxAbstractView::setUpperLeft(moxVector3D<double>)");
}

void moxAbstractView::setLowerLeft(moxVector3D<double>)
{
    logDefaultImplementation("virtual void moxAbstractView::setLowerLeft(moxVector3D<double>)");
}

void moxAbstractView::setLowerRight(moxVector3D<double>)
{
    logDefaultImplementation("virtual void moxAbstractView::setLowerRight(moxVector3D<double>)");
}

// Widget shortcuts

void moxAbstractView::showFullScreen()
{
    // The widget is fetched on each call, so a derived view may create it late or replace it.
    if (QWidget *w = widget())
        w->showFullScreen();
}

void moxAbstractView::showMinimized()
{
    if (QWidget *w = widget())
        w->showMinimized();
}

void moxAbstractView::showMaximized()
{
    if (QWidget *w = widget())
        w->showMaximized();
}

void moxAbstractView::showNormal()
{
    if (QWidget *w = widget())
        w->showNormal();
}

void moxAbstractView::show()
{
    if (QWidget *w = widget())
        w->show();
}

void moxAbstractView::resize(int width, int height)
{
    if (QWidget *w = widget())
        w->resize(width, height);
}

// Plug-ins

void moxAbstractView::addAnimator(moxAbstractViewAnimator *animator)
{
    if (!animator) {
        moxDebug() << "No animator given. Not add to" << identifier();
        return;
    }
    // The identifier is read once and becomes the key by which enableAnimator() and animator()
    // find the plug-in, which is why an empty one is refused.
    const QString key = animator->identifier();
    if (key.isEmpty()) {
        moxDebug() << "No identifier specified for animator. Not add to" << identifier();
        return;
    }
    // An animator already stored under this identifier is replaced, so a view holds one per
    // identifier.
    d_func()->animators[key] = animator;
}

void moxAbstractView::addNavigator(moxAbstractViewNavigator *navigator)
{
    if (!navigator) {
        moxDebug() << "No navigator given. Not add to" << identifier();
        return;
    }
    const QString key = navigator->identifier();
    if (key.isEmpty()) {
        moxDebug() << "No identifier specified for navigator. Not add to" << identifier();
        return;
    }
    // As with animators, the latest navigator given for an identifier takes the place of the
    // earlier one.
    d_func()->navigators[key] = navigator;
}

void moxAbstractView::addInteractor(moxAbstractViewInteractor *interactor)
{
    if (!interactor) {
        moxDebug() << "No interactor given. Not add to" << identifier();
        return;
    }
    const QString key = interactor->identifier();
    if (key.isEmpty()) {
        moxDebug() << "No identifier specified for interactor. Not add to" << identifier();
        return;
    }
    d_func()->interactors[key] = interactor;
}

void moxAbstractView::enableAnimator(const QString &animator)
{
    if (moxAbstractViewAnimator *plugin = lookup(d_func()->animators, animator)) {
        // The view is set before enable(), so the animator already knows its view when it starts.
        // Data given to setData() earlier is not handed over here; the animator gets the next data
        // set while it is enabled.
        plugin->setView(this);
        plugin->enable();
    } else {
        moxDebug() << identifier() << " has no such animator: " << animator;
    }
}

// An unknown name is ignored without a message, unlike in enableAnimator(). The plug-in stays in
// the map and can be enabled again.
void moxAbstractView::disableAnimator(const QString &animator)
{
    if (moxAbstractViewAnimator *plugin = lookup(d_func()->animators, animator))
        plugin->disable();
}

void moxAbstractView::enableNavigator(const QString &navigator)
{
    // Navigators are enabled without a setView() call, unlike the two other kinds of plug-in.
    if (moxAbstractViewNavigator *plugin = lookup(d_func()->navigators, navigator))
        plugin->enable();
    else
        moxDebug() << identifier() << " has no such navigator: " << navigator;
}

void moxAbstractView::disableNavigator(const QString &navigator)
{
    if (moxAbstractViewNavigator *plugin = lookup(d_func()->navigators, navigator))
        plugin->disable();
}

void moxAbstractView::enableInteractor(const QString &interactor)
{
    if (moxAbstractViewInteractor *plugin = lookup(d_func()->interactors, interactor)) {
        // Same order as for animators: the view first, then enable().
        plugin->setView(this);
        plugin->enable();
    } else {
        moxDebug() << identifier() << " has no such interactor: " << interactor;
    }
}

void moxAbstractView::disableInteractor(const QString &interactor)
{
    if (moxAbstractViewInteractor *plugin = lookup(d_func()->interactors, interactor))
        plugin->disable();
}

// The argument is the identifier under which the animator was added; the result is null if there
// is none, and the view keeps its own reference.
moxAbstractViewAnimator *moxAbstractView::animator(const QString &type)
{
    return lookup(d_func()->animators, type);
}

moxAbstractViewNavigator *moxAbstractView::navigator(const QString &type)
{
    return lookup(d_func()->navigators, type);
}

moxAbstractViewInteractor *moxAbstractView::interactor(const QString &type)
{
    return lookup(d_func()->interactors, type);
}

// Includes disabled animators; test enabled() on each to tell them apart.
QList<moxAbstractViewAnimator *> moxAbstractView::animators() const
{
    return plainPointers(d_func()->animators);
}

QList<moxAbstractViewNavigator *> moxAbstractView::navigators() const
{
    return plainPointers(d_func()->navigators);
}

QList<moxAbstractViewInteractor *> moxAbstractView::interactors() const
{
    return plainPointers(d_func()->interactors);
}

// Stream output

QDebug operator<<(QDebug debug, const moxAbstractView &view)
{
    // space() itself writes the one blank.
    debug.nospace() << view.identifier();
    return debug.space();
}

QDebug operator<<(QDebug debug, moxAbstractView *view)
{
    if (!view) {
        debug.nospace() << "moxAbstractView(0x0)";
        return debug.space();
    }
    // The explicit call on the dereferenced view selects the reference overload, so both forms
    // print the same text.
    return operator<<(debug, *view);
}
