/*
 * Each run fetches the current view, shows its widget, then passes on the geometry and data that
 * are connected. The node has no emitters: its effect is on the view alone. Every setting is
 * optional, and an unconnected one leads to no call, so the view is left as it was in that
 * respect.
 */
#include "moxComposerNodeView.h"
#include "moxComposerNodeView_p.h"

#include <moxCore/moxAbstractView>
#include <moxLog/moxLog>

#include <QWidget>

moxComposerNodeView::moxComposerNodeView() : d(new moxComposerNodeViewPrivate)
{
    // Ports are numbered in the order of these calls, from type at 0 to data at 7, and
    // inputLabelHint repeats that numbering. A port inserted here shifts the labels of those after
    // it.
    appendReceiver(&d->type);
    appendReceiver(&d->fullscreen);
    appendReceiver(&d->headPosition);
    appendReceiver(&d->headOrientation);
    appendReceiver(&d->screenUpperLeft);
    appendReceiver(&d->screenLowerLeft);
    appendReceiver(&d->screenLowerRight);
    appendReceiver(&d->data);
}

moxComposerNodeView::~moxComposerNodeView()
{
    delete d;
}

QString moxComposerNodeView::type()
{
    return QStringLiteral("view");
}

QString moxComposerNodeView::titleHint()
{
    return QStringLiteral("View");
}

QString moxComposerNodeView::inputLabelHint(int port)
{
    switch (port) {
    case 0:
        return QStringLiteral("type");
    case 1:
        return QStringLiteral("fullscreen");
    case 2:
        return QStringLiteral("head position");
    case 3:
        return QStringLiteral("head orientation");
    case 4:
        return QStringLiteral("screen upper left");
    case 5:
        return QStringLiteral("screen lower left");
    case 6:
        return QStringLiteral("screen lower right");
    case 7:
        return QStringLiteral("data");
    default:
        return moxComposerNodeLeafView::inputLabelHint(port);
    }
}

bool moxComposerNodeView::isAbstractView() const
{
    return true;
}

QString moxComposerNodeView::abstractViewType() const
{
    return QStringLiteral("moxAbstractView");
}

void moxComposerNodeView::run()
{
    // Taken on every run (see moxComposerNodeData::run).
    d->view = view();
    // Without a view nothing is shown or set, whatever is connected.
    if (!d->view) {
        moxWarn() << "no view, abort " << currentImplementation();
        return;
    }
    moxAbstractView *v = d->view;
    // The windowed form is the default, used when nothing is connected or the source gives no
    // value.
    bool fullscreen = false;
    if (!d->fullscreen.isEmpty()) {
        if (bool *value = d->fullscreen.data())
            fullscreen = *value;
    }
    // A view may have no widget; it still receives the geometry and data below.
    if (QWidget *widget = v->widget()) {
        if (fullscreen) {
            widget->showFullScreen();
        } else {
            widget->resize(1024, 1024);
            widget->show();
        }
    }
    // Each corner and head value is tested by itself, so a partly connected set is passed on in
    // part.
    if (!d->headPosition.isEmpty()) {
        if (moxVector3DReal *value = d->headPosition.data())
            v->setHeadPosition(*value);
    }
    if (!d->headOrientation.isEmpty()) {
        if (moxQuaternionReal *value = d->headOrientation.data())
            v->setHeadOrientation(*value);
    }
    if (!d->screenUpperLeft.isEmpty()) {
        if (moxVector3DReal *value = d->screenUpperLeft.data())
            v->setUpperLeft(*value);
    }
    if (!d->screenLowerLeft.isEmpty()) {
        if (moxVector3DReal *value = d->screenLowerLeft.data())
            v->setLowerLeft(*value);
    }
    if (!d->screenLowerRight.isEmpty()) {
        if (moxVector3DReal *value = d->screenLowerRight.data())
            v->setLowerRight(*value);
    }
    if (!d->data.isEmpty()) {
        // This port can have several sources, so setData is called once for each object, in list
        // order.
        const QVector<moxAbstractData *> all = d->data.allData();
        for (moxAbstractData *data : all)
            v->setData(data);
    }
}
