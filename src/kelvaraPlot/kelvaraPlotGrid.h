#ifndef KELVARAPLOTGRID_H
#define KELVARAPLOTGRID_H

// A scrollable frame that lays widgets out in N columns, the last widget filling the rest of its row.

#include <QColor>
#include <QFrame>

class kelvaraPlotGridPrivate;

class kelvaraPlotGrid : public QFrame
{
    Q_OBJECT

public:
    explicit kelvaraPlotGrid(const int& numberOfColumns = 1, QWidget* parent = nullptr);
    ~kelvaraPlotGrid() override;

    int numberOfColumns() const;
    void addWidget(QWidget* widget);
    // Takes the widget off the grid and deletes it.
    void removeWidget(QWidget* widget);
    void removeAllWidgets();
    // Takes every widget out of the layout; the list and the widgets stay.
    void clear();
    void placeWidgets();
    int numberOfWidgets() const;
    // The widget of item i of the grid layout, or null.
    QWidget* widget(int i) const;
    QWidget* viewport() const;
    void setBackgroundColor(const QColor& colour);
    void setForegroundColor(const QColor& colour);
    QColor backgroundColor() const;
    QColor foregroundColor() const;
    // Row stretches: 1 when more than one widget is visible, else 0.
    void update();

public slots:
    void setNumberOfColumns(int n);

private:
    Q_DISABLE_COPY(kelvaraPlotGrid)
    void updateStyleSheet();
    kelvaraPlotGridPrivate* d;
};

#endif
