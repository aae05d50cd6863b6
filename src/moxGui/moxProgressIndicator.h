/*
 * Offers the busy indicator as a widget controlled through slots. It starts out stopped and, by
 * default, invisible; startAnimation() sets it turning, and stopAnimation() hides it again unless
 * displayedWhenStopped is set. Delay and colour may be changed in either state.
 */
#ifndef MOXPROGRESSINDICATOR_H
#define MOXPROGRESSINDICATOR_H

// A spinning busy indicator of 12 capsules, turning by 30 degrees at each tick while animated.

#include <QColor>
#include <QWidget>

class moxProgressIndicatorPrivate;

class moxProgressIndicator : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int delay READ animationDelay WRITE setAnimationDelay)
    Q_PROPERTY(bool displayedWhenStopped READ isDisplayedWhenStopped WRITE setDisplayedWhenStopped)
    Q_PROPERTY(QColor color READ color WRITE setColor)

public:
    explicit moxProgressIndicator(QWidget *parent = nullptr);
    ~moxProgressIndicator() override;

    int animationDelay() const;
    bool isAnimated() const;
    bool isDisplayedWhenStopped() const;
    QColor color() const;

    QSize sizeHint() const override;
    int heightForWidth(int w) const override;

public slots:
    // Begins again from angle 0, also when already running.
    void startAnimation();
    void stopAnimation();
    // Milliseconds between two steps of 30 degrees; takes effect at once on a running animation.
    void setAnimationDelay(int delay);
    void setDisplayedWhenStopped(bool state);
    void setColor(QColor color);

protected:
    void timerEvent(QTimerEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY(moxProgressIndicator)
    moxProgressIndicatorPrivate *d;
};

#endif
