#include "kelvaraComboBox.h"

#include <QAbstractItemView>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>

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

namespace {

// Where the closed field writes its text. The label is drawn here too (not by the style's own label,
// whose rect differs from this one under a style sheet), so the elision and the drawing agree; a
// small inset keeps the text off the border.
QRect labelRect(const QComboBox *box, const QStyleOptionComboBox &option)
{
    return box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box)
        .adjusted(3, 0, -1, 0);
}

} // namespace

QString kelvaraComboBox::shownText() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return option.fontMetrics.elidedText(option.currentText, Qt::ElideMiddle, labelRect(this, option).width());
}

void kelvaraComboBox::paintEvent(QPaintEvent *event)
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    if (option.editable || !option.currentIcon.isNull()) {
        QComboBox::paintEvent(event);
        return;
    }
    // As QComboBox paints itself, with the text elided instead of cut at the field's edge.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    style()->drawItemText(&painter, labelRect(this, option), Qt::AlignLeft | Qt::AlignVCenter, option.palette,
                          isEnabled(), shownText());
}
