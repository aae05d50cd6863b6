#ifndef KELVARACHECKBOXGROUP_H
#define KELVARACHECKBOXGROUP_H

// A row of exclusive check boxes, one per label, identified by their position; a two-state choice of the
// forms and inspectors.

#include <QFrame>
#include <QStringList>

class kelvaraCheckBoxGroupPrivate;

class kelvaraCheckBoxGroup : public QFrame
{
    Q_OBJECT

public:
    explicit kelvaraCheckBoxGroup(const QStringList &labels, const unsigned &checkedId = 0,
                                  QWidget *parent = nullptr);
    ~kelvaraCheckBoxGroup() override;

    // An id outside 0 .. number of boxes - 1 is ignored.
    void setCheckedId(const int &id);
    // -1 when no box is checked.
    int checkedId() const;
    // The label of the checked box, empty when none is checked.
    QString currentText() const;

signals:
    // The user clicked the box of that id.
    void checkBoxClicked(int id);

private:
    Q_DISABLE_COPY(kelvaraCheckBoxGroup)
    kelvaraCheckBoxGroupPrivate *d;
};

#endif
