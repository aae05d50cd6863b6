/*
 * Supplies what the inspectors share: the scrollable column that holds their sections, makers for
 * the kinds of field they use, and helpers for numbered rows. The slots that move values between
 * view and fields are empty here and left to subclasses. A subclass builds its fields and group
 * boxes first, then hands the boxes to setSections().
 */
#include "kelvaraAbstractViewInspectorSettings.h"

#include <kelvaraGui/kelvaraCheckBoxGroup>
#include <kelvaraGui/kelvaraGroupBox>
#include <kelvaraGui/kelvaraLineEdit>
#include <kelvaraGui/kelvaraScrollArea>
#include <kelvaraGui/kelvaraSpinBox>

#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

kelvaraAbstractViewInspectorSettings::kelvaraAbstractViewInspectorSettings(QWidget *parent) : QFrame(nullptr)
{
    Q_UNUSED(parent)
}

kelvaraAbstractViewInspectorSettings::~kelvaraAbstractViewInspectorSettings() = default;

void kelvaraAbstractViewInspectorSettings::updateView() {}

void kelvaraAbstractViewInspectorSettings::update() {}

// Call it once, when the sections hold their first rows: a widget takes a single layout, and the
// width is measured here and then fixed.
void kelvaraAbstractViewInspectorSettings::setSections(const QList<kelvaraGroupBox *> &sections)
{
    QFrame *inner = new QFrame;
    kelvaraGroupBox::joinGroupBoxes(sections, new QVBoxLayout(inner));
    kelvaraGroupBox::resizeGroupBoxes(sections, 0, fieldWidth);

    kelvaraScrollArea *area = new kelvaraScrollArea;
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(inner);
    // Room for the vertical scroll bar too: on Linux it takes its width from the contents.
    area->setFixedWidth(inner->sizeHint().width() + area->style()->pixelMetric(QStyle::PM_ScrollBarExtent));

    QHBoxLayout *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(area);

    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

kelvaraLineEdit *kelvaraAbstractViewInspectorSettings::newTitleField()
{
    kelvaraLineEdit *field = new kelvaraLineEdit(QString());
    field->setAlignment(Qt::AlignLeft);
    return field;
}

kelvaraSpinBox *kelvaraAbstractViewInspectorSettings::newSizeField(int minimum, int maximum, int value,
                                                                   const QString &suffix)
{
    return new kelvaraSpinBox(minimum, maximum, value, suffix, 1);
}

kelvaraCheckBoxGroup *kelvaraAbstractViewInspectorSettings::newStateField(bool shown)
{
    return new kelvaraCheckBoxGroup(QStringList() << "Hide"
                                                  << "Show",
                                    shown ? 1 : 0);
}

// QLineEdit leaves the cursor at the end after setText(), which scrolls a long text; going back to
// 0 shows its beginning.
void kelvaraAbstractViewInspectorSettings::setText(QLineEdit *field, const QString &text)
{
    field->setText(text);
    field->setCursorPosition(0);
}

void kelvaraAbstractViewInspectorSettings::setState(kelvaraCheckBoxGroup *field, bool shown)
{
    field->setCheckedId(shown ? 1 : 0);
}

QString kelvaraAbstractViewInspectorSettings::rowTag(const QString &prefix, int j)
{
    return prefix + QString::number(j);
}

// Counts from row 1 up to the first row that is missing or hidden: with rows 1, 2 and 4 visible
// the result is 2. isVisible() is also false while a parent is hidden, so an inspector that is not
// on screen gives 0.
int kelvaraAbstractViewInspectorSettings::leadingVisibleRows(const kelvaraGroupBox *section,
                                                             const QString &prefix)
{
    int visible = 0;
    for (int j = 1; j <= section->numberOfRows(); ++j) {
        const QWidget *field = section->fieldFromTag(rowTag(prefix, j));
        if (!field || !field->isVisible())
            break;
        ++visible;
    }
    return visible;
}
