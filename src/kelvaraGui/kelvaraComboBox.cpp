/*
 * Builds combo boxes that take no keyboard focus and size themselves to their items. Both
 * constructors share setUp and differ in the initial items and the list's vertical size policy.
 */
#include "kelvaraComboBox.h"

#include <QAbstractItemView>

namespace {

void setUp(QComboBox *box, QSizePolicy::Policy listVertical)
{
    box->setFocusPolicy(Qt::NoFocus);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    box->view()->setSizePolicy(QSizePolicy::Minimum, listVertical);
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
