/*
 * Shows a switch drawn in QML and links it to C++. The QML root holds the on state and does the
 * toggling; the pixmaps and labels are kept here and reach QML through the context property
 * "wrapper".
 */
#include "moxSwitch.h"
#include "moxSwitch_p.h"

#include <QQmlContext>
#include <QQuickItem>

moxSwitch::moxSwitch(QWidget *parent) : QQuickWidget(parent), d(new moxSwitchPrivate)
{
    d->owner = this;
    d->context = rootContext();
    // Must be set before setSource(), so that the QML bindings find "wrapper" when they are first
    // evaluated.
    d->context->setContextProperty("wrapper", d->owner);
    setResizeMode(QQuickWidget::SizeViewToRootObject);
    // Without the attribute a transparent clear colour does not let the widgets beneath show through
    // the rounded ends of the groove.
    setAttribute(Qt::WA_AlwaysStackOnTop);
    setClearColor(Qt::transparent);
    setSource(QUrl("qrc:/moxGui/moxSwitch.qml"));
    setStyleSheet("background: transparent;");
    d->root = rootObject();
    // The root is null when the QML fails to load; isOn() then returns false and toggle() does
    // nothing.
    if (!d->root)
        return;
    QMetaObject::invokeMethod(d->root, "init");
    // The root's signal is declared in QML, so it can be connected by name only.
    connect(d->root, SIGNAL(toggled(bool)), this, SIGNAL(toggled(bool)));
}

moxSwitch::~moxSwitch()
{
    delete d;
}

bool moxSwitch::isOn() const
{
    return d->root && d->root->property("on").toBool();
}

QString moxSwitch::foreground() const
{
    return d->foreground;
}

QString moxSwitch::background() const
{
    return d->background;
}

QString moxSwitch::leftLabel() const
{
    return d->leftLabel;
}

QString moxSwitch::rightLabel() const
{
    return d->rightLabel;
}

void moxSwitch::toggle()
{
    if (d->root)
        QMetaObject::invokeMethod(d->root, "toggle");
}

void moxSwitch::setForeground(const QString &pixmap)
{
    d->foreground = pixmap;
    republish();
}

void moxSwitch::setBackground(const QString &pixmap)
{
    d->background = pixmap;
    republish();
}

void moxSwitch::setLeftLabel(const QString &label)
{
    d->leftLabel = label;
    republish();
}

void moxSwitch::setRightLabel(const QString &label)
{
    d->rightLabel = label;
    republish();
}

void moxSwitch::republish()
{
    // Setting the same object again makes QML re-evaluate the bindings that read from "wrapper".
    d->context->setContextProperty("wrapper", d->owner);
}
