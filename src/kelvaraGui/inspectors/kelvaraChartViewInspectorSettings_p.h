#ifndef KELVARACHARTVIEWINSPECTORSETTINGS_P_H
#define KELVARACHARTVIEWINSPECTORSETTINGS_P_H

#include <QList>
#include <QPointer>

class kelvaraChartView;
class kelvaraGroupBox;
class kelvaraLineEdit;
class kelvaraMultipleViews;
class kelvaraSpinBox;
class moxColorButton;

class kelvaraChartViewInspectorSettingsPrivate
{
public:
    kelvaraLineEdit *mainTitle = nullptr;
    kelvaraSpinBox *titleSize = nullptr;
    kelvaraSpinBox *chartNameSize = nullptr;
    kelvaraSpinBox *legendSize = nullptr;
    moxColorButton *background = nullptr;
    moxColorButton *foreground = nullptr;
    moxColorButton *border = nullptr;
    kelvaraSpinBox *columns = nullptr;

    // "Title", "Sizes", "Charts name", "Colors", "Views".
    QList<kelvaraGroupBox *> sections;
    kelvaraGroupBox *sizes = nullptr;
    kelvaraGroupBox *chartsName = nullptr;
    kelvaraGroupBox *views = nullptr;

    // Null for a single chart. Guarded, as are the charts: a panel's charts are deleted by the view
    // factory when the panel is cleared, and an edit before the next update() must not reach them.
    QPointer<kelvaraMultipleViews> panel;
    bool boundToPanel = false;
    // The panel's charts in its order as of the last update(), or the single chart.
    QList<QPointer<kelvaraChartView>> charts;
    bool ready = false;
};

#endif
