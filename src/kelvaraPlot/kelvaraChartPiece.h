#ifndef KELVARACHARTPIECE_H
#define KELVARACHARTPIECE_H

// One piece of a chart: its name, colour, share in percent and value in MW.

#include <QColor>
#include <QString>

class kelvaraChartPiecePrivate;

class kelvaraChartPiece
{
public:
    kelvaraChartPiece();
    kelvaraChartPiece(const kelvaraChartPiece& other);
    kelvaraChartPiece& operator=(const kelvaraChartPiece& other);
    ~kelvaraChartPiece();

    void addName(const QString& name);
    void setColor(const QColor& colour);
    void setPercentage(double percentage);
    void setData(double value);

    QString name() const;
    QColor color() const;
    double percentage() const;
    double data() const;

private:
    kelvaraChartPiecePrivate* d;
};

#endif
