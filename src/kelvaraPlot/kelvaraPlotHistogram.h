#ifndef KELVARAPLOTHISTOGRAM_H
#define KELVARAPLOTHISTOGRAM_H

// A histogram of interval samples shown by a kelvaraPlotView, with the x and y extents its owner declares.
// The owner keeps it; a plot view only shows its Qwt item.

#include <QColor>
#include <QObject>
#include <QString>
#include <QVector>
#include <qwt_samples.h>

class QwtInterval;
class QwtPlotHistogram;
class kelvaraPlotHistogramPrivate;

class kelvaraPlotHistogram : public QObject
{
    Q_OBJECT

public:
    explicit kelvaraPlotHistogram(const QString& title = QString());
    ~kelvaraPlotHistogram() override;

    void setColor(const QColor& colour);
    void setPen(const QColor& colour);

    void setInterval(const double& xmin, const double& xmax, const double& ymin, const double& ymax);
    const QwtInterval& intervalAxisX() const;
    const QwtInterval& intervalAxisY() const;

    void setData(const QVector<QwtIntervalSample>& samples);
    int dataSize() const;

    // The Qwt item itself, for the plot view that shows it.
    QwtPlotHistogram* item() const;

public slots:
    void detach();

private:
    Q_DISABLE_COPY(kelvaraPlotHistogram)
    kelvaraPlotHistogramPrivate* d;
};

#endif
