#ifndef MOXSETTINGSEDITORTREE_P_H
#define MOXSETTINGSEDITORTREE_P_H

#include <QIcon>
#include <QPointer>
#include <QSettings>
#include <QTimer>

class moxSettingsEditorTreePrivate
{
public:
    // A child object of the tree; guarded, since it can be deleted with the tree's other children.
    QPointer<QSettings> settings;
    QTimer refreshTimer;
    bool autoRefresh = false;
    QIcon groupIcon;
    QIcon keyIcon;
};

#endif
