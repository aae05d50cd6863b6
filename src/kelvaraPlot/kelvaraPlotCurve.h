#ifndef KELVARAPLOTCURVE_H
#define KELVARAPLOTCURVE_H

// A curve of samples (x, y) shown by a kelvaraPlotView, with the x and y extents its owner declares.
// The owner keeps it; a plot view only shows its Qwt item.

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QVector>

class QwtInterval;
class QwtPlotCurve;
class kelvaraPlotCurvePrivate;

class kelvaraPlotCurve : public QObject
{
    Q_OBJECT

public:
    enum Style { Lines = 0, Dots = 1, Crosses = 2 };

    explicit kelvaraPlotCurve(const QString& title = QString());
    ~kelvaraPlotCurve() override;

    void setTitle(const QString& title);
    QString title() const;

    void setColor(const QColor& colour);
    QColor color() const;
    void setColorArea(const QColor& colour);

    void setStyle(Style s);
    void showLegend(bool on);
    void setAntialiased(bool on);

    void setInterval(const double& xmin, const double& xmax, const double& ymin, const double& ymax);
    const QwtInterval& intervalAxisX() const;
    const QwtInterval& intervalAxisY() const;

    void setData(const QVector<QPointF>& samples);
    int dataSize() const;
    double sampleX(const int& i) const;
    double sampleY(const int& i) const;

    // The Qwt item itself, for the plot view that shows it.
    QwtPlotCurve* item() const;

public slots:
    void detach();

private:
    Q_DISABLE_COPY(kelvaraPlotCurve)
    kelvaraPlotCurvePrivate* d;
};

#endif
