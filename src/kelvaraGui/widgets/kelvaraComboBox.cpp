#include "kelvaraComboBox.h"

#include <QAbstractItemView>
#include <QStyle>

namespace {

void setUp(QComboBox *box, QSizePolicy::Policy listVertical)
{
    box->setFocusPolicy(Qt::NoFocus);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    box->view()->setSizePolicy(QSizePolicy::Minimum, listVertical);
    // The open list shows every item whole ("Exponential O-U V-G", not "Exponen...O-U V-G").
    box->view()->setTextElideMode(Qt::ElideNone);
    // A field narrower than its text (a form gives it a fixed width) shows the whole text as tool tip.
    box->setToolTip(box->currentText());
    QObject::connect(box, &QComboBox::currentTextChanged, box, &QComboBox::setToolTip);
}

} // namespace

kelvaraComboBox::kelvaraComboBox(QWidget *parent) : QComboBox(parent)
{
    setUp(this, QSizePolicy::Minimum);
}

kelvaraComboBox::kelvaraComboBox(const QStringList &items, QWidget *parent) : QComboBox(parent)
{
    addItems(items);
    setUp(this, QSizePolicy::Expanding);
}

kelvaraComboBox::~kelvaraComboBox() = default;

void kelvaraComboBox::showPopup()
{
    // The open list is as wide as its longest item, however narrow the field.
    QAbstractItemView *list = view();
    // The style sheet's item padding comes on top of the item's own width.
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() +
                          style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * fontMetrics().averageCharWidth());
    QComboBox::showPopup();
}
