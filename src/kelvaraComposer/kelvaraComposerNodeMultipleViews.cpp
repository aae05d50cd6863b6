/*
 * Gathers the connected views into one multiple view. run does none of this itself: it emits a
 * signal whose slot, connected in the constructor, does the work, so that a call from another
 * thread is handed to the thread this object lives in. The slot gets the multiple view, sets the
 * title and adds the views it was given.
 */
#include "kelvaraComposerNodeMultipleViews.h"
#include "kelvaraComposerNodeMultipleViews_p.h"

#include "kelvaraComposerNodeSupport_p.h"

#include <QCoreApplication>
#include <kelvaraPlot/kelvaraMultipleViews.h>

namespace {
const kelvaraComposerNodeTable table("kelvaraMultipleViews", "Multiple views",
                                     {"Title", "Views", "Object view name"}, {},
                                     kelvaraComposerNodeTable::FrameworkLabel);
}

kelvaraComposerNodeMultipleViews::kelvaraComposerNodeMultipleViews()
    : QObject(), moxComposerNodeLeafView(), d(new kelvaraComposerNodeMultipleViewsPrivate)
{
    appendReceiver(&d->i0);
    appendReceiver(&d->i1);
    d->i1.setDataTransmission(moxComposerTransmitter::NoCopy);
    appendReceiver(&d->i2);
    // With Qt's default connection the slot runs at once when the signal comes from the object's
    // own thread, and is queued to that thread otherwise.
    connect(this, &kelvaraComposerNodeMultipleViews::runned, this, &kelvaraComposerNodeMultipleViews::onRun);
}

kelvaraComposerNodeMultipleViews::~kelvaraComposerNodeMultipleViews()
{
    delete d;
}

bool kelvaraComposerNodeMultipleViews::isAbstractView() const
{
    return true;
}

QString kelvaraComposerNodeMultipleViews::abstractViewType() const
{
    return QStringLiteral("kelvaraMultipleViews");
}

KELVARA_COMPOSER_NODE_TABLE(kelvaraComposerNodeMultipleViews, table)

void kelvaraComposerNodeMultipleViews::onRun()
{
    using namespace kelvaraComposerSupport;
    if (missing(d->i1)) {
        moxWarn().noquote() << "no views specified in MultipleViews node!";
        return;
    }
    QString name;
    kelvaraMultipleViews *view = findView<kelvaraMultipleViews>(this, d->view, d->i2, name);
    if (!view) {
        moxWarn().noquote() << "no implementation specified in MultipleViews node!";
        return;
    }
    // Without a title input the view keeps the title it has.
    if (const QString *t = value(d->i0))
        view->setTitle(*t);
    // The port can hold several views, so all its data is walked and null entries are skipped.
    for (moxAbstractView *shown : d->i1.allData()) {
        if (shown)
            view->addView(shown);
    }
}

void kelvaraComposerNodeMultipleViews::run()
{
    emit runned();
    // Handles the events pending in the calling thread; it does not wait for a slot queued to
    // another one.
    QCoreApplication::processEvents();
}
