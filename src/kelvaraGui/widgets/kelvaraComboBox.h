#ifndef KELVARACOMBOBOX_H
#define KELVARACOMBOBOX_H

// A combo box of the forms: no keyboard focus, as wide as its items; the current text is the tool
// tip and the open list shows every item whole.

#include <QComboBox>
#include <QStringList>

class kelvaraComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit kelvaraComboBox(QWidget *parent = nullptr);
    explicit kelvaraComboBox(const QStringList &items, QWidget *parent = nullptr);
    ~kelvaraComboBox() override;

    void showPopup() override;
};

#endif
