#ifndef KELVARALINEEDIT_H
#define KELVARALINEEDIT_H

// A right-aligned line edit of the forms.

#include <QLineEdit>

class kelvaraLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit kelvaraLineEdit(const QString &text = QString(), QWidget *parent = nullptr);
    ~kelvaraLineEdit() override;
};

#endif
