/*
 * Wraps a Qwt curve item in a QObject, so that callers set colour, style, samples and extents
 * without handling Qwt. Calls go straight to the item d, which is created here and deleted with
 * the wrapper. A plot view reaches the same item through item(), and detach() takes it off its
 * plot without freeing it.
 */
#include "kelvaraPlotCurve.h"
#include "kelvaraPlotCurve_p.h"

#include <QPen>
#include <qwt_symbol.h>
#include <qwt_text.h>

kelvaraPlotCurve::kelvaraPlotCurve(const QString& title)
    : QObject(nullptr), d(new kelvaraPlotCurvePrivate(title))
{
    setColor(Qt::blue);
    setAntialiased(true);
    showLegend(true);
}

kelvaraPlotCurve::~kelvaraPlotCurve()
{
    delete d;
}

void kelvaraPlotCurve::setTitle(const QString& title)
{
    // Starts from the current title, so that its font size survives the change of text;
    // pointSize() is -1 for a font sized in pixels, hence the check.
    QwtText text = d->title();
    QFont font = text.font();
    const int size = font.pointSize();
    font.setFamily("verdana");
    font.setBold(false);
    if (size > 0)
        font.setPointSize(size);
    text.setText(title);
    text.setFont(font);
    d->setTitle(text);
}

QString kelvaraPlotCurve::title() const
{
    return d->title().text();
}

void kelvaraPlotCurve::setColor(const QColor& colour)
{
    d->setPen(QPen(colour));
}

QColor kelvaraPlotCurve::color() const
{
    return d->pen().color();
}

void kelvaraPlotCurve::setColorArea(const QColor& colour)
{
    d->setBrush(QBrush(colour, Qt::SolidPattern));
}

void kelvaraPlotCurve::setStyle(Style s)
{
    switch (s) {
    case Dots:
        d->setStyle(QwtPlotCurve::Dots);
        break;
    case Crosses:
        d->setStyle(QwtPlotCurve::NoCurve);
        // The curve takes ownership of the symbol. The pen is copied now, so the colour must be
        // set before the style for the crosses to show it.
        d->setSymbol(new QwtSymbol(QwtSymbol::XCross, QBrush(Qt::NoBrush), d->pen(), QSize(5, 5)));
        break;
    default:
        d->setStyle(QwtPlotCurve::Lines);
        break;
    }
}

void kelvaraPlotCurve::showLegend(bool on)
{
    d->setLegendAttribute(QwtPlotCurve::LegendShowLine, on);
}

void kelvaraPlotCurve::setAntialiased(bool on)
{
    d->setRenderHint(QwtPlotItem::RenderAntialiased, on);
}

// Only stores the extents; they are not computed from the samples, and setData leaves them as they
// are.
void kelvaraPlotCurve::setInterval(const double& xmin, const double& xmax, const double& ymin, const double& ymax)
{
    d->xInterval = QwtInterval(xmin, xmax);
    d->yInterval = QwtInterval(ymin, ymax);
}

const QwtInterval& kelvaraPlotCurve::intervalAxisX() const
{
    return d->xInterval;
}

const QwtInterval& kelvaraPlotCurve::intervalAxisY() const
{
    return d->yInterval;
}

void kelvaraPlotCurve::setData(const QVector<QPointF>& samples)
{
    d->setSamples(samples);
}

int kelvaraPlotCurve::dataSize() const
{
    return int(d->dataSize());
}

// An index outside the samples gives 0 rather than a read past the end.
double kelvaraPlotCurve::sampleX(const int& i) const
{
    return (i >= 0 && i < dataSize()) ? d->sample(size_t(i)).x() : 0.0;
}

double kelvaraPlotCurve::sampleY(const int& i) const
{
    return (i >= 0 && i < dataSize()) ? d->sample(size_t(i)).y() : 0.0;
}

QwtPlotCurve* kelvaraPlotCurve::item() const
{
    return d;
}

void kelvaraPlotCurve::detach()
{
    d->detach();
}
