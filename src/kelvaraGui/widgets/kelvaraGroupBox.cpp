/*
 * Builds a titled box of rows on a hidden kelvaraGrid whose viewport is laid into the box. Adding
 * a labelled row appends two widgets to the grid and records the field in two hashes, by tag and
 * with its label button, which serve the later lookups. Rows are not stored: a row is a run of
 * consecutive grid indexes, so removing one shifts the numbers of those after it. A widget has to
 * leave the hashes before the grid deletes it.
 */
#include "kelvaraGroupBox.h"
#include "kelvaraGroupBox_p.h"

#include "kelvaraGrid.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWhatsThisClickedEvent>

kelvaraGroupBox::kelvaraGroupBox(const QString &title, int columns, QWidget *parent)
    : QGroupBox(title, parent), d(new kelvaraGroupBoxPrivate)
{
    d->columns = qMax(1, columns);
    d->grid = new kelvaraGrid(d->columns, false, this);
    // Only the grid's viewport is shown, laid straight into the box; the grid frame keeps the list.
    d->grid->hide();

    QVBoxLayout *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 10, 5, 2);
    layout->setSpacing(0);
    // The layout reparents the viewport to this box, so hiding the grid does not hide the rows.
    layout->addWidget(d->grid->viewport());
}

kelvaraGroupBox::~kelvaraGroupBox()
{
    delete d;
}

void kelvaraGroupBox::addRow(const QString &label, QWidget *field, const QString &tag,
                             const unsigned &labelWidth, const unsigned &fieldWidth)
{
    if (!field)
        return;
    QPushButton *button = new QPushButton(label);
    button->setEnabled(false);
    button->setObjectName("label");
    if (labelWidth != 0)
        button->setFixedWidth(int(labelWidth));
    if (fieldWidth != 0)
        field->setFixedWidth(int(fieldWidth));

    d->grid->addWidget(button);
    d->grid->addWidget(field);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    field->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    d->labelsByField.insert(field, button);
    // A tag used twice finds only the later field: insert replaces the earlier entry, while the
    // earlier widget stays in the grid.
    d->fieldsByTag.insert(tag.isEmpty() ? label : tag, field);
}

void kelvaraGroupBox::addRow(QWidget *widget)
{
    d->grid->addWidget(widget);
}

void kelvaraGroupBox::removeRow(int row)
{
    if (row < 0)
        return;
    // Collected before anything is removed, because each removal shifts the later grid indexes.
    // With 2 columns, row 1 covers indexes 2 and 3; an index past the end gives null and is
    // skipped.
    QList<QWidget *> widgets;
    for (int i = row * d->columns; i < (row + 1) * d->columns; ++i) {
        if (QWidget *widget = d->grid->widget(i))
            widgets.append(widget);
    }
    for (QWidget *widget : widgets) {
        widget->hide();
        forget(widget);
        d->grid->removeWidget(widget);
    }
}

void kelvaraGroupBox::setVisibleRow(QWidget *field, bool visible)
{
    if (!field)
        return;
    field->setVisible(visible);
    // A field added without a label has no entry here, so value() gives null and only the field
    // changes.
    if (QWidget *label = d->labelsByField.value(field))
        label->setVisible(visible);
}

void kelvaraGroupBox::setLabelsWidth(const unsigned &width)
{
    for (int i = 0; i < d->grid->numberOfWidgets(); i += 2) {
        if (QWidget *widget = d->grid->widget(i))
            widget->setFixedWidth(int(width));
    }
}

void kelvaraGroupBox::setFieldsWidth(const unsigned &width)
{
    for (QWidget *field : qAsConst(d->fieldsByTag))
        field->setFixedWidth(int(width));
}

QWidget *kelvaraGroupBox::labelFromWidget(QWidget *field) const
{
    return d->labelsByField.value(field);
}

QWidget *kelvaraGroupBox::fieldFromTag(const QString &tag) const
{
    return d->fieldsByTag.value(tag);
}

int kelvaraGroupBox::numberOfRows() const
{
    // Counts full rows: 5 widgets in 2 columns give 2.
    return d->grid->numberOfWidgets() / d->columns;
}

void kelvaraGroupBox::resizeGroupBoxes(const QList<kelvaraGroupBox *> &boxes, const unsigned &labelsWidth,
                                       const unsigned &fieldsWidth)
{
    for (kelvaraGroupBox *box : boxes) {
        if (!box)
            continue;
        // A width of 0 leaves that side of the box as it is.
        if (labelsWidth != 0)
            box->setLabelsWidth(labelsWidth);
        if (fieldsWidth != 0)
            box->setFieldsWidth(fieldsWidth);
    }
}

void kelvaraGroupBox::joinGroupBoxes(const QList<kelvaraGroupBox *> &boxes, QLayout *layout)
{
    if (!layout)
        return;
    layout->setAlignment(Qt::AlignCenter | Qt::AlignTop);
    layout->setContentsMargins(7, 0, 7, 0);
    layout->setSpacing(0);
    for (kelvaraGroupBox *box : boxes) {
        if (box)
            layout->addWidget(box);
    }
}

QUrl kelvaraGroupBox::documentationUrl(const QString &link, const QString &programDirectory)
{
    // From a local path, so that blanks, '#' and '%' in the directory stay part of the path.
    return QUrl::fromLocalFile(programDirectory + "/../doc/" + link);
}

bool kelvaraGroupBox::event(QEvent *event)
{
    if (event->type() == QEvent::WhatsThisClicked) {
        const QString link = static_cast<QWhatsThisClickedEvent *>(event)->href();
        // A file that does not exist is left to the desktop's handler.
        QDesktopServices::openUrl(documentationUrl(link, QCoreApplication::applicationDirPath()));
        // The click is consumed here; other events take the QGroupBox path.
        return true;
    }
    return QGroupBox::event(event);
}

void kelvaraGroupBox::forget(QWidget *widget)
{
    // The widget may be a field, which is a key, or a label button, which is a value, so both
    // sides are searched. A pointer left behind would dangle once the grid deletes the widget.
    // erase returns the next position, so the loops step forward only when they keep an entry.
    d->labelsByField.remove(widget);
    for (auto it = d->labelsByField.begin(); it != d->labelsByField.end();) {
        if (it.value() == widget)
            it = d->labelsByField.erase(it);
        else
            ++it;
    }
    for (auto it = d->fieldsByTag.begin(); it != d->fieldsByTag.end();) {
        if (it.value() == widget)
            it = d->fieldsByTag.erase(it);
        else
            ++it;
    }
}
