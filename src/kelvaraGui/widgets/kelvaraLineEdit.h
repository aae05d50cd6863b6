#ifndef KELVARALINEEDIT_H
#define KELVARALINEEDIT_H

// A right-aligned line edit of the forms. Out of focus it shows the start of its text, whose whole is
// its tool tip.

#include <QLineEdit>

class kelvaraLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit kelvaraLineEdit(const QString &text = QString(), QWidget *parent = nullptr);
    ~kelvaraLineEdit() override;

protected:
    // Back to the start of the text once the user leaves the field.
    void focusOutEvent(QFocusEvent *event) override;
};

#endif
