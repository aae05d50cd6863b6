#ifndef KELVARASTACK_H
#define KELVARASTACK_H

// The drawer's sliding frame: a stacked widget in a scroll area, with an animatable fixed width.

#include <QFrame>

class kelvaraStackPrivate;

class kelvaraStack : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(int width READ width WRITE setWidth)

public:
    explicit kelvaraStack(QWidget *parent = nullptr);
    ~kelvaraStack() override;

    int addWidget(QWidget *widget);
    // Takes the page out; the widget is not deleted.
    int removeWidget(QWidget *widget);
    // Takes every page out; none is deleted.
    void removeWidgets();
    void setCurrentWidget(QWidget *widget);
    void setCurrentIndex(int index);
    int currentIndex() const;
    QWidget *currentWidget() const;
    int count() const;
    QWidget *widget(int index) const;

    int width() const;

public slots:
    // Fixes the frame's width (minimum and maximum).
    void setWidth(int width);

private:
    Q_DISABLE_COPY(kelvaraStack)
    kelvaraStackPrivate *d;
};

#endif
