// Plot items and view nodes of the application factory.

#include "kelvaraComposerFactory_p.h"

#include "kelvaraComposerNodeChartView.h"
#include "kelvaraComposerNodeMultipleViews.h"
#include "kelvaraComposerNodePlot3DView.h"
#include "kelvaraComposerNodePlotCurves.h"
#include "kelvaraComposerNodePlotHistogram.h"
#include "kelvaraComposerNodePlotTimeCondition.h"
#include "kelvaraComposerNodePlotView.h"
#include "kelvaraComposerNodePlot3DIsolines.h"

// Serves plot items such as curves and histograms as well as the views, through one table from
// type string to maker. An unknown string gives null, not a default view.
moxComposerNode *kelvaraComposerFactoryCreatePlot(const QString &type)
{
    // Initialised once, even if two threads make the first call together, as the language
    // guarantees for local statics. kelvaraPlotView and kelvaraPlot3DView lead to different
    // classes, so the 3D part of a key matters.
    static const kelvaraComposerFactoryMakers makers = {
        {"kelvaraPlotTimeCondition", kelvaraComposerFactoryMake<kelvaraComposerNodePlotTimeCondition>},
        {"kelvaraPlotCurves", kelvaraComposerFactoryMake<kelvaraComposerNodePlotCurves>},
        {"kelvaraPlotHistogram", kelvaraComposerFactoryMake<kelvaraComposerNodePlotHistogram>},
        {"kelvaraPlotView", kelvaraComposerFactoryMake<kelvaraComposerNodePlotView>},
        {"kelvaraPlot3DView", kelvaraComposerFactoryMake<kelvaraComposerNodePlot3DView>},
        {"kelvaraChartView", kelvaraComposerFactoryMake<kelvaraComposerNodeChartView>},
        {"kelvaraMultipleViews", kelvaraComposerFactoryMake<kelvaraComposerNodeMultipleViews>},
        {"kelvaraPlot3DIsolines", kelvaraComposerFactoryMake<kelvaraComposerNodePlot3DIsolines>},
    };
    return kelvaraComposerFactoryFind(makers, type);
}
