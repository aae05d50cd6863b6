/*
 * Plain state for one switch: the three pointers start out null and both picture paths have
 * defaults, while the labels begin as null strings.
 */
#ifndef MOXSWITCH_P_H
#define MOXSWITCH_P_H

#include <QString>

class QQmlContext;
class QQuickItem;
class moxSwitch;

class moxSwitchPrivate
{
public:
    QQuickItem *root = nullptr;
    QQmlContext *context = nullptr;
    QString foreground = QStringLiteral("pixmaps/moxSwitch-knob.png");
    QString background = QStringLiteral("pixmaps/moxSwitch-groove.png");
    QString leftLabel;
    QString rightLabel;
    moxSwitch *owner = nullptr;
};

#endif
