#ifndef KELVARAPLOTVIEW_P_H
#define KELVARAPLOTVIEW_P_H

#include <QColor>
#include <QList>
#include <QPointer>
#include <qwt_plot.h>
#include <qwt_plot_grid.h>

class QwtLegend;
class QwtPlotZoomer;
class kelvaraPlotCurve;

class kelvaraPlotViewPrivate : public QwtPlot
{
public:
    explicit kelvaraPlotViewPrivate(QWidget* parent) : QwtPlot(parent) {}
    ~kelvaraPlotViewPrivate() override
    {
        // The plot deletes none of its items (auto-delete is off): the grid is the view's own.
        delete grid;
    }

    QwtPlotZoomer* zoomer = nullptr;
    QwtLegend* legendBox = nullptr;
    // Where the legend was inserted (the plot layout's header cannot be used with Qt's deprecation cut-off).
    QwtPlot::LegendPosition legendWhere = QwtPlot::RightLegend;
    int legendFontSize = 10;
    QwtPlotGrid* grid = nullptr;
    int curveAreaAlpha = 0;
    QColor background = Qt::white;
    QColor foreground = Qt::black;
    // Curves deleted by their owner drop out of the list instead of dangling.
    QList<QPointer<kelvaraPlotCurve>> curves;
    // Parent of a plot created without one; deleted with the view.
    QWidget* hiddenParent = nullptr;
};

#endif
