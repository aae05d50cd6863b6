#ifndef KELVARADATEEDIT_H
#define KELVARADATEEDIT_H

// A date editor of the forms with a calendar popup and no keyboard focus.

#include <QDate>
#include <QDateEdit>

class kelvaraDateEdit : public QDateEdit
{
    Q_OBJECT

public:
    explicit kelvaraDateEdit(const QDate &date, QWidget *parent = nullptr);
    explicit kelvaraDateEdit(QWidget *parent = nullptr);
    ~kelvaraDateEdit() override;

    // Calendar popup with a visible grid, no keyboard focus; called by both constructors.
    void init();
};

#endif
