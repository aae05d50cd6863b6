/*
 * Declares the widget that holds a chart's state and paints it. The fields are public, so
 * kelvaraChartView, which keeps a pointer to this class, can read and write them directly.
 * Painting enters through paintEvent, and the drawing helpers are handed a painter instead of
 * storing one. The static angle and text helpers work from their arguments, without an instance.
 */
#ifndef KELVARACHARTVIEW_P_H
#define KELVARACHARTVIEW_P_H

#include "kelvaraChartPiece.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QStringList>
#include <QVector>
#include <QWidget>

class QPainter;

// Without Q_OBJECT this class cannot declare signals or slots of its own; the chart's slots are on
// kelvaraChartView.
class kelvaraChartViewPrivate : public QWidget
{
public:
    kelvaraChartViewPrivate();

    QString title;
    QStringList names;
    QStringList colours;
    QVector<double> data;
    QColor background = Qt::white;
    QColor foreground = Qt::black;
    double chartX = 0, chartY = 0, chartWidth = 0, chartHeight = 0;
    double depth = 0;
    double legendX = 0, legendY = 0;
    double titleX = 0, titleY = 0, titleWidth = 0, titleHeight = 0;
    double startAngle = 0;
    bool shadows = true;
    double titleSize = 24;
    double legendSize = 12;
    QVector<kelvaraChartPiece> pieces;
    // The number matches kelvaraChartView::Type, where 1 is Pie, so renumbering that enum would
    // change the meaning of this default.
    int type = 1;
    int legendType = 0;
    QFont font;

    void computeCoords(QPainter* painter);
    void drawTitle(QPainter* painter);
    void drawChart(QPainter* painter);
    double drawLegend(QPainter* painter);

    QPointF getPoint(double angle, double w = 0, double h = 0) const;

    static double moduloAngle(double angle, double m);
    static int getQuater(double angle);
    // The cut faces of a 3D pie that show: the start face when the start lies in the right half,
    // the end face when the end lies in the left half.
    static bool showsStartFace(double startAngle);
    static bool showsEndFace(double endAngle);

    static QString valueText(double value);
    static QString listLine1(const kelvaraChartPiece& piece);
    static QString listLine2(const kelvaraChartPiece& piece);
    static QString labelText(const kelvaraChartPiece& piece);
    static QString barLabel(const kelvaraChartPiece& piece);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawPie(QPainter* painter);
    void drawPie3D(QPainter* painter);
    void drawBars(QPainter* painter);
    QFont titleFont(const QFont& base) const;
    QFont legendFont(const QFont& base) const;
};

#endif
