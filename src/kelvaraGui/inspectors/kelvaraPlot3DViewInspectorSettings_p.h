/*
 * Holds the 3D inspector's fields, its sections and the view they show, shared by the loading and
 * the writing back.
 */
#ifndef KELVARAPLOT3DVIEWINSPECTORSETTINGS_P_H
#define KELVARAPLOT3DVIEWINSPECTORSETTINGS_P_H

#include <QList>
#include <QPointer>

class kelvaraCheckBoxGroup;
class kelvaraComboBox;
class kelvaraGroupBox;
class kelvaraLineEdit;
class kelvaraPlot3DView;
class kelvaraSpinBox;
class moxColorButton;

class kelvaraPlot3DViewInspectorSettingsPrivate
{
public:
    kelvaraLineEdit *mainTitle = nullptr;
    kelvaraLineEdit *axisTitleX = nullptr;
    kelvaraLineEdit *axisTitleY = nullptr;
    kelvaraLineEdit *axisTitleZ = nullptr;
    kelvaraLineEdit *legendTitle = nullptr;
    kelvaraSpinBox *titleSize = nullptr;
    kelvaraSpinBox *axesTitleSize = nullptr;
    kelvaraSpinBox *legendSize = nullptr;
    // For both state fields a checked id of 0 means off.
    kelvaraCheckBoxGroup *boxState = nullptr;
    kelvaraCheckBoxGroup *legendState = nullptr;
    moxColorButton *background = nullptr;
    moxColorButton *foreground = nullptr;
    // In no section and never shown: it carries the view's orientation through updateView().
    kelvaraComboBox *legendOrientation = nullptr;

    // "Titles", "Sizes", "Box", "Legend", "Colors".
    QList<kelvaraGroupBox *> sections;

    // Turns null by itself when the view is deleted, so test it before use.
    QPointer<kelvaraPlot3DView> view;
    // Set once update() has filled the fields; while it is false updateView() ignores their
    // signals.
    bool ready = false;
};

#endif
