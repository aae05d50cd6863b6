#ifndef KELVARASPINBOX_H
#define KELVARASPINBOX_H

// A right-aligned spin box of the forms with its range, value, suffix and step fixed at construction;
// it takes no keyboard focus.

#include <QSpinBox>

class kelvaraSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    kelvaraSpinBox(int minimum, int maximum, int value, const QString &suffix = QString(), int step = 1,
                   QWidget *parent = nullptr);
    ~kelvaraSpinBox() override;
};

#endif
