#ifndef KELVARACOMBOBOX_H
#define KELVARACOMBOBOX_H

// A combo box of the forms: no keyboard focus, as wide as its items; the current text is the tool
// tip and the open list shows every item whole. A closed field narrower than its current text shows
// the text elided in the middle ("Expon…O-U V-G"), so the start and the end that tell the items
// apart stay readable.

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

    // The text the closed field paints: the current text, elided with "…" when it does not fit.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

#endif
