#ifndef MOXCOLORBUTTON_H
#define MOXCOLORBUTTON_H

// A push button showing a swatch and the name of its colour; a mouse button opens a picker, the standard
// colour dialog or a colour grid in a popup, and colorChanged reports a pick once the button holds it.

#include <QColor>
#include <QList>
#include <QPushButton>

class moxColorButtonPrivate;

class moxColorButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(int cellSize READ cellSize WRITE setCellSize)
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(PickMode pickModeLeft READ pickModeLeft WRITE setPickModeLeft)
    Q_PROPERTY(PickMode pickModeRight READ pickModeRight WRITE setPickModeRight)

public:
    enum PickMode
    {
        NoPicker = 0,
        DialogPicker = 1,
        GridPicker = 2
    };
    Q_ENUM(PickMode)

    explicit moxColorButton(QWidget *parent = nullptr);
    ~moxColorButton() override;

    QColor color() const;
    PickMode pickModeLeft() const;
    PickMode pickModeRight() const;
    void setPickModeLeft(const PickMode &mode);
    void setPickModeRight(const PickMode &mode);
    // Handed to the popup grid, which raises sizes below 8.
    int cellSize() const;
    void setCellSize(int size);
    // Not owned; null leaves the grid's default list. The list must outlive an open popup.
    QList<QColor> *scheme() const;
    void setScheme(QList<QColor> *scheme);

    // Paints the swatch of colour on pixmap.
    virtual void drawColorItem(QPixmap &pixmap, const QColor &color);

public slots:
    // Stores the colour and redraws the swatch; emits nothing.
    void setColor(const QColor &color);

signals:
    void colorChanged(const QColor &color);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Q_DISABLE_COPY(moxColorButton)
    moxColorButtonPrivate *d;
};

#endif
