#ifndef KELVARACOMBOBOX_H
#define KELVARACOMBOBOX_H

// A combo box of the forms: no keyboard focus, as wide as its items.

#include <QComboBox>
#include <QStringList>

class kelvaraComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit kelvaraComboBox(QWidget *parent = nullptr);
    explicit kelvaraComboBox(const QStringList &items, QWidget *parent = nullptr);
    ~kelvaraComboBox() override;
};

#endif
