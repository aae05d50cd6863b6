#ifndef KELVARAPUSHBUTTON_H
#define KELVARAPUSHBUTTON_H

// A push button of the forms that takes no keyboard focus.

#include <QPushButton>

class kelvaraPushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit kelvaraPushButton(const QString &text = QString(), QWidget *parent = nullptr);
    ~kelvaraPushButton() override;
};

#endif
