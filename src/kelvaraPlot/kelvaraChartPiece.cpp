/*
 * Holds the data of one chart piece behind a private object that each piece allocates and deletes
 * itself. Copying duplicates that object, so pieces can be kept by value in the chart's list.
 */
#include "kelvaraChartPiece.h"
#include "kelvaraChartPiece_p.h"

kelvaraChartPiece::kelvaraChartPiece()
    : d(new kelvaraChartPiecePrivate)
{
}

// Allocates a second private object; sharing the pointer would make both destructors delete it.
kelvaraChartPiece::kelvaraChartPiece(const kelvaraChartPiece& other)
    : d(new kelvaraChartPiecePrivate(*other.d))
{
}

kelvaraChartPiece& kelvaraChartPiece::operator=(const kelvaraChartPiece& other)
{
    if (this != &other)
        *d = *other.d;
    return *this;
}

kelvaraChartPiece::~kelvaraChartPiece()
{
    delete d;
}

void kelvaraChartPiece::addName(const QString& name)
{
    d->name = name;
}

void kelvaraChartPiece::setColor(const QColor& colour)
{
    d->colour = colour;
}

// Stored unchecked; the chart turns each percent into 3.6 degrees.
void kelvaraChartPiece::setPercentage(double percentage)
{
    d->percentage = percentage;
}

void kelvaraChartPiece::setData(double value)
{
    d->value = value;
}

QString kelvaraChartPiece::name() const
{
    return d->name;
}

QColor kelvaraChartPiece::color() const
{
    return d->colour;
}

double kelvaraChartPiece::percentage() const
{
    return d->percentage;
}

double kelvaraChartPiece::data() const
{
    return d->value;
}
