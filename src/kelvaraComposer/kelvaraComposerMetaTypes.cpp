/*
 * Makes the application's value and pointer types known to Qt's meta-type system by name, so that
 * they can be stored in variants and found from a string. A static initialiser runs the
 * registration when the library loads. The histogram takes a path of its own, with hand-written
 * construct and destruct functions, because the usual template needs a copy constructor. The
 * warning for refused histogram copies is also defined here and is reached from the copy rule in
 * the header.
 */
#include "kelvaraComposerMetaTypes.h"

#include <moxLog/moxLog>

#include <new>

namespace {

// Ends the object's life without freeing its memory, because the storage belongs to whoever asked
// the meta-type to construct in place.
void destructHistogram(void *where)
{
    static_cast<kelvaraPlotHistogram *>(where)->~kelvaraPlotHistogram();
}

// Qt passes the source of a copy as the second argument. It is ignored, so a requested copy also
// comes out as a new empty histogram.
void *constructHistogram(void *where, const void *)
{
    return new (where) kelvaraPlotHistogram;
}

} // namespace

int kelvaraComposerRegisterHistogramType()
{
    // The local static registers once and keeps the id for later calls. This function takes the
    // name as already normalised, so it must contain no stray spaces.
    static const int id = QMetaType::registerNormalizedType(
        QByteArrayLiteral("kelvaraPlotHistogram"), destructHistogram, constructHistogram,
        int(sizeof(kelvaraPlotHistogram)), QMetaType::NeedsConstruction | QMetaType::NeedsDestruction,
        &kelvaraPlotHistogram::staticMetaObject);
    return id;
}

// Only logs; the copy rule that calls it then returns null.
void moxComposerValue::refusedCopy(const char *type)
{
    moxWarn() << "A" << type << "cannot be copied; set the receiver to NoCopy";
}

// Calling it again is harmless: a name already registered for the same type gives back its
// existing id.
void kelvaraComposerRegisterMetaTypes()
{
    qRegisterMetaType<Spot>("Spot");
    qRegisterMetaType<Spot *>("Spot*");
    qRegisterMetaType<Tax>("Tax");
    qRegisterMetaType<Tax *>("Tax*");
    qRegisterMetaType<Utility>("Utility");
    qRegisterMetaType<Utility *>("Utility*");
    qRegisterMetaType<Wealth>("Wealth");
    qRegisterMetaType<Wealth *>("Wealth*");
    qRegisterMetaType<Emission>("Emission");
    qRegisterMetaType<Emission *>("Emission*");
    qRegisterMetaType<Control>("Control");
    qRegisterMetaType<Control *>("Control*");
    qRegisterMetaType<PowerPlant>("PowerPlant");
    qRegisterMetaType<PowerPlant *>("PowerPlant*");
    qRegisterMetaType<PowerArray>("PowerArray");
    qRegisterMetaType<PowerArray *>("PowerArray*");
    qRegisterMetaType<Optimizer>("Optimizer");
    qRegisterMetaType<Optimizer *>("Optimizer*");
    qRegisterMetaType<kelvaraData>("kelvaraData");
    // Qt normalises these names, so the space before the star makes no difference to lookups.
    qRegisterMetaType<kelvaraData *>("kelvaraData *");
    qRegisterMetaType<kelvaraReferencePeriod>("kelvaraReferencePeriod");
    qRegisterMetaType<kelvaraReferencePeriod *>("kelvaraReferencePeriod *");
    qRegisterMetaType<kelvaraStructuredGrid>("kelvaraStructuredGrid");
    qRegisterMetaType<kelvaraStructuredGrid *>("kelvaraStructuredGrid *");
    qRegisterMetaType<kelvaraStructuredGridBoundary>("kelvaraStructuredGridBoundary");
    qRegisterMetaType<kelvaraStructuredGridBoundary *>("kelvaraStructuredGridBoundary *");
    qRegisterMetaType<kelvaraSparseMatrix>("kelvaraSparseMatrix");
    qRegisterMetaType<kelvaraSparseMatrix *>("kelvaraSparseMatrix*");
    // Goes through the hand-made registration, while the pointer on the next line can use the
    // ordinary template because copying a pointer copies no histogram.
    kelvaraComposerRegisterHistogramType();
    qRegisterMetaType<kelvaraPlotHistogram *>("kelvaraPlotHistogram *");
    qRegisterMetaType<kelvaraPlotCurves>("kelvaraPlotCurves");
    qRegisterMetaType<kelvaraPlotCurves *>("kelvaraPlotCurves *");
    qRegisterMetaType<moxAbstractView>("moxAbstractView");
    qRegisterMetaType<moxAbstractView *>("moxAbstractView*");
    qRegisterMetaType<QVectorDouble>("QVectorDouble");
    qRegisterMetaType<QVectorDouble *>("QVectorDouble*");
    // The elements are qlonglong, so they are 64 bits wide despite the name.
    qRegisterMetaType<QVectorInt>("QVectorInt");
    qRegisterMetaType<QVectorInt *>("QVectorInt*");
    qRegisterMetaType<QVectorDoubleList>("QVectorDoubleList");
    qRegisterMetaType<QVectorDoubleList *>("QVectorDoubleList*");
    qRegisterMetaType<StdMapStringDouble>("StdMapStringDouble");
    qRegisterMetaType<StdMapStringDouble *>("StdMapStringDouble*");
    // From here on only pointers are registered, since Qt already knows the value types.
    qRegisterMetaType<QString *>("QString*");
    qRegisterMetaType<QStringList *>("QStringList*");
    qRegisterMetaType<double *>("qreal*");
    qRegisterMetaType<qlonglong *>("qlonglong*");
}

// Runs during static initialisation, before any code that looks the names up through a loaded
// library.
Q_CONSTRUCTOR_FUNCTION(kelvaraComposerRegisterMetaTypes)
