#ifndef KELVARACOMPOSERNODESUPPORT_P_H
#define KELVARACOMPOSERNODESUPPORT_P_H

// What the application nodes repeat: reading a port that may be unconnected or carry nothing, the low
// 32 bits of an integer port, the process pick-up and the line of a failed update.

#include "kelvaraComposerMetaTypes.h"
#include "kelvaraComposerNodeTable.h"

#include <moxComposer/moxComposerNodeLeafView>
#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterEmitterVector>
#include <moxComposer/moxComposerTransmitterReceiver>
#include <moxComposer/moxComposerTransmitterReceiverVector>
#include <moxCore/moxAbstractProcess>
#include <moxCore/moxAbstractViewFactory>
#include <moxLog/moxLog>

#include <kelvaraHJB/kelvaraSparseMatrix>

#include <QtGlobal>

#include <cstring>
#include <type_traits>

// The grid reader's limit on the points of one dimension.
const long long kelvaraComposerGridMaximumPoints = 10000000;

namespace kelvaraComposerSupport {

// A port counts as missing when nothing is connected or its source carries nothing.
template <class Receiver> inline bool missing(Receiver &r)
{
    return !kelvaraComposerCarries(r);
}

// The port's value read without a copy (constData: the source's own object unless the policy is
// CopyAlways), null when missing. Non-const, for the interfaces' setters that take plain pointers.
template <class Receiver>
inline auto value(Receiver &r) -> std::remove_const_t<std::remove_pointer_t<decltype(r.constData())>> *
{
    return r.isEmpty() ? nullptr
                       : const_cast<std::remove_const_t<std::remove_pointer_t<decltype(r.constData())>> *>(
                             r.constData());
}

// The value for change in place (data): the source's own object under NoCopy.
template <class Receiver> inline auto writable(Receiver &r) -> decltype(r.data())
{
    return r.isEmpty() ? nullptr : r.data();
}

inline int low32(long long v)
{
    return static_cast<int>(static_cast<qint32>(static_cast<quint32>(static_cast<quint64>(v))));
}

// The node's process as the interface (another interface counts as none), read anew on every run.
template <class Interface> inline void pickUp(moxComposerNodeLeafProcess *node, Interface *&current)
{
    current = kelvaraComposerProcess<Interface>(node);
}

// The Warn line of a failed update (the node table's), followed by what the process says.
inline void warnUpdate(moxComposerNodeLeafProcess *node, int result, const QString &detail)
{
    kelvaraComposerNodeTable::log(moxLog::Warn,
                                  QStringLiteral("update of implementation %1 failed in %2 node (%3): %4")
                                      .arg(node->currentImplementation(), node->titleHint())
                                      .arg(result)
                                      .arg(detail));
}

// update() of the node's process, with the node table's Warn line when it fails.
inline int update(moxComposerNodeLeafProcess *node, moxAbstractProcess *process)
{
    return kelvaraComposerUpdate(node, process);
}

// Whether the first n lines of the matrix exist and their column ids lie below n.
inline bool fitsProduct(kelvaraSparseMatrix &a, int n)
{
    if (a.lineNumber() < n)
        return false;
    const int *rows = a.pointerLineVector();
    const int *columns = a.pointerColumnVector();
    if (n == 0)
        return true;
    for (int k = rows[0]; k < rows[n]; ++k) {
        if (columns[k] < 0 || columns[k] >= n)
            return false;
    }
    return true;
}

// Copies only the coefficients of source into target when both have the same structure (the same
// structure stamp and counts); false otherwise, target unchanged.
inline bool copyCoefficientsIfSamePattern(const kelvaraSparseMatrix &source, kelvaraSparseMatrix &target)
{
    if (source.structureStamp() != target.structureStamp() || source.lineNumber() != target.lineNumber() ||
        source.nonZeroCoefficientsNumber() != target.nonZeroCoefficientsNumber())
        return false;
    const long long n = source.nonZeroCoefficientsNumber();
    if (n > 0)
        std::memcpy(target.pointerCoefficientVector(), &source.coefficients().at(0),
                    size_t(n) * sizeof(double));
    return true;
}

// The view a view node draws into: the leaf's own view when one was chosen, else the view factory's
// view of the received name, asked once and then kept. A view of another type counts as none.
template <class View>
inline View *findView(moxComposerNodeLeafView *node, moxAbstractView *&current,
                      moxComposerTransmitterReceiver<QString> &nameInput, QString &name)
{
    if (node->implementationHasChanged())
        current = node->view();
    const QString *text = value(nameInput);
    name = text ? *text : QString();
    if (!current && !name.isEmpty()) {
        moxAbstractView *named = moxAbstractViewFactory::instance()->view(name);
        if (qobject_cast<View *>(named))
            current = named;
    }
    return qobject_cast<View *>(current);
}

} // namespace kelvaraComposerSupport

#endif
