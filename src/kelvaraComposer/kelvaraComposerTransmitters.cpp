// The typed ports of the application's transmitted types, made once here so that every type
// compiles with the ports' copy rules.

#include "kelvaraComposerMetaTypes.h"

#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterReceiver>

// Each use expands to two explicit instantiations, which compile the ordinary members of both port
// templates for T, so a type that breaks them fails here even if no node uses it.
#define KELVARA_COMPOSER_PORTS(T)                                                                            \
    template class moxComposerTransmitterReceiver<T>;                                                        \
    template class moxComposerTransmitterEmitter<T>;

// List a type once only, as a second explicit instantiation of the same type is an error. A type
// with a comma in its template arguments needs an alias, because the preprocessor would read two
// macro arguments.
KELVARA_COMPOSER_PORTS(Spot)
KELVARA_COMPOSER_PORTS(Tax)
KELVARA_COMPOSER_PORTS(Utility)
KELVARA_COMPOSER_PORTS(Wealth)
KELVARA_COMPOSER_PORTS(Emission)
KELVARA_COMPOSER_PORTS(Control)
KELVARA_COMPOSER_PORTS(PowerPlant)
KELVARA_COMPOSER_PORTS(PowerArray)
KELVARA_COMPOSER_PORTS(Optimizer)
KELVARA_COMPOSER_PORTS(kelvaraData)
KELVARA_COMPOSER_PORTS(kelvaraReferencePeriod)
KELVARA_COMPOSER_PORTS(kelvaraStructuredGrid)
KELVARA_COMPOSER_PORTS(kelvaraStructuredGridBoundary)
KELVARA_COMPOSER_PORTS(kelvaraSparseMatrix)
KELVARA_COMPOSER_PORTS(kelvaraPlotHistogram)
KELVARA_COMPOSER_PORTS(kelvaraPlotCurves)
KELVARA_COMPOSER_PORTS(moxAbstractView)
KELVARA_COMPOSER_PORTS(QVectorDouble)
KELVARA_COMPOSER_PORTS(QVectorInt)
KELVARA_COMPOSER_PORTS(QVectorDoubleList)
KELVARA_COMPOSER_PORTS(StdMapStringDouble)
template class moxComposerTransmitterReceiver<QStringList>;
