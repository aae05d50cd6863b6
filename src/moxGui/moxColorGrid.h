#ifndef MOXCOLORGRID_H
#define MOXCOLORGRID_H

// A list of colours shown as a grid of square cells: the cell under the mouse or the keyboard cursor is
// highlighted, and picking, acceptance and rejection are reported by signals. Also the shared colour lists.

#include <QColor>
#include <QList>
#include <QWidget>

class moxColorGridPrivate;

class moxColorGrid : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int cellSize READ cellSize WRITE setCellSize)
    Q_PROPERTY(int widthInCells READ widthInCells WRITE setWidthInCells)
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(bool pickByDrag READ pickByDrag WRITE setPickByDrag)
    Q_PROPERTY(ClickMode clickMode READ clickMode WRITE setClickMode)

public:
    enum ClickMode
    {
        PickOnPress = 0,
        PickOnRelease = 1
    };
    Q_ENUM(ClickMode)

    explicit moxColorGrid(QWidget *parent = nullptr);
    ~moxColorGrid() override;

    int cellSize() const;
    int widthInCells() const;
    int heightInCells() const;
    bool autoSize() const;
    bool pickByDrag() const;
    ClickMode clickMode() const;
    QList<QColor> *scheme() const;
    const QColor &lastHighlighted() const;
    const QColor &lastPicked() const;
    // The list index of the highlighted cell, -1 when none.
    int index() const;

    // Below 8 becomes 8.
    void setCellSize(int size);
    // Below 1 becomes 1.
    void setWidthInCells(int width);
    // When on, the number of columns is the square root of the list's length.
    void setAutoSize(bool on);
    void setPickByDrag(bool on);
    void setClickMode(ClickMode mode);
    // The list is not owned and must outlive the grid's use of it; null is ignored.
    void setScheme(QList<QColor> *scheme);
    void redraw();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Shared lists, filled on first use and kept until the process ends.
    static QList<QColor> *defaultColors();
    static QList<QColor> *defaultColors2();
    static QList<QColor> *baseColors();
    static QList<QColor> *namedColors();

signals:
    void highlighted(const QColor &color);
    void picked(const QColor &color);
    void accepted();
    void rejected();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY(moxColorGrid)
    moxColorGridPrivate *d;
};

#endif
