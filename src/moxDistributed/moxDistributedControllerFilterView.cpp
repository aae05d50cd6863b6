/*
 * Builds a tree of filter toggles and turns each click into a flag in one of five sets. The
 * enumerator lists drive both sides: addGroup makes one button per entry and numbers it by
 * position, and toggle uses that number to find the entry again. A click goes from the group's
 * idClicked to the matching slot, which flips the flag and then emits updated. The flags are not
 * read back from the buttons; the two agree because both start off and both change once per click.
 */
#include "moxDistributedControllerFilterView.h"

#include "moxDistributedControllerStatusModel.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include <initializer_list>

class moxDistributedControllerFilterViewPrivate
{
public:
    moxDistributedControllerStatusModelFilter::NetworkFlags network;
    moxDistributedControllerStatusModelFilter::StateFlags state;
    moxDistributedControllerStatusModelFilter::BrandFlags brand;
    moxDistributedControllerStatusModelFilter::ArchFlags architecture;
    moxDistributedControllerStatusModelFilter::ModelFlags model;
};

namespace {
using N = moxDistributedNode;
using C = moxDistributedCpu;
// An entry's position fixes its place on screen and its button id (position + 1). addGroup and the
// slot's toggle call must get the same list, or a click would flip another enumerator's flag.
const std::initializer_list<N::Network> networks = {N::Ethernet1G,   N::Ethernet10G,   N::Myrinet2G,
                                                    N::Myrinet10G,   N::Infiniband10G, N::Infiniband20G,
                                                    N::Infiniband40G};
const std::initializer_list<N::State> states = {N::Free, N::Busy, N::Down, N::StandBy, N::Absent};
const std::initializer_list<N::Brand> brands = {N::Hp, N::Ibm, N::Dell, N::Carri};
const std::initializer_list<C::Architecture> architectures = {C::x86, C::x86_64};
const std::initializer_list<C::Model> models = {C::Xeon, C::Opteron};

// A titled top-level item over a group box of toggles, one per enumerator, ids from 1.
template <typename Enum>
QButtonGroup *addGroup(QTreeWidget *tree, const QString &title, std::initializer_list<Enum> enumerators)
{
    auto *top = new QTreeWidgetItem(tree, QStringList(title));
    // The box gets a child row of its own, so collapsing the titled item hides all its buttons at
    // once.
    auto *holder = new QTreeWidgetItem(top);
    auto *box = new QGroupBox(tree);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    // The group belongs to the box and the box to the tree, so none of them needs a delete.
    auto *group = new QButtonGroup(box);
    // Radio buttons in an exclusive group would uncheck each other while the flags of the
    // unchecked ones stayed set. Non-exclusive, they work like check boxes, and a second click
    // turns a button off.
    group->setExclusive(false);
    int id = 1;
    for (Enum value : enumerators) {
        auto *button = new QRadioButton(toString(value).toString(), box);
        layout->addWidget(button);
        group->addButton(button, id++);
    }
    tree->setItemWidget(holder, 0, box);
    top->setExpanded(false);
    return group;
}

// Flips the flag of the id's enumerator; an id outside the list changes nothing.
template <typename Enum> void toggle(QFlags<Enum> &flags, int id, std::initializer_list<Enum> enumerators)
{
    if (id < 1 || id > int(enumerators.size()))
        return;
    // XOR sets the flag on one click and clears it on the next. With networks, id 3 reads the
    // entry at index 2, Myrinet2G.
    flags ^= *(enumerators.begin() + (id - 1));
}
} // namespace

moxDistributedControllerFilterView::moxDistributedControllerFilterView(QWidget *parent)
    : QTreeWidget(parent), d(new moxDistributedControllerFilterViewPrivate)
{
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setFrameShape(QFrame::NoFrame);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setHeaderLabels(QStringList(QStringLiteral("Filters")));

    // idClicked comes from clicks and not from setChecked, so checking a button in code would
    // leave its flag unchanged.
    connect(addGroup(this, QStringLiteral("Network"), networks), &QButtonGroup::idClicked, this,
            &moxDistributedControllerFilterView::onNetworkButtonClicked);
    connect(addGroup(this, QStringLiteral("State"), states), &QButtonGroup::idClicked, this,
            &moxDistributedControllerFilterView::onStateButtonClicked);
    connect(addGroup(this, QStringLiteral("Brand"), brands), &QButtonGroup::idClicked, this,
            &moxDistributedControllerFilterView::onBrandButtonClicked);
    connect(addGroup(this, QStringLiteral("Architecture"), architectures), &QButtonGroup::idClicked, this,
            &moxDistributedControllerFilterView::onArchButtonClicked);
    connect(addGroup(this, QStringLiteral("Model"), models), &QButtonGroup::idClicked, this,
            &moxDistributedControllerFilterView::onModelButtonClicked);
}

moxDistributedControllerFilterView::~moxDistributedControllerFilterView()
{
    delete d;
}

moxDistributedControllerStatusModelFilter::NetworkFlags
moxDistributedControllerFilterView::networkFlags() const
{
    return d->network;
}

moxDistributedControllerStatusModelFilter::StateFlags moxDistributedControllerFilterView::stateFlags() const
{
    return d->state;
}

moxDistributedControllerStatusModelFilter::BrandFlags moxDistributedControllerFilterView::brandFlags() const
{
    return d->brand;
}

moxDistributedControllerStatusModelFilter::ArchFlags moxDistributedControllerFilterView::archFlags() const
{
    return d->architecture;
}

moxDistributedControllerStatusModelFilter::ModelFlags moxDistributedControllerFilterView::modelFlags() const
{
    return d->model;
}

QSize moxDistributedControllerFilterView::sizeHint() const
{
    return QSize(100, 200);
}

void moxDistributedControllerFilterView::onNetworkButtonClicked(int id)
{
    toggle(d->network, id, networks);
    // Emitted after the flip, because a directly connected listener runs inside this call and must
    // read the new flags. The other four slots keep the same order.
    emit updated();
}

void moxDistributedControllerFilterView::onStateButtonClicked(int id)
{
    toggle(d->state, id, states);
    emit updated();
}

void moxDistributedControllerFilterView::onBrandButtonClicked(int id)
{
    toggle(d->brand, id, brands);
    emit updated();
}

void moxDistributedControllerFilterView::onArchButtonClicked(int id)
{
    toggle(d->architecture, id, architectures);
    emit updated();
}

void moxDistributedControllerFilterView::onModelButtonClicked(int id)
{
    toggle(d->model, id, models);
    emit updated();
}
