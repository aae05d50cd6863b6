/*
 * A QWidget that keeps its text, size, colours and measured rectangle in a private object and lays
 * the text out at each paint.
 */
#ifndef KELVARAMULTIPLEVIEWSTITLE_H
#define KELVARAMULTIPLEVIEWSTITLE_H

// The painted title band of the multiple views; its height follows the wrapped text.

#include <QColor>
#include <QString>
#include <QWidget>

class QPainter;
class kelvaraMultipleViewsTitlePrivate;

class kelvaraMultipleViewsTitle : public QWidget
{
    Q_OBJECT

public:
    explicit kelvaraMultipleViewsTitle(QWidget* parent = nullptr);
    ~kelvaraMultipleViewsTitle() override;

    void setText(const QString& text);
    QString text() const;
    void setTextSize(const int& size);
    int textSize() const;
    void setBackgroundColor(const QColor& colour);
    void setForegroundColor(const QColor& colour);
    QColor backgroundColor() const;
    QColor foregroundColor() const;
    void updateColors();

    // Sets the painter's font and stores the text rectangle, so it runs before drawTitle; it also
    // fixes the widget's height.
    void computeCoords(QPainter* painter);
    void drawTitle(QPainter* painter);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Q_DISABLE_COPY(kelvaraMultipleViewsTitle)
    kelvaraMultipleViewsTitlePrivate* d;
};

#endif
