/*
 * Gathers the widgets and state behind the plot view inspector: editors for titles, sizes, grid,
 * legend and colours, the sections grouping them, and the view being edited. The widget pointers
 * are plain and start null, and this class has no destructor, so dropping it deletes no widget.
 */
#ifndef KELVARAPLOTVIEWINSPECTORSETTINGS_P_H
#define KELVARAPLOTVIEWINSPECTORSETTINGS_P_H

#include <QList>
#include <QPointer>

class kelvaraCheckBoxGroup;
class kelvaraComboBox;
class kelvaraGroupBox;
class kelvaraLineEdit;
class kelvaraPlotView;
class kelvaraSpinBox;
class moxColorButton;

class kelvaraPlotViewInspectorSettingsPrivate
{
public:
    kelvaraLineEdit *mainTitle = nullptr;
    kelvaraLineEdit *axisTitleX = nullptr;
    kelvaraLineEdit *axisTitleY = nullptr;
    kelvaraSpinBox *titleSize = nullptr;
    kelvaraSpinBox *axesTitleSize = nullptr;
    kelvaraSpinBox *legendSize = nullptr;
    kelvaraCheckBoxGroup *gridState = nullptr;
    kelvaraCheckBoxGroup *legendState = nullptr;
    kelvaraComboBox *legendPosition = nullptr;
    kelvaraSpinBox *alphaCurveAreaColor = nullptr;
    moxColorButton *background = nullptr;
    moxColorButton *foreground = nullptr;

    // "Titles", "Sizes", "Grid", "Legend", "Curves name", "Curves color", "Colors".
    QList<kelvaraGroupBox *> sections;
    kelvaraGroupBox *curvesName = nullptr;
    kelvaraGroupBox *curvesColor = nullptr;

    // Guarded: a view deleted elsewhere leaves the inspector inert.
    QPointer<kelvaraPlotView> view;
    // Starts false, so a newly built object counts as not ready until its user sets this.
    bool ready = false;
};

#endif
