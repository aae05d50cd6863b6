/*
 * Keeps the drawer's parts and its open width; the inspector pointer is guarded because updateView
 * deletes and replaces inspectors.
 */
#ifndef KELVARAVIEWSETTINGS_P_H
#define KELVARAVIEWSETTINGS_P_H

#include <QPointer>

class kelvaraAbstractViewInspectorSettings;
class kelvaraStack;
class kelvaraViewSidePane;

class kelvaraViewSettingsPrivate
{
public:
    kelvaraStack *stack = nullptr;
    QPointer<kelvaraAbstractViewInspectorSettings> inspector;
    kelvaraViewSidePane *sidePane = nullptr;
    double inspectorWidth = 0.0;
};

#endif
