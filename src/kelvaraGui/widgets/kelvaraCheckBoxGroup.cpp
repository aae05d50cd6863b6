/*
 * Lays out one check box per label in a row and lets a QButtonGroup keep them exclusive. A box's
 * position in the label list is its button id, so the constructor, the lookups and the forwarded
 * click signal share one numbering. The group holds the checked state; nothing is cached beside
 * it.
 */
#include "kelvaraCheckBoxGroup.h"
#include "kelvaraCheckBoxGroup_p.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>

kelvaraCheckBoxGroup::kelvaraCheckBoxGroup(const QStringList &labels, const unsigned &checkedId,
                                           QWidget *parent)
    : QFrame(parent), d(new kelvaraCheckBoxGroupPrivate)
{
    d->group = new QButtonGroup(this);
    d->group->setExclusive(true);

    QHBoxLayout *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < labels.size(); ++i) {
        QCheckBox *box = new QCheckBox(labels.at(i));
        box->setFocusPolicy(Qt::NoFocus);
        d->group->addButton(box, i);
        layout->addWidget(box);
        // An id past the last label matches no box, so none starts checked and checkedId() gives
        // -1.
        if (unsigned(i) == checkedId)
            box->setChecked(true);
    }
    setFocusPolicy(Qt::NoFocus);
    // The application style sheet draws widgets of this name without background.
    setObjectName("none");

    // setChecked does not raise idClicked, so setCheckedId changes the box without emitting
    // checkBoxClicked.
    connect(d->group, &QButtonGroup::idClicked, this, &kelvaraCheckBoxGroup::checkBoxClicked);
}

kelvaraCheckBoxGroup::~kelvaraCheckBoxGroup()
{
    delete d;
}

void kelvaraCheckBoxGroup::setCheckedId(const int &id)
{
    if (QAbstractButton *box = d->group->button(id))
        box->setChecked(true);
}

int kelvaraCheckBoxGroup::checkedId() const
{
    return d->group->checkedId();
}

QString kelvaraCheckBoxGroup::currentText() const
{
    QAbstractButton *box = d->group->checkedButton();
    return box ? box->text() : QString();
}
