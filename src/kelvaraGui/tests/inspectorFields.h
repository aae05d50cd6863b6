#ifndef INSPECTORFIELDS_H
#define INSPECTORFIELDS_H

// Reaches the fields of an inspector or an analysis tab the way a user sees them: by section title
// and row label.

#include <kelvaraGui/kelvaraGroupBox>
#include <kelvaraGui/kelvaraScrollArea>

#include <QWidget>

inline kelvaraGroupBox *section(QWidget *inspector, const QString &title)
{
    for (kelvaraGroupBox *box : inspector->findChildren<kelvaraGroupBox *>()) {
        if (box->title() == title)
            return box;
    }
    return nullptr;
}

template <typename Field> Field *field(QWidget *inspector, const QString &sectionTitle, const QString &row)
{
    kelvaraGroupBox *box = section(inspector, sectionTitle);
    return box ? qobject_cast<Field *>(box->fieldFromTag(row)) : nullptr;
}

// The sections of a tab's parameter column, in their order.
inline QList<kelvaraGroupBox *> sectionsOf(QWidget *tab)
{
    return tab->findChild<kelvaraScrollArea *>()->widget()->findChildren<kelvaraGroupBox *>(
        QString(), Qt::FindDirectChildrenOnly);
}

// The label of a row is hidden together with its field.
inline bool rowShown(QWidget *inspector, const QString &sectionTitle, const QString &row)
{
    kelvaraGroupBox *box = section(inspector, sectionTitle);
    QWidget *f = box ? box->fieldFromTag(row) : nullptr;
    QWidget *label = box ? box->labelFromWidget(f) : nullptr;
    return f && label && f->isVisible() && label->isVisible();
}

#endif
