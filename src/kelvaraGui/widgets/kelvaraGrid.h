#ifndef KELVARAGRID_H
#define KELVARAGRID_H

// A grid of widgets in a fixed number of columns, filled row by row, the last widget spanning the rest of
// its row; optionally inside a scroll area.

#include <QFrame>

class kelvaraGridPrivate;

class kelvaraGrid : public QFrame
{
    Q_OBJECT

public:
    explicit kelvaraGrid(const int &columns, bool scrollable = false, QWidget *parent = nullptr);
    ~kelvaraGrid() override;

    int numberOfColumns() const;
    // Appends the widget (a null or already added widget is ignored); only it and the former last widget
    // are placed again, so n additions take time linear in n.
    void addWidget(QWidget *widget);
    // Deletes the widget and places the others again; a widget the grid does not hold is left alone.
    void removeWidget(QWidget *widget);
    void removeAllWidgets();
    int numberOfWidgets() const;
    // The widget of the grid layout's item at index (list order), or null outside 0 .. numberOfWidgets() - 1.
    QWidget *widget(int index) const;
    // The widget that holds the rows (not the scroll area).
    QWidget *viewport() const;
    // Row stretch 1 when more than one widget is visible, else 0.
    void updateGrid();

public slots:
    // Stores the count (at least 1) and places every widget again; connects as setNumberOfColumns(int).
    void setNumberOfColumns(const int &columns);

private:
    Q_DISABLE_COPY(kelvaraGrid)
    void takeWidgets();
    void placeWidget(int index);
    void placeWidgets();
    kelvaraGridPrivate *d;
};

#endif
