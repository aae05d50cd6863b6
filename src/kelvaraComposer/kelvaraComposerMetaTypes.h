#ifndef KELVARACOMPOSERMETATYPES_H
#define KELVARACOMPOSERMETATYPES_H

// Meta-types of the values that cross the ports of the application nodes, with their pointer
// types; the library registers them under their names when it is loaded. Models without a sound
// copy through their static type (spot models, plot items) get their own copy rules for the
// receivers.

#include <moxComposer/ports/moxComposerMetaTypes.h>

#include <kelvaraCore/kelvaraData.h>
#include <kelvaraCore/kelvaraReferencePeriod.h>
#include <kelvaraHJB/kelvaraSparseMatrix.h>
#include <kelvaraHJB/kelvaraStructuredGrid.h>
#include <kelvaraHJB/kelvaraStructuredGridBoundary.h>
#include <kelvaraModelProductElec/Control.h>
#include <kelvaraModelProductElec/Emission.h>
#include <kelvaraModelProductElec/Tax.h>
#include <kelvaraModelProductElec/Utility.h>
#include <kelvaraModelProductElec/Wealth.h>
#include <kelvaraModelSpot/Spot.h>
#include <kelvaraOptimizer/Optimizer.h>
#include <kelvaraPlants/PowerArray.h>
#include <kelvaraPlants/PowerPlant.h>
#include <kelvaraPlot/kelvaraPlotCurve.h>
#include <kelvaraPlot/kelvaraPlotHistogram.h>
#include <moxCore/moxAbstractView.h>

#include <QList>
#include <QMetaType>
#include <QVector>

#include <map>
#include <string>

typedef QList<kelvaraPlotCurve *> kelvaraPlotCurves;
typedef QVector<double> QVectorDouble;
typedef QVector<qlonglong> QVectorInt;
typedef QList<QVector<double>> QVectorDoubleList;
typedef std::map<std::string, double> StdMapStringDouble;

Q_DECLARE_METATYPE(Spot)
Q_DECLARE_METATYPE(Spot *)
Q_DECLARE_METATYPE(Tax)
Q_DECLARE_METATYPE(Tax *)
Q_DECLARE_METATYPE(Utility)
Q_DECLARE_METATYPE(Utility *)
Q_DECLARE_METATYPE(Wealth)
Q_DECLARE_METATYPE(Wealth *)
Q_DECLARE_METATYPE(Emission)
Q_DECLARE_METATYPE(Emission *)
Q_DECLARE_METATYPE(Control)
Q_DECLARE_METATYPE(Control *)
Q_DECLARE_METATYPE(PowerPlant)
Q_DECLARE_METATYPE(PowerPlant *)
Q_DECLARE_METATYPE(PowerArray)
Q_DECLARE_METATYPE(PowerArray *)
Q_DECLARE_METATYPE(Optimizer)
Q_DECLARE_METATYPE(Optimizer *)
// QObject pointers are known to Qt without a declaration.
Q_DECLARE_METATYPE(kelvaraData)
Q_DECLARE_METATYPE(kelvaraReferencePeriod)
Q_DECLARE_METATYPE(kelvaraStructuredGrid)
Q_DECLARE_METATYPE(kelvaraStructuredGridBoundary)
Q_DECLARE_METATYPE(kelvaraSparseMatrix)
Q_DECLARE_METATYPE(moxAbstractView)
Q_DECLARE_METATYPE(kelvaraPlotCurves *)
Q_DECLARE_METATYPE(QVectorDouble *)
Q_DECLARE_METATYPE(QVectorInt *)
Q_DECLARE_METATYPE(QVectorDoubleList *)
Q_DECLARE_METATYPE(StdMapStringDouble)
Q_DECLARE_METATYPE(StdMapStringDouble *)

// A histogram is a QObject without copies: its value meta-type is registered by hand, a made
// value being a new empty histogram.
int kelvaraComposerRegisterHistogramType();
template <> struct QMetaTypeId<kelvaraPlotHistogram>
{
    enum
    {
        Defined = 1
    };
    static int qt_metatype_id() { return kelvaraComposerRegisterHistogramType(); }
};

// Registers the 24 rows of value and pointer names (done once when the library loads; callable
// again).
void kelvaraComposerRegisterMetaTypes();

namespace moxComposerValue {

// A spot model is copied as the model it is, never as its base.
template <> inline Spot *copy<Spot>(Spot *s)
{
    return s->clone();
}

// Plot items have no copy: a receiver that would copy one hands out nothing and says so.
void refusedCopy(const char *type);
template <> inline kelvaraPlotHistogram *copy<kelvaraPlotHistogram>(kelvaraPlotHistogram *)
{
    refusedCopy("kelvaraPlotHistogram");
    return nullptr;
}
template <> inline void assign<kelvaraPlotHistogram>(kelvaraPlotHistogram *, kelvaraPlotHistogram *) {}

} // namespace moxComposerValue

#endif // KELVARACOMPOSERMETATYPES_H
