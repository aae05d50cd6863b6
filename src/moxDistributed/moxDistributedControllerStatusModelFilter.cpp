/*
 * Decides row by row whether the cells of the status tree match five sets of flags. Each setter
 * stores its set and calls invalidateFilter(), which makes the proxy ask filterAcceptsRow() again.
 * That method reads columns 1 to 5 of the source row as text and hands each to passes() with the
 * enumerators to compare.
 */
#include "moxDistributedControllerStatusModelFilter.h"
#include "moxDistributedControllerStatusModelFilter_p.h"

#include "moxDistributedControllerStatusModel.h"

#include <initializer_list>

namespace {
// False when the cell shows one of the enumerators whose flag is not in a non-empty set.
template <typename Enum>
bool passes(const QString &text, QFlags<Enum> flags, std::initializer_list<Enum> enumerators)
{
    if (!flags)
        return true;
    // With only Busy set, a node reading Free matches the enumerator Free, whose flag is missing,
    // and is rejected. A text that matches no enumerator, such as the filler in a core row's state
    // column, passes.
    for (Enum value : enumerators)
        if (text == toString(value).toString() && !flags.testFlag(value))
            return false;
    return true;
}
} // namespace

moxDistributedControllerStatusModelFilter::moxDistributedControllerStatusModelFilter(QObject *parent)
    : QSortFilterProxyModel(parent), d(new moxDistributedControllerStatusModelFilterPrivate)
{
    setDynamicSortFilter(true);
}

moxDistributedControllerStatusModelFilter::~moxDistributedControllerStatusModelFilter()
{
    delete d;
}

void moxDistributedControllerStatusModelFilter::setNetworkFlags(NetworkFlags flags)
{
    d->networkFlags = flags;
    invalidateFilter();
}

void moxDistributedControllerStatusModelFilter::setStateFlags(StateFlags flags)
{
    d->stateFlags = flags;
    invalidateFilter();
}

void moxDistributedControllerStatusModelFilter::setBrandFlags(BrandFlags flags)
{
    d->brandFlags = flags;
    invalidateFilter();
}

void moxDistributedControllerStatusModelFilter::setArchFlags(ArchFlags flags)
{
    d->archFlags = flags;
    invalidateFilter();
}

void moxDistributedControllerStatusModelFilter::setModelFlags(ModelFlags flags)
{
    d->modelFlags = flags;
    invalidateFilter();
}

bool moxDistributedControllerStatusModelFilter::filterAcceptsRow(int sourceRow,
                                                                 const QModelIndex &sourceParent) const
{
    const QAbstractItemModel *source = sourceModel();
    if (!source)
        return true;
    auto text = [&](int column) { return source->index(sourceRow, column, sourceParent).data().toString(); };
    using N = moxDistributedNode;
    using C = moxDistributedCpu;
    // The numbers follow the column order of the status model. Node rows have only filler in
    // columns 4 and 5, so architecture and model flags reject core rows while the node itself
    // stays.
    return passes(text(1), d->networkFlags,
                  {N::Ethernet1G, N::Ethernet10G, N::Myrinet2G, N::Myrinet10G, N::Infiniband10G,
                   N::Infiniband20G, N::Infiniband40G}) &&
           passes(text(2), d->stateFlags, {N::Free, N::Busy, N::Down, N::StandBy, N::Absent}) &&
           passes(text(3), d->brandFlags, {N::Hp, N::Ibm, N::Dell, N::Carri}) &&
           passes(text(4), d->archFlags, {C::x86, C::x86_64}) &&
           passes(text(5), d->modelFlags, {C::Xeon, C::Opteron});
}
