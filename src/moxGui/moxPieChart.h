#ifndef MOXPIECHART_H
#define MOXPIECHART_H

// A pie of named positive integer pieces with a legend beside it, transparent to the mouse.
// Slices and legend rows follow the order in which the pieces were first added.

#include <QColor>
#include <QWidget>

class moxPieChartPrivate;

class moxPieChart : public QWidget
{
    Q_OBJECT

public:
    explicit moxPieChart(QWidget *parent = nullptr, int w = 0, int h = 0);
    ~moxPieChart() override;

    // Stores value and colour under name, in place of a piece of that name; a value <= 0 is ignored.
    void addPiece(const QString &name, int value, QColor color);
    void clear();

    QStringList names() const;
    int value(const QString &name) const;
    QColor color(const QString &name) const;
    // Angles of the slices in sixteenths of a degree, in drawing order.
    QVector<int> spans() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY(moxPieChart)
    moxPieChartPrivate *d;
};

#endif
