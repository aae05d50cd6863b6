/*
 * Shows curves and histograms in a Qwt plot that the view creates and wraps. Curves are kept in a
 * list of guarded pointers, which drives scaling, colours, lookups and the text content;
 * histograms are only attached to the plot. When an item's visibility or the kind of scale
 * changes, the axes are refitted to the visible curves and the zoomer's base follows. The items
 * stay with their owners, so the destructor has them detached before the plot goes. Export runs
 * from the file dialog through a kelvaraPlotRenderer made for that one call.
 */
#include "kelvaraPlotView.h"
#include "kelvaraPlotView_p.h"

#include "kelvaraColorMap.h"
#include "kelvaraPlotHistogram.h"
#include "kelvaraPlotRenderer.h"
#include "kelvaraTimeScaleDraw.h"
#include "kelvaraTimeScaleEngine.h"

#include <moxCore/moxAbstractViewFactory>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>
#include <QRegularExpression>
#include <qwt_legend.h>
#include <qwt_legend_label.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_histogram.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_zoomer.h>
#include <qwt_scale_engine.h>
#include <qwt_scale_widget.h>
#include <qwt_text.h>

moxAbstractView* createPlotView()
{
    return new kelvaraPlotView(nullptr);
}

// Without a parent the plot gets a hidden QWidget, remembered so that the destructor can delete
// it. The order of the set-up matters: the grid must exist before setGridVisible(), the colours
// before applyStyleSheet(), and setTitleSize() comes before the axis title sizes, which copy the
// title's font.
kelvaraPlotView::kelvaraPlotView(QWidget* parent)
    : moxAbstractView(nullptr)
{
    QWidget* hiddenParent = parent ? nullptr : new QWidget;
    plot = new kelvaraPlotViewPrivate(parent ? parent : hiddenParent);
    plot->hiddenParent = hiddenParent;
    // The curves and histograms belong to their owners: a plot widget deleted before them must only detach
    // their items (Qwt would delete them, and the owners would then detach and delete freed items).
    plot->setAutoDelete(false);

    if (QwtPlotCanvas* canvas = qobject_cast<QwtPlotCanvas*>(plot->canvas()))
        canvas->setFrameStyle(QFrame::NoFrame);
    plot->setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);

    plot->zoomer = new QwtPlotZoomer(QwtPlot::xBottom, QwtPlot::yLeft, plot->canvas(), true);
    // Ctrl and right click returns to the zoom base; a right click alone goes back one zoom step.
    plot->zoomer->setMousePattern(QwtEventPattern::MouseSelect2, Qt::RightButton, Qt::ControlModifier);
    plot->zoomer->setMousePattern(QwtEventPattern::MouseSelect3, Qt::RightButton);

    plot->legendFontSize = 10;
    setLegendVisible(false);

    plot->grid = new QwtPlotGrid;
    plot->grid->setPen(QColor(Qt::black), 0.0, Qt::DotLine);
    plot->grid->setMajorPen(QPen(QBrush(Qt::gray), 0.0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
    plot->grid->attach(plot);
    setGridVisible(false);

    plot->curveAreaAlpha = 0;
    plot->background = Qt::white;
    plot->foreground = Qt::black;

    setTitle(QString());
    setTitleSize(17);
    setAxisTitleSizeX(15);
    setAxisTitleSizeY(15);

    setAxisScaleX(0, 0);
    setAxisScaleY(0, 0);

    applyStyleSheet();
}

kelvaraPlotView::~kelvaraPlotView()
{
    // Items leave the plot while it still exists. The hidden parent is read before the plot is
    // deleted, since the pointer lives in the plot, and is deleted after its child. If an outside
    // parent has already deleted the plot, both deletes act on null.
    emit detach();
    QWidget* hiddenParent = plot ? plot->hiddenParent : nullptr;
    delete plot.data();
    delete hiddenParent;
}

bool kelvaraPlotView::registered()
{
    return moxAbstractViewFactory::instance()->registerViewType("kelvaraPlotView", createPlotView,
                                                                "kelvaraPlotView");
}

QString kelvaraPlotView::identifier() const
{
    return QStringLiteral("kelvaraPlotView");
}

QWidget* kelvaraPlotView::widget()
{
    return plot;
}

void kelvaraPlotView::update()
{
    plot->replot();
}

void kelvaraPlotView::clear()
{
    plot->curves.clear();
    // Detaches every kind of item without deleting it. The grid goes too, which is why
    // setGridVisible() attaches it again and isGridVisible() asks for its plot.
    plot->detachItems(QwtPlotItem::Rtti_PlotItem, false);
    update();
}

// Titles and fonts

void kelvaraPlotView::setTitle(const QString& text)
{
    // Changing a copy of the present title keeps its font; setTitleSize() keeps the text in the
    // same way.
    QwtText title = plot->title();
    title.setText(text);
    plot->setTitle(title);
}

QString kelvaraPlotView::title() const
{
    return plot->title().text();
}

void kelvaraPlotView::setTitleSize(const int& size)
{
    QwtText title = plot->title();
    title.setFont(QFont("verdana", size, QFont::Normal));
    plot->setTitle(title);
}

int kelvaraPlotView::titleSize() const
{
    return plot->title().font().pointSize();
}

void kelvaraPlotView::setAxisTitleX(const QString& text)
{
    setAxisTitle(text, QwtPlot::xBottom);
}

void kelvaraPlotView::setAxisTitleY(const QString& text)
{
    setAxisTitle(text, QwtPlot::yLeft);
}

void kelvaraPlotView::setAxisTitle(const QString& text, const int& axis)
{
    QwtText title = plot->axisTitle(axis);
    title.setText(text);
    plot->setAxisTitle(axis, title);
}

QString kelvaraPlotView::axisTitleX() const
{
    return plot->axisTitle(QwtPlot::xBottom).text();
}

QString kelvaraPlotView::axisTitleY() const
{
    return plot->axisTitle(QwtPlot::yLeft).text();
}

void kelvaraPlotView::setAxisTitleSizeX(const int& size)
{
    setAxisTitleSize(size, QwtPlot::xBottom);
}

void kelvaraPlotView::setAxisTitleSizeY(const int& size)
{
    setAxisTitleSize(size, QwtPlot::yLeft);
}

void kelvaraPlotView::setAxisTitleSize(const int& size, const int& axis)
{
    QFont font = plot->title().font();
    font.setPointSize(size);
    QwtText title = plot->axisTitle(axis);
    title.setFont(font);
    plot->setAxisTitle(axis, title);
}

int kelvaraPlotView::axisTitleSize(const int& axis) const
{
    return plot->axisTitle(axis).font().pointSize();
}

// Scales and ticks

namespace {

// A range without width is widened to one unit around max: 3 to 3 becomes 2.5 to 3.5, and a
// reversed 5 to 2 becomes 1.5 to 2.5.
void setScale(QwtPlot* plot, int axis, double min, double max)
{
    if (min >= max)
        plot->setAxisScale(axis, max - 0.5, max + 0.5);
    else
        plot->setAxisScale(axis, min, max);
}

// The caller hands the new engine to the plot, which then owns it; null for a value outside the
// enum leaves the present engine in place.
QwtScaleEngine* scaleEngine(kelvaraPlotView::Scale scale)
{
    switch (scale) {
    case kelvaraPlotView::Linear:
        return new QwtLinearScaleEngine;
    case kelvaraPlotView::Logarithmic:
        return new QwtLogScaleEngine(10);
    }
    return nullptr;
}

} // namespace

void kelvaraPlotView::setAxisScaleX(const double& min, const double& max)
{
    setScale(plot, QwtPlot::xBottom, min, max);
}

void kelvaraPlotView::setAxisScaleY(const double& min, const double& max)
{
    setScale(plot, QwtPlot::yLeft, min, max);
}

void kelvaraPlotView::setAxisScaleX(const QwtInterval& interval)
{
    setAxisScaleX(interval.minValue(), interval.maxValue());
}

void kelvaraPlotView::setAxisScaleY(const QwtInterval& interval)
{
    setAxisScaleY(interval.minValue(), interval.maxValue());
}

void kelvaraPlotView::setAxisScaleX(Scale scale)
{
    if (QwtScaleEngine* engine = scaleEngine(scale))
        plot->setAxisScaleEngine(QwtPlot::xBottom, engine);
    updateAxes();
    update();
}

void kelvaraPlotView::setAxisScaleY(Scale scale)
{
    if (QwtScaleEngine* engine = scaleEngine(scale))
        plot->setAxisScaleEngine(QwtPlot::yLeft, engine);
    updateAxes();
    update();
}

void kelvaraPlotView::setAxisScaleDrawDateX()
{
    plot->setAxisScaleDraw(QwtPlot::xBottom, new kelvaraTimeScaleDraw);
    // Ticks on whole hours, days or weeks; a linear engine on seconds puts them every 100 000 s.
    plot->setAxisScaleEngine(QwtPlot::xBottom, new kelvaraTimeScaleEngine);
    updateAxes();
}

void kelvaraPlotView::setAxisColorMap(const QwtInterval& interval, QwtColorMap* map, const int& axis)
{
    QwtScaleWidget* scale = plot->axisWidget(axis);
    // Ownership has passed to this method, so a map that no axis can take is deleted here.
    if (!map || !scale) {
        delete map;
        return;
    }
    scale->setColorMap(interval, map);
    plot->setAxisScale(axis, interval.minValue(), interval.maxValue());
}

void kelvaraPlotView::setAxisColorBarEnabled(const bool& on, const int& axis)
{
    if (QwtScaleWidget* scale = plot->axisWidget(axis))
        scale->setColorBarEnabled(on);
}

void kelvaraPlotView::setAxisMaxMinorX(const int& n)
{
    setAxisMaxMinor(n, QwtPlot::xBottom);
}

void kelvaraPlotView::setAxisMaxMinorY(const int& n)
{
    setAxisMaxMinor(n, QwtPlot::yLeft);
}

void kelvaraPlotView::setAxisMaxMinor(const int& n, const int& axis)
{
    plot->setAxisMaxMinor(axis, n);
}

void kelvaraPlotView::setAxisMaxMajorX(const int& n)
{
    setAxisMaxMajor(n, QwtPlot::xBottom);
}

void kelvaraPlotView::setAxisMaxMajorY(const int& n)
{
    setAxisMaxMajor(n, QwtPlot::yLeft);
}

void kelvaraPlotView::setAxisMaxMajor(const int& n, const int& axis)
{
    plot->setAxisMaxMajor(axis, n);
}

void kelvaraPlotView::enableAxisYright(bool on)
{
    plot->enableAxis(QwtPlot::yRight, on);
}

// Fits the bottom and left axes to the united extents of the visible curves; histograms do not
// count. Curves spanning 0 to 5 and 3 to 8 in x give 0 to 8. With no visible curve, or an x extent
// without width, both scales stay as they were, since y is applied only together with x.
void kelvaraPlotView::updateAxes()
{
    QwtInterval x;
    QwtInterval y;
    for (kelvaraPlotCurve* curve : plotCurveList()) {
        if (!curve->item()->isVisible())
            continue;
        x |= curve->intervalAxisX();
        y |= curve->intervalAxisY();
    }
    if (x.maxValue() > x.minValue()) {
        setAxisScaleX(x);
        setAxisScaleY(y);
    }
    plot->updateAxes();
    updateZoom();
}

void kelvaraPlotView::updateZoom()
{
    // The scale divisions are read after updateAxes() has rebuilt them, as setAxisScale() only
    // stores the limits. Making the present limits the zoom base also drops earlier zoom steps: x
    // 0 to 10 and y -1 to 1 give a rectangle at (0, -1), 10 wide and 2 high.
    plot->updateAxes();
    const QwtInterval x = plot->axisScaleDiv(QwtPlot::xBottom).interval();
    const QwtInterval y = plot->axisScaleDiv(QwtPlot::yLeft).interval();
    plot->zoomer->setZoomBase(QRectF(x.minValue(), y.minValue(), x.width(), y.width()));
}

// Grid, colours and legend

void kelvaraPlotView::setGridVisible(bool on)
{
    plot->grid->attach(plot);
    plot->grid->setVisible(on);
    update();
}

bool kelvaraPlotView::isGridVisible() const
{
    return plot->grid->plot() && plot->grid->isVisible();
}

void kelvaraPlotView::setBackgroundColor(const QColor& colour)
{
    plot->setCanvasBackground(QBrush(colour));
    // The rubber band has to contrast with the background: a dark grey of HSV value 100 gets a
    // white pen, while white and pure blue, both of value 255, get a black one.
    plot->zoomer->setRubberBandPen(QPen(colour.value() < 128 ? Qt::white : Qt::black));
    plot->background = colour;
    applyStyleSheet();
}

QColor kelvaraPlotView::backgroundColor() const
{
    return plot->background;
}

void kelvaraPlotView::setForegroundColor(const QColor& colour)
{
    plot->foreground = colour;
    applyStyleSheet();
}

QColor kelvaraPlotView::foregroundColor() const
{
    return plot->foreground;
}

void kelvaraPlotView::setStyleSheet(const QString& styleSheet)
{
    plot->setStyleSheet(styleSheet);
}

void kelvaraPlotView::applyStyleSheet()
{
    setStyleSheet(QString("background: %1; color: %2;").arg(plot->background.name(), plot->foreground.name()));
    update();
}

// Removes a present legend before building a new one, so turning it on again also puts it back on
// the right. Qwt deletes the old legend in insertLegend(), hence the pointer is cleared at once.
void kelvaraPlotView::setLegendVisible(bool on)
{
    if (plot->legendBox) {
        plot->insertLegend(nullptr);
        plot->legendBox = nullptr;
        plot->updateLayout();
    }
    if (!on)
        return;

    QwtLegend* legend = new QwtLegend;
    legend->setDefaultItemMode(QwtLegendData::Checkable);
    plot->insertLegend(legend, QwtPlot::RightLegend);
    plot->legendBox = legend;
    plot->legendWhere = QwtPlot::RightLegend;
    setLegendSize(plot->legendFontSize);
    // The labels of a new legend start unchecked, so they are set to match their items'
    // visibility; otherwise the first click on a shown item would not hide it.
    for (QwtPlotItem* item : plot->itemList()) {
        if (QwtLegendLabel* label = qobject_cast<QwtLegendLabel*>(legend->legendWidget(plot->itemToInfo(item))))
            label->setChecked(item->isVisible());
    }
    connect(legend, &QwtLegend::checked, this, &kelvaraPlotView::onLegendChecked);
}

bool kelvaraPlotView::isLegendVisible() const
{
    return plot->legendBox != nullptr;
}

void kelvaraPlotView::setLegendPosition(LegendPosition position)
{
    if (!plot->legendBox)
        return;
    QwtPlot::LegendPosition where = QwtPlot::RightLegend;
    switch (position) {
    case Bottom:
        where = QwtPlot::BottomLegend;
        break;
    case Left:
        where = QwtPlot::LeftLegend;
        break;
    case Top:
        where = QwtPlot::TopLegend;
        break;
    default:
        break;
    }
    // Passing the same legend again moves it; Qwt deletes a legend here only when a different one
    // replaces it.
    plot->insertLegend(plot->legendBox, where);
    plot->legendWhere = where;
}

int kelvaraPlotView::legendPosition() const
{
    if (!plot->legendBox)
        return Right;
    switch (plot->legendWhere) {
    case QwtPlot::LeftLegend:
        return Left;
    case QwtPlot::BottomLegend:
        return Bottom;
    case QwtPlot::TopLegend:
        return Top;
    default:
        return Right;
    }
}

// The size is remembered even without a legend, for the next setLegendVisible(true). The font
// travels in each item's title, because the labels show that title; items without the Legend
// attribute, such as the grid, are skipped.
void kelvaraPlotView::setLegendSize(const int& size)
{
    plot->legendFontSize = size;
    if (!plot->legendBox)
        return;
    for (QwtPlotItem* item : plot->itemList()) {
        if (!item->testItemAttribute(QwtPlotItem::Legend))
            continue;
        QwtText title = item->title();
        title.setFont(QFont("verdana", size, QFont::Normal));
        item->setTitle(title);
    }
}

int kelvaraPlotView::legendSize() const
{
    return plot->legendFontSize;
}

void kelvaraPlotView::setAlphaCurveAreaColor(int alpha)
{
    // Clamped to 0 to 255, so 300 is stored as 255; 51 gives 51 / 255 = 0.2 opacity. Only curves
    // already in the view are changed.
    plot->curveAreaAlpha = qBound(0, alpha, 255);
    for (kelvaraPlotCurve* curve : plotCurveList()) {
        QColor area = curve->color();
        area.setAlphaF(plot->curveAreaAlpha / 255.0);
        curve->setColorArea(area);
    }
}

int kelvaraPlotView::alphaCurveAreaColor() const
{
    return plot->curveAreaAlpha;
}

void kelvaraPlotView::setCurveStyle(kelvaraPlotCurve::Style style)
{
    for (kelvaraPlotCurve* curve : plotCurveList())
        curve->setStyle(style);
}

// Items

kelvaraPlotView& kelvaraPlotView::operator<<(kelvaraPlotCurve* curve)
{
    if (!curve)
        return *this;
    curve->item()->attach(plot);

    const QList<kelvaraPlotCurve*> shown = plotCurveList();
    QStringList free = kelvaraColorMap::colorsPanel();
    for (kelvaraPlotCurve* other : shown)
        free.removeAll(other->color().name());
    // The curve keeps its colour if that is a panel colour no listed curve uses; otherwise it gets
    // the first free one. With none free and 17 curves listed, 17 % 15 = 2 picks the third panel
    // colour, so the panel needs at least 15 entries.
    const QString own = curve->color().name();
    QString chosen;
    if (free.contains(own))
        chosen = own;
    else if (!free.isEmpty())
        chosen = free.first();
    else
        chosen = kelvaraColorMap::colorsPanel().at(shown.size() % 15); // every panel colour is taken: start again
    curve->setColor(QColor(chosen));

    plot->curves.append(curve);
    connect(this, &kelvaraPlotView::detach, curve, &kelvaraPlotCurve::detach);
    return *this;
}

kelvaraPlotView& kelvaraPlotView::operator<<(kelvaraPlotHistogram* histogram)
{
    if (!histogram)
        return *this;
    // The histogram is not listed, so updateAxes() ignores its extents; the caller has to set the
    // scales, for example from intervalAxisX() and intervalAxisY().
    histogram->item()->attach(plot);
    connect(this, &kelvaraPlotView::detach, histogram, &kelvaraPlotHistogram::detach);
    return *this;
}

// Leaves out curves their owners have deleted, whose guarded pointers are null, so callers need no
// null checks.
QList<kelvaraPlotCurve*> kelvaraPlotView::plotCurveList() const
{
    QList<kelvaraPlotCurve*> list;
    for (const QPointer<kelvaraPlotCurve>& curve : plot->curves) {
        if (curve)
            list.append(curve);
    }
    return list;
}

// An empty title asks for the first curve in the list; with equal titles the one added first wins,
// and null means no match.
kelvaraPlotCurve* kelvaraPlotView::plotCurve(const QString& title) const
{
    const QList<kelvaraPlotCurve*> list = plotCurveList();
    if (list.isEmpty())
        return nullptr;
    if (title.isEmpty())
        return list.first();
    for (kelvaraPlotCurve* curve : list) {
        if (curve->title() == title)
            return curve;
    }
    return nullptr;
}

void kelvaraPlotView::showItem(QwtPlotItem* item, bool on)
{
    if (!item)
        return;
    item->setVisible(on);
    // Hidden curves do not count in updateAxes(), so hiding one refits the axes to the rest.
    updateAxes();
    update();
}

void kelvaraPlotView::onLegendChecked(const QVariant& info, bool on, int)
{
    showItem(plot->infoToItem(info), on);
}

// Writes each listed curve, hidden ones included, as a line with its sample count and one line per
// sample: x with 12 decimals, y with up to 6 significant digits. A single sample (1.5, 0.25) gives
// "1" and then "1.500000000000 0.25".
QString kelvaraPlotView::content() const
{
    QString text;
    for (kelvaraPlotCurve* curve : plotCurveList()) {
        const int n = curve->dataSize();
        text += QString::number(n) + "\n";
        for (int j = 0; j < n; ++j)
            text += QString::number(curve->sampleX(j), 'f', 12) + " " + QString::number(curve->sampleY(j), 'g', 6)
                    + "\n";
    }
    return text;
}

// Export

QString kelvaraPlotView::exportFilters()
{
    QStringList filters;
    filters << "PDF Documents (*.pdf)"
            << "SVG Documents (*.svg)"
            << "Postscript Documents (*.ps)";
    for (const QByteArray& format : QImageWriter::supportedImageFormats())
        filters << QString::fromLatin1(format).toUpper() + " (*." + QString::fromLatin1(format) + ")";
    return filters.join(";;");
}

namespace {
// The first suffix a filter names: "(*.pdf)" inside it, or a filter that starts with "*." and has no "(".
QString filterSuffix(const QString& filter)
{
    // "PDF Documents (*.pdf)" gives pdf and "(*.jpg *.jpeg)" gives jpg, as the first match counts;
    // "All files (*)" names no suffix and gives an empty string.
    static const QRegularExpression suffix("(?:^\\*\\.(?!.*\\()|\\(\\*\\.)(\\w+)");
    const QRegularExpressionMatch match = suffix.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}
} // namespace

// "run1" with the PDF filter becomes "run1.pdf", while "run1.png" stays as it is, whatever filter
// is selected.
QString kelvaraPlotView::fileNameWithFilterSuffix(const QString& fileName, const QString& selectedFilter)
{
    if (!QFileInfo(fileName).suffix().isEmpty() || selectedFilter.isEmpty())
        return fileName;
    const QString suffix = filterSuffix(selectedFilter);
    return suffix.isEmpty() ? fileName : fileName + "." + suffix;
}

void kelvaraPlotView::useFilterSuffix(QFileDialog& dialog)
{
    dialog.setDefaultSuffix(filterSuffix(dialog.selectedNameFilter()));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& filter) { dialog.setDefaultSuffix(filterSuffix(filter)); });
}

bool kelvaraPlotView::onExport()
{
    if (plot->isHidden())
        return false;
    QFileDialog dialog(widget(), title(), QDir::homePath(), exportFilters());
    // As a child of the plot widget the dialog would otherwise take over the colours of the plot's
    // style sheet.
    dialog.setStyleSheet("background-color: none ; color: none; background: none;");
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    useFilterSuffix(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    return onRenderer(fileNameWithFilterSuffix(dialog.selectedFiles().first(), dialog.selectedNameFilter()));
}

bool kelvaraPlotView::onRenderer(const QString& path)
{
    kelvaraPlotRenderer renderer;
    renderer.setView(this);
    renderer.setPath(path);
    // In image formats 300 x 200 mm comes to 1004 x 669 pixels, independent of the plot's size on
    // screen.
    renderer.setSize(QSize(300, 200));
    return renderer.render();
}
