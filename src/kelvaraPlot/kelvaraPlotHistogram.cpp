/*
 * Wraps one Qwt histogram item and passes styling, samples and attachment on to it. The x and y
 * extents are stored beside the samples as declared and are not computed from them. Deleting the
 * wrapper deletes the item.
 */
#include "kelvaraPlotHistogram.h"
#include "kelvaraPlotHistogram_p.h"

#include <QPalette>
#include <QPen>
#include <qwt_column_symbol.h>

kelvaraPlotHistogram::kelvaraPlotHistogram(const QString& title)
    : QObject(nullptr), d(new kelvaraPlotHistogramPrivate(title))
{
    d->setStyle(QwtPlotHistogram::Columns);
    setColor(Qt::gray);
    setPen(Qt::black);
}

kelvaraPlotHistogram::~kelvaraPlotHistogram()
{
    delete d;
}

// Replaces the colour's alpha with 180 (180 / 255, about 71 % opaque) and resets the pen to black,
// so a different pen has to be set afterwards.
void kelvaraPlotHistogram::setColor(const QColor& colour)
{
    QColor translucent = colour;
    translucent.setAlpha(180);
    setPen(Qt::black);
    d->setBrush(QBrush(translucent, Qt::SolidPattern));

    QwtColumnSymbol* symbol = new QwtColumnSymbol(QwtColumnSymbol::Box);
    symbol->setFrameStyle(QwtColumnSymbol::Raised);
    symbol->setLineWidth(2);
    symbol->setPalette(QPalette(translucent));
    // The item takes ownership of the symbol and deletes the one set before.
    d->setSymbol(symbol);
}

void kelvaraPlotHistogram::setPen(const QColor& colour)
{
    d->setPen(QPen(colour));
}

void kelvaraPlotHistogram::setInterval(const double& xmin, const double& xmax, const double& ymin, const double& ymax)
{
    d->xInterval = QwtInterval(xmin, xmax);
    d->yInterval = QwtInterval(ymin, ymax);
}

const QwtInterval& kelvaraPlotHistogram::intervalAxisX() const
{
    return d->xInterval;
}

const QwtInterval& kelvaraPlotHistogram::intervalAxisY() const
{
    return d->yInterval;
}

void kelvaraPlotHistogram::setData(const QVector<QwtIntervalSample>& samples)
{
    d->setSamples(samples);
}

int kelvaraPlotHistogram::dataSize() const
{
    return int(d->dataSize());
}

QwtPlotHistogram* kelvaraPlotHistogram::item() const
{
    return d;
}

void kelvaraPlotHistogram::detach()
{
    d->detach();
}
