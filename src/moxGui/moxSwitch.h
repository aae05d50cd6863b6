#ifndef MOXSWITCH_H
#define MOXSWITCH_H

// A small two-state switch: a dark groove with a metal knob at the right ("on") or left ("off") end,
// drawn by the compiled-in Qt Quick scene ":moxGui/moxSwitch.qml". A click or a drag of the knob toggles it.

#include <QQuickWidget>

class moxSwitchPrivate;

class moxSwitch : public QQuickWidget
{
    Q_OBJECT

public:
    // "On" after construction, without a signal.
    explicit moxSwitch(QWidget *parent = nullptr);
    ~moxSwitch() override;

    // True while the switch stands "on".
    bool isOn() const;

    // Picture paths relative to the scene's location, and the labels over the two halves.
    Q_INVOKABLE QString foreground() const;
    Q_INVOKABLE QString background() const;
    Q_INVOKABLE QString leftLabel() const;
    Q_INVOKABLE QString rightLabel() const;

public slots:
    void toggle();
    void setForeground(const QString &pixmap);
    void setBackground(const QString &pixmap);
    void setLeftLabel(const QString &label);
    void setRightLabel(const QString &label);

signals:
    // True when the switch became "on", false when it became "off".
    void toggled(bool on);

private:
    Q_DISABLE_COPY(moxSwitch)
    void republish();

    moxSwitchPrivate *d;
};

#endif
