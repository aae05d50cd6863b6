/*
 * Presents a vector or a list of data pointers, read-only or modifiable, through one interface.
 * The constructor records the kind and puts the given container in the matching field, then fills
 * the other fields with internal containers. Lookups and edits switch on the kind and work
 * directly on the given container, and edits of the read-only kinds are refused with a debug
 * message. The internal containers serve vector() and list() as buffers when the requested form
 * differs from the stored one.
 */
#include "moxAbstractDataComposite.h"
#include "moxAbstractDataComposite_p.h"

#include <QDebug>

#include <limits>

namespace {

void report(const char *signature, const char *message)
{
    qDebug() << signature << message;
}

// Positions are 32-bit in the containers; out-of-range starts are brought inside that range.
int clampedFrom(qlonglong from)
{
    // For example, 4294967296 becomes 2147483647 and the search finds nothing, where a plain
    // narrowing could yield 0 and search from the start.
    if (from > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (from < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(from);
}

// Fills the fields that the kind leaves free with internal containers.
void completeWithInternals(moxAbstractDataCompositePrivate *dc)
{
    // The null tests decide what gets filled, so the constructor must set its own field first. The
    // container is stored twice because the owned field marks it for deletion; a caller's
    // container never gets an owned entry here.
    if (!dc->constVector)
        dc->constVector = dc->ownedConstVector = new QVector<moxAbstractData *>;
    if (!dc->vector)
        dc->vector = dc->ownedVector = new QVector<moxAbstractData *>;
    if (!dc->constList)
        dc->constList = dc->ownedConstList = new QList<moxAbstractData *>;
    if (!dc->list)
        dc->list = dc->ownedList = new QList<moxAbstractData *>;
}

// Bad indexes give null instead of a read outside the container.
moxAbstractData *elementAt(const moxAbstractDataCompositePrivate *dc, qlonglong index, const char *signature)
{
    qlonglong size = 0;
    switch (dc->kind) {
    case 1:
        size = dc->constVector->size();
        break;
    case 2:
        size = dc->vector->size();
        break;
    case 3:
        size = dc->constList->size();
        break;
    case 4:
        size = dc->list->size();
        break;
    default:
        report(signature, "Composite data is empty. Returns NULL.");
        return nullptr;
    }
    // With three elements, indexes 0 to 2 pass, while -1 and 3 are reported. An empty container
    // rejects every index.
    if (index < 0 || index >= size) {
        report(signature, "Index out of range. Returns NULL.");
        return nullptr;
    }
    // The index is below the container's size here, so the narrowing keeps its value.
    const int i = int(index);
    switch (dc->kind) {
    case 1:
        return dc->constVector->at(i);
    case 2:
        return dc->vector->at(i);
    case 3:
        return dc->constList->at(i);
    // Kinds outside 1 to 4 have already returned above, so this branch is the modifiable list.
    default:
        return dc->list->at(i);
    }
}

} // namespace

moxAbstractDataComposite::moxAbstractDataComposite(const QVector<moxAbstractData *> &vector, moxAbstractData *parent)
    : moxAbstractData(parent), dc(new moxAbstractDataCompositePrivate)
{
    dc->kind = 1;
    // Only the address is kept, so later changes the caller makes to the vector show through the
    // composite. No owned field is set, which leaves the vector alone on destruction.
    dc->constVector = &vector;
    completeWithInternals(dc);
}

moxAbstractDataComposite::moxAbstractDataComposite(QVector<moxAbstractData *> &vector, moxAbstractData *parent)
    : moxAbstractData(parent), dc(new moxAbstractDataCompositePrivate)
{
    dc->kind = 2;
    dc->vector = &vector;
    completeWithInternals(dc);
}

moxAbstractDataComposite::moxAbstractDataComposite(const QList<moxAbstractData *> &list, moxAbstractData *parent)
    : moxAbstractData(parent), dc(new moxAbstractDataCompositePrivate)
{
    dc->kind = 3;
    dc->constList = &list;
    completeWithInternals(dc);
}

moxAbstractDataComposite::moxAbstractDataComposite(QList<moxAbstractData *> &list, moxAbstractData *parent)
    : moxAbstractData(parent), dc(new moxAbstractDataCompositePrivate)
{
    dc->kind = 4;
    dc->list = &list;
    completeWithInternals(dc);
}

moxAbstractDataComposite::moxAbstractDataComposite(QVector<moxAbstractData *> *vector)
    : moxAbstractData(nullptr), dc(new moxAbstractDataCompositePrivate)
{
    dc->kind = 2;
    // Setting the owned field is what makes this an adoption. A null argument gives an empty,
    // modifiable composite, so the field is never null.
    dc->vector = dc->ownedVector = vector ? vector : new QVector<moxAbstractData *>;
    completeWithInternals(dc);
}

moxAbstractDataComposite::moxAbstractDataComposite(QList<moxAbstractData *> *list)
    : moxAbstractData(nullptr), dc(new moxAbstractDataCompositePrivate)
{
    dc->kind = 4;
    dc->list = dc->ownedList = list ? list : new QList<moxAbstractData *>;
    completeWithInternals(dc);
}

moxAbstractDataComposite::~moxAbstractDataComposite()
{
    // A caller's container has a null owned field, and deleting null does nothing. The elements
    // are pointers and are left untouched.
    delete dc->ownedConstVector;
    delete dc->ownedVector;
    delete dc->ownedConstList;
    delete dc->ownedList;
    delete dc;
}

moxAbstractDataComposite *moxAbstractDataComposite::createFromVectorCopy(const QVector<moxAbstractData *> &vector)
{
    // The pointer argument selects the adopting constructor, so the result is of kind 2 and can be
    // edited even though the source is read-only. The pointers are copied, not the data objects,
    // and the composite has no parent.
    return new moxAbstractDataComposite(new QVector<moxAbstractData *>(vector));
}

moxAbstractDataComposite *moxAbstractDataComposite::createFromVectorCopy(QVector<moxAbstractData *> &vector)
{
    return new moxAbstractDataComposite(new QVector<moxAbstractData *>(vector));
}

moxAbstractDataComposite *moxAbstractDataComposite::createFromListCopy(const QList<moxAbstractData *> &list)
{
    // As with the vector copies, adoption makes this a modifiable composite, here of kind 4, whose
    // edits do not reach the source list.
    return new moxAbstractDataComposite(new QList<moxAbstractData *>(list));
}

moxAbstractDataComposite *moxAbstractDataComposite::createFromListCopy(QList<moxAbstractData *> &list)
{
    return new moxAbstractDataComposite(new QList<moxAbstractData *>(list));
}

void moxAbstractDataComposite::append(moxAbstractData *data)
{
    static const char signature[] = "void moxAbstractDataComposite::append(moxAbstractData*)";
    switch (dc->kind) {
    case 1:
        report(signature, "Composite data is of type const vector. Adding data failed");
        break;
    case 2:
        // Null and duplicate pointers are accepted as they are. For a composite built on a
        // caller's vector, this changes that vector.
        dc->vector->append(data);
        break;
    case 3:
        report(signature, "Composite data is of type const list. Adding data failed");
        break;
    case 4:
        dc->list->append(data);
        break;
    default:
        report(signature, "Composite data has no type. Adding data failed");
    }
}

void moxAbstractDataComposite::remove(moxAbstractData *data)
{
    static const char signature[] = "void moxAbstractDataComposite::remove(moxAbstractData*)";
    switch (dc->kind) {
    case 1:
        report(signature, "Composite data is of type const vector. Removing data failed");
        break;
    case 2:
        // Every occurrence goes: removing a from a, b, a leaves b. An absent pointer changes
        // nothing, and the data object itself is not deleted.
        dc->vector->removeAll(data);
        break;
    case 3:
        report(signature, "Composite data is of type const list. Removing data failed");
        break;
    case 4:
        dc->list->removeAll(data);
        break;
    default:
        report(signature, "Composite data is empty. Removing data failed");
    }
}

bool moxAbstractDataComposite::has(moxAbstractData *data) const
{
    switch (dc->kind) {
    case 1:
        // Elements are compared as pointers, so an equal but distinct data object is not found.
        return dc->constVector->contains(data);
    case 2:
        return dc->vector->contains(data);
    case 3:
        return dc->constList->contains(data);
    case 4:
        return dc->list->contains(data);
    default:
        report("bool moxAbstractDataComposite::has(moxAbstractData*) const", "Composite data is empty. Returns false.");
        return false;
    }
}

// An empty container gives 0 silently; the message is kept for a composite without a kind.
qlonglong moxAbstractDataComposite::count()
{
    switch (dc->kind) {
    case 1:
        return dc->constVector->size();
    case 2:
        return dc->vector->size();
    case 3:
        return dc->constList->size();
    case 4:
        return dc->list->size();
    default:
        report("qlonglong moxAbstractDataComposite::count()", "Composite data is empty. Returns 0.");
        return 0;
    }
}

qlonglong moxAbstractDataComposite::indexOf(moxAbstractData *data, qlonglong from)
{
    // Qt counts a negative start back from the end, so -1 with three elements begins at index 2. A
    // start past the end gives -1.
    const int start = clampedFrom(from);
    switch (dc->kind) {
    case 1:
        return dc->constVector->indexOf(data, start);
    case 2:
        return dc->vector->indexOf(data, start);
    case 3:
        return dc->constList->indexOf(data, start);
    case 4:
        return dc->list->indexOf(data, start);
    default:
        report("qlonglong moxAbstractDataComposite::indexOf(moxAbstractData*, qlonglong)",
               "Composite data is empty. Returns -1.");
        return -1;
    }
}

moxAbstractData *moxAbstractDataComposite::at(qlonglong index)
{
    return elementAt(dc, index, "moxAbstractData* moxAbstractDataComposite::at(qlonglong)");
}

const moxAbstractData *moxAbstractDataComposite::at(qlonglong index) const
{
    return elementAt(dc, index, "const moxAbstractData* moxAbstractDataComposite::at(qlonglong) const");
}

int moxAbstractDataComposite::type()
{
    return dc->kind;
}

// Kinds 1 and 2 return the container in use. For the list kinds each call rewrites the internal
// vector, so an earlier reference shows the new content, and edits made to the composite appear
// there only after another call.
const QVector<moxAbstractData *> &moxAbstractDataComposite::vector() const
{
    switch (dc->kind) {
    case 1:
        return *dc->constVector;
    case 3:
        *dc->vector = dc->constList->toVector();
        return *dc->vector;
    case 4:
        *dc->vector = dc->list->toVector();
        return *dc->vector;
    default:
        return *dc->vector;
    }
}

QVector<moxAbstractData *> &moxAbstractDataComposite::vector()
{
    // The caller's vector is read-only and cannot be returned as modifiable, so its content is
    // copied to the internal one. The other kinds go through the const overload, called for its
    // refresh; the cast keeps this method from calling itself.
    if (dc->kind == 1)
        *dc->vector = *dc->constVector;
    else
        static_cast<const moxAbstractDataComposite *>(this)->vector();
    // Only for kind 2 is this the composite's real container; for the other kinds, edits through
    // the reference do not reach the elements and are overwritten by the next call.
    return *dc->vector;
}

// Mirrors vector(): the list kinds return their own container, and the vector kinds refresh the
// internal list on each call.
const QList<moxAbstractData *> &moxAbstractDataComposite::list() const
{
    switch (dc->kind) {
    case 1:
        *dc->list = dc->constVector->toList();
        return *dc->list;
    case 2:
        *dc->list = dc->vector->toList();
        return *dc->list;
    case 3:
        return *dc->constList;
    default:
        return *dc->list;
    }
}

QList<moxAbstractData *> &moxAbstractDataComposite::list()
{
    // Kind 3 needs a copy for the same reason as kind 1 in vector(). Only kind 4 returns the real
    // container for editing.
    if (dc->kind == 3)
        *dc->list = *dc->constList;
    else
        static_cast<const moxAbstractDataComposite *>(this)->list();
    return *dc->list;
}
