/*
 * Shows a grid of values as a 3D surface in a Qwt3D plot and exports it. setData copies the
 * vectors into the plot widget, thins the grid to at most meshLines lines each way, drops cells
 * with non-finite nodes, loads the mesh and then sets scale, tics, legend and axis titles. Drawing
 * waits for update(), which builds the display list when needed. The setters write to the plot
 * widget, where the getters read the state back. content() and isolines() work on the full data,
 * not the thinned mesh, and save() gathers its output in memory before touching the target file.
 */
#include "kelvaraPlot3DView.h"
#include "kelvaraPlot3DView_p.h"

#include "kelvaraPlotView.h"

#include <moxCore/moxAbstractViewFactory>
#include <moxLog/moxLog>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>
#include <moxCore/moxSaveFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cmath>

#include <qwt3d_io_gl2ps.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

const char* const fontFamily = "verdana";
// The first of the four parallel axes of each direction; the setAxisScale functions act on these
// three alone.
const int principalAxes[3] = {Qwt3D::X1, Qwt3D::Y1, Qwt3D::Z1};

// The coordinate box draws numbers and titles on whichever parallel axis faces the viewer,
// so a title or font goes to all four axes of its direction.
const int parallelAxes[3][4] = {{Qwt3D::X1, Qwt3D::X2, Qwt3D::X3, Qwt3D::X4},
                                {Qwt3D::Y1, Qwt3D::Y2, Qwt3D::Y3, Qwt3D::Y4},
                                {Qwt3D::Z1, Qwt3D::Z2, Qwt3D::Z3, Qwt3D::Z4}};

// The alpha of the colour is dropped: the result is fully opaque.
Qwt3D::RGBA opaque(const QColor& colour)
{
    return Qwt3D::RGBA(colour.redF(), colour.greenF(), colour.blueF(), 1.0);
}

void appendValues(QString& text, const moxContainerVector<double>& values, long long count)
{
    // Writes the count and then one value per line with twelve decimals; count must not exceed the
    // size of values.
    text += QString::number(count) + "\n";
    for (long long i = 0; i < count; ++i)
        text += QString::number(values.at(i), 'f', 12) + "\n";
}

// The colour legend keeps its caption and scale private and has no setter for their colours. An
// explicit instantiation may name private members, so these tags give access to the two members.
template <typename Tag, typename Tag::type member>
struct privateMember
{
    // Defined inside the template, this function gets its body from each explicit instantiation
    // and returns the member pointer named there. Calls find it through their tag argument, as in
    // memberOf(legendAxis()).
    friend typename Tag::type memberOf(Tag) { return member; }
};
struct legendCaption
{
    typedef Qwt3D::Label Qwt3D::ColorLegend::*type;
    friend type memberOf(legendCaption);
};
struct legendAxis
{
    typedef Qwt3D::Axis Qwt3D::ColorLegend::*type;
    friend type memberOf(legendAxis);
};
// Without these two lines memberOf is declared but has no body. They name private members of the
// library, so a library version that renames them stops the build here.
template struct privateMember<legendCaption, &Qwt3D::ColorLegend::caption_>;
template struct privateMember<legendAxis, &Qwt3D::ColorLegend::axis_>;

void setLegendColour(Qwt3D::ColorLegend& legend, const Qwt3D::RGBA& rgba)
{
    (legend.*memberOf(legendCaption())).setColor(rgba);
    Qwt3D::Axis& axis = legend.*memberOf(legendAxis());
    axis.setColor(rgba);
    axis.setNumberColor(rgba);
    axis.setLabelColor(rgba);
}

// The legend draws its numbers against the end of the tics, where a tic runs into the last digit.
void setLegendNumberGap(Qwt3D::ColorLegend& legend, int pixels)
{
    (legend.*memberOf(legendAxis())).adjustNumbers(pixels);
}

// Indexes 0, k, 2k, ... and n - 1 of n points, the smallest k that keeps at most `lines` of them.
std::vector<long long> sampledLines(long long n, long long lines)
{
    std::vector<long long> kept;
    if (n <= 0)
        return kept;
    // The division rounds (n - 1) / (lines - 1) up. Eleven points and four lines give (10 + 2) / 3
    // = 4 and the indexes 0, 4, 8, 10; ten points give step 3 and 0, 3, 6, 9. When n exceeds
    // lines, lines has to be at least 2.
    const long long step = n <= lines ? 1 : (n - 1 + lines - 2) / (lines - 1);
    // Stops short of n - 1, which is appended once below; a single point yields just index 0.
    for (long long i = 0; i < n - 1; i += step)
        kept.push_back(i);
    kept.push_back(n - 1);
    return kept;
}

// The quadrilateral mesh of the grid points at the given columns (x) and rows (y).
void buildMesh(const moxContainerVector<double>& x, const moxContainerVector<double>& y,
               const moxContainerVector<double>& z, const std::vector<long long>& columns,
               const std::vector<long long>& rows, Qwt3D::TripleField& nodes, Qwt3D::CellField& cells)
{
    // z holds the grid row by row, so the value of column j in row i is at i * nx + j, with
    // indexes of the full grid. Nodes are numbered within the kept lines instead, row after row.
    const long long nx = x.count();
    const size_t width = columns.size();
    nodes.clear();
    cells.clear();
    nodes.reserve(width * rows.size());
    for (long long i : rows) {
        for (long long j : columns)
            nodes.push_back(Qwt3D::Triple(x.at(j), y.at(i), z.at(i * nx + j)));
    }
    // The sizes are unsigned: with no columns or rows, minus one would wrap to a huge reserve.
    if (width > 1 && rows.size() > 1)
        cells.reserve((width - 1) * (rows.size() - 1));
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        for (size_t j = 0; j + 1 < width; ++j) {
            // Corners go round the cell, not across it: with three columns the first cell is 0, 1,
            // 4, 3. The isoline code walks them as consecutive edges.
            const unsigned k = unsigned(i * width + j);
            const unsigned n = unsigned(width);
            cells.push_back(Qwt3D::Cell{k, k + 1, k + n + 1, k + n});
        }
    }
}

// The plot library takes its hull, its axes and the colour legend's scale from every node; a scale of
// infinite limits never ends. A node with a coordinate that is not finite takes the place of the first
// finite node, and every cell that uses it is left out, so that the surface shows its finite part with
// the limits of the finite values. None finite leaves no cell.
void leaveOutNonFinite(Qwt3D::TripleField& nodes, Qwt3D::CellField& cells)
{
    auto finite = [](const Qwt3D::Triple& t) {
        return std::isfinite(t.x) && std::isfinite(t.y) && std::isfinite(t.z);
    };
    std::vector<char> bad(nodes.size(), 0);
    size_t count = 0;
    const Qwt3D::Triple* stand = nullptr;
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (finite(nodes[i])) {
            if (!stand)
                stand = &nodes[i];
            continue;
        }
        bad[i] = 1;
        ++count;
    }
    if (count == 0)
        return;
    if (!stand) {
        cells.clear();
        return;
    }
    const Qwt3D::Triple replacement = *stand;
    // Nodes are overwritten in place and never removed, so the indexes in the cells stay valid.
    for (size_t i = 0; i < nodes.size(); ++i)
        if (bad[i])
            nodes[i] = replacement;
    Qwt3D::CellField kept;
    kept.reserve(cells.size());
    for (const Qwt3D::Cell& cell : cells) {
        bool usable = true;
        for (unsigned k : cell)
            usable = usable && !bad[k];
        if (usable)
            kept.push_back(cell);
    }
    cells.swap(kept);
}

// Equal value for value (not within the plot library's tolerance), cell for cell.
bool sameMesh(const Qwt3D::TripleField& nodes, const Qwt3D::CellField& cells,
              const Qwt3D::TripleField& oldNodes, const Qwt3D::CellField& oldCells)
{
    if (nodes.size() != oldNodes.size() || cells != oldCells)
        return false;
    for (size_t i = 0; i < nodes.size(); ++i)
        if (!(nodes[i].x == oldNodes[i].x && nodes[i].y == oldNodes[i].y && nodes[i].z == oldNodes[i].z))
            return false;
    return true;
}

} // namespace

moxAbstractView* createPlot3DView()
{
    return new kelvaraPlot3DView(nullptr);
}

kelvaraPlot3DView::kelvaraPlot3DView(QWidget* parent)
    : moxAbstractView(nullptr)
{
    // Given no parent, the view makes a hidden widget to be the plot's parent and keeps it in the
    // plot for the destructor.
    QWidget* hiddenParent = parent ? nullptr : new QWidget;
    plot = new kelvaraPlot3DViewPrivate(parent ? parent : hiddenParent);
    plot->hiddenParent = hiddenParent;

    setLegendVisible(true);
    setLegendNumberGap(*plot->legend(), legendNumberGap);
    setBoxVisible(true);
    plot->background = Qt::white;
    plot->foreground = Qt::black;
    plot->setOrtho(true);
    // Small enough that the axis titles beside the numbers stay inside the view.
    plot->setZoom(0.42);
    plot->setViewportShift(0.0, 0.06);
    plot->setPlotStyle(Qwt3D::FILLED);
    plot->enableLighting(true);
    plot->setRotation(30, 0, 15);
    plot->coordinates()->adjustNumbers(10);
    plot->coordinates()->adjustLabels(20);
    setTitleSize(17);
    setAxisTitleSize(15);
}

kelvaraPlot3DView::~kelvaraPlot3DView()
{
    // Read before the plot is deleted, as the pointer is stored in it. If the plot is already
    // gone, both pointers are null and the deletes do nothing. Separate deletes are needed since
    // the plot may have moved to another parent, as it does inside kelvaraMultipleViews.
    QWidget* hiddenParent = plot ? plot->hiddenParent : nullptr;
    delete plot.data();
    delete hiddenParent;
}

bool kelvaraPlot3DView::registered()
{
    return moxAbstractViewFactory::instance()->registerViewType("kelvaraPlot3DView", createPlot3DView,
                                                                "kelvaraPlot3DView");
}

QString kelvaraPlot3DView::identifier() const
{
    return QStringLiteral("kelvaraPlot3DView");
}

QWidget* kelvaraPlot3DView::widget()
{
    return plot;
}

// setData clears built when it loads a different mesh; the build then waits for the next call of
// this method.
void kelvaraPlot3DView::update()
{
    // The display list of the surface is built once per mesh.
    if (plot->hasData() && !plot->built)
        plot->updateData();
    plot->makeCurrent();
    plot->updateGL();
}

// Keeps data, mesh and titles; the view is only drawn again.
void kelvaraPlot3DView::clear()
{
    update();
}

// Data

void kelvaraPlot3DView::setData(const moxContainerVector<double>* x, const moxContainerVector<double>* y,
                                const moxContainerVector<double>* z)
{
    if (!x || !y || !z) {
        moxWarn() << "kelvaraPlot3DView::setData: a data vector is missing; the data stay unchanged";
        return;
    }
    const long long nx = x->count();
    const long long ny = y->count();
    // z may hold more than nx * ny values: the surplus is copied and counted in zCount but never
    // reaches the mesh.
    if (z->count() < nx * ny) {
        moxWarn().noquote() << QString("kelvaraPlot3DView::setData: %1 values for a grid of %2 x %3 points; "
                                       "the data stay unchanged")
                                   .arg(z->count()).arg(nx).arg(ny);
        return;
    }

    // Copies first: x, y or z may be the view's own copies of an earlier call.
    moxContainerVector<double> xCopy(*x);
    moxContainerVector<double> yCopy(*y);
    moxContainerVector<double> zCopy(*z);
    plot->x = xCopy;
    plot->y = yCopy;
    plot->z = zCopy;
    plot->keepsData = true;
    x = &plot->x;
    y = &plot->y;
    z = &plot->z;
    plot->xCount = nx;
    plot->yCount = ny;
    plot->zCount = z->count();

    // What a view cell can show: at most meshLines lines along each axis.
    const std::vector<long long> columns = sampledLines(nx, meshLines);
    const std::vector<long long> rows = sampledLines(ny, meshLines);
    Qwt3D::TripleField nodes;
    Qwt3D::CellField cells;
    buildMesh(*x, *y, *z, columns, rows, nodes, cells);
    leaveOutNonFinite(nodes, cells);
    // Counts over the full grid, so the warnings also cover values that the sampling passes over.
    // Only z is counted here, while leaveOutNonFinite looks at x and y as well.
    long long notFinite = 0;
    for (long long k = 0; k < nx * ny; ++k)
        notFinite += std::isfinite(z->at(k)) ? 0 : 1;
    if (notFinite == nx * ny && notFinite > 0)
        moxWarn().noquote() << QString("kelvaraPlot3DView::setData: no value of the %1 x %2 grid is finite; the "
                                       "view shows empty axes")
                                   .arg(nx).arg(ny);
    else if (notFinite > 0)
        moxWarn().noquote() << QString("kelvaraPlot3DView::setData: %1 of the %2 values are not finite; the "
                                       "surface leaves out their cells, its limits are those of the finite "
                                       "values")
                                   .arg(notFinite).arg(nx * ny);

    // A grid of one row or column has no cell: the surface keeps what it showed. The mesh the surface
    // holds already keeps its display list (the GL driver keeps memory of every build). A grid without a
    // finite value has no cell either.
    if (!cells.empty()) {
        // With at least one cell, the nodes are all finite after leaveOutNonFinite, so a plain ==
        // is enough; a NaN would differ even from itself.
        if (sameMesh(nodes, cells, plot->meshNodes, plot->meshCells)) {
            plot->resetCoordinates();
        } else {
            plot->built = false;
            plot->loadFromData(nodes, cells);
        }
    }
    // No finite value: the box of axes over the grid's x and y, z from 0 to 1, around no surface.
    if (notFinite == nx * ny && notFinite > 0 && !plot->hasData()) {
        auto finiteRange = [](const moxContainerVector<double>& v, double& low, double& high) {
            low = HUGE_VAL;
            high = -HUGE_VAL;
            for (long long i = 0; i < v.count(); ++i) {
                if (std::isfinite(v.at(i))) {
                    low = std::min(low, v.at(i));
                    high = std::max(high, v.at(i));
                }
            }
            // Values 3 and 7 pass unchanged. A lone 5 gives low = 4 and high = 6. Without a finite
            // value low is still above high, and the range becomes 0 to 2.
            if (!(low < high)) {
                low = low <= high ? low - 1.0 : 0.0;
                high = low + 2.0;
            }
        };
        double x0, x1, y0, y1;
        finiteRange(*x, x0, x1);
        finiteRange(*y, y0, y1);
        plot->createCoordinateSystem(Qwt3D::Triple(x0, y0, 0.0), Qwt3D::Triple(x1, y1, 1.0));
    }
    // Stored even without cells. An empty meshCells then differs from the next mesh that has some,
    // and that one is loaded afresh.
    plot->meshNodes.swap(nodes);
    plot->meshCells.swap(cells);
    // Tells isolines() that the mesh in the surface is thinner than the data.
    plot->meshSampled = (long long)columns.size() < nx || (long long)rows.size() < ny;

    // The scale and the legend both read the axis limits, so they are set after the mesh is
    // loaded.
    updateScale();
    updateColorsLegend(4, 5);
    setAxisTitleX(plot->axisTitles[0]);
    setAxisTitleY(plot->axisTitles[1]);
    setAxisTitleZ(plot->axisTitles[2]);
}

// Null until a first setData has been accepted, then the address of the view's own copy, which the
// next accepted call overwrites. dataY and dataZ work alike.
const moxContainerVector<double>* kelvaraPlot3DView::dataX() const
{
    return plot->keepsData ? &plot->x : nullptr;
}

const moxContainerVector<double>* kelvaraPlot3DView::dataY() const
{
    return plot->keepsData ? &plot->y : nullptr;
}

const moxContainerVector<double>* kelvaraPlot3DView::dataZ() const
{
    return plot->keepsData ? &plot->z : nullptr;
}

long long kelvaraPlot3DView::numberOfPointsX() const
{
    return plot->xCount;
}

long long kelvaraPlot3DView::numberOfPointsY() const
{
    return plot->yCount;
}

long long kelvaraPlot3DView::numberOfPointsZ() const
{
    return plot->zCount;
}

// Widens a z range that is flat to within rounding. All values 200 give 198 to 202, and all values
// 0 give -1 to 1. A z axis without extent would make updateScale return before it sets anything.
void kelvaraPlot3DViewPrivate::calculateHull()
{
    Qwt3D::SurfacePlot::calculateHull();
    if (!hasData())
        return;
    Qwt3D::ParallelEpiped box = hull();
    const double low = box.minVertex.z;
    const double high = box.maxVertex.z;
    // Halved before adding, as low + high could overflow for very large values.
    const double middle = low / 2 + high / 2;
    // The tolerance is relative to the middle: around 200 a range of 1e-9 is kept, while one of
    // 1e-11 counts as flat.
    if (!std::isfinite(low) || !std::isfinite(high) || high - low > std::abs(middle) * 1e-12)
        return;
    // One percent of the value on either side, or one unit around 0.
    const double half = middle != 0.0 ? std::abs(middle) * 0.01 : 1.0;
    box.minVertex.z = middle - half;
    box.maxVertex.z = middle + half;
    setHull(box);
}

void kelvaraPlot3DView::updateScale()
{
    std::vector<Qwt3D::Axis>& axes = plot->coordinates()->axes;
    double x0, x1, y0, y1, z0, z1;
    axes[Qwt3D::X1].limits(x0, x1);
    axes[Qwt3D::Y1].limits(y0, y1);
    axes[Qwt3D::Z1].limits(z0, z1);
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const double dz = z1 - z0;
    // Written as a negation so that NaN ranges leave here too; zero ranges would divide by zero
    // below. Scale, tics and numbers then stay as they are.
    if (!(dx > 0.0) || !(dy > 0.0) || !(dz > 0.0))
        return;

    // The box becomes a cube; the axis of largest range keeps scale 1.
    double sx, sy, sz;
    // Each factor stretches its axis to the largest range: with dx = 100, dy = 50 and dz = 2 the
    // factors are 1, 2 and 50, and every side becomes 100 long.
    if (dx >= dy && dx >= dz) {
        sx = 1.0;
        sy = dx / dy;
        sz = dx / dz;
    } else if (dy >= dx && dy >= dz) {
        sx = dy / dx;
        sy = 1.0;
        sz = dy / dz;
    } else {
        sx = dz / dx;
        sy = dz / dy;
        sz = 1.0;
    }
    plot->setScale(sx, sy, sz);

    // Four major intervals remain for the z axes alone; the x and y axes are set to two below.
    for (Qwt3D::Axis& axis : axes) {
        axis.setMajors(4);
        axis.setMinors(2);
    }
    // Each of the four axes gets an object of its own. On the first z axis it replaces a scale
    // chosen through setAxisScaleZ.
    for (int axis : {Qwt3D::Z1, Qwt3D::Z2, Qwt3D::Z3, Qwt3D::Z4})
        axes[size_t(axis)].setScale(new kelvaraValueScale);
    // The emission axis runs into the view: its wide numbers need the room of two intervals. The spot
    // axis runs away from the viewer, its numbers stacked close: two intervals too.
    for (int axis : {Qwt3D::X1, Qwt3D::X2, Qwt3D::X3, Qwt3D::X4, Qwt3D::Y1, Qwt3D::Y2, Qwt3D::Y3, Qwt3D::Y4})
        axes[size_t(axis)].setMajors(2);
    // In the same example the lengths are 1 / 2 * 100 * 0.02 = 1 for x, 2 / 1 * 50 * 0.02 = 2 for
    // y and 50 / 1 * 2 * 0.02 = 2 for z; minor tics get half.
    const double xTic = sx / sy * dx * 0.02;
    const double yTic = sy / sx * dy * 0.02;
    const double zTic = sz / sx * dz * 0.02;
    for (int axis : {Qwt3D::X1, Qwt3D::X2, Qwt3D::X3, Qwt3D::X4})
        axes[size_t(axis)].setTicLength(xTic, xTic / 2);
    for (int axis : {Qwt3D::Y1, Qwt3D::Y2, Qwt3D::Y3, Qwt3D::Y4})
        axes[size_t(axis)].setTicLength(yTic, yTic / 2);
    for (int axis : {Qwt3D::Z1, Qwt3D::Z2, Qwt3D::Z3, Qwt3D::Z4})
        axes[size_t(axis)].setTicLength(zTic, zTic / 2);
}

// Copies the limits of the first z axis into the legend. Changing these limits later through
// setAxisScaleZ does not touch the legend until this runs again.
void kelvaraPlot3DView::updateColorsLegend(int majors, int minors)
{
    double start, stop;
    plot->coordinates()->axes[Qwt3D::Z1].limits(start, stop);
    plot->legend()->setMajors(majors);
    plot->legend()->setMinors(minors);
    plot->legend()->setLimits(start, stop);
}

QString kelvaraPlot3DView::content() const
{
    // Text form of the full data: a line with 1, then x, y and z in turn, each as its count
    // followed by its values. Without data or without x values it is empty.
    if (!plot->keepsData || plot->x.count() == 0)
        return QString();
    const long long nx = plot->x.count();
    const long long ny = plot->y.count();
    QString text = "1\n";
    appendValues(text, plot->x, nx);
    appendValues(text, plot->y, ny);
    // The vectors are read as they are now; never past the end of z.
    appendValues(text, plot->z, qMin(plot->z.count(), nx * ny));
    return text;
}

void kelvaraPlot3DView::isolines(int a, int b, double level, QList<QVector<double>>& first,
                                 QList<QVector<double>>& second)
{
    // The two lists run in parallel: entry i of both belongs to polyline i, with equal lengths,
    // first along axis a and second along axis b.
    first.clear();
    second.clear();
    // On all of the data, also where the drawn mesh samples it.
    QList<kelvaraIsolines::Polyline> lines;
    // The full mesh is built for this call alone, with each row and column kept, and then dropped;
    // an unsampled mesh already has every grid line.
    if (plot->meshSampled) {
        std::vector<long long> columns(size_t(plot->xCount));
        std::vector<long long> rows(size_t(plot->yCount));
        std::iota(columns.begin(), columns.end(), 0LL);
        std::iota(rows.begin(), rows.end(), 0LL);
        Qwt3D::TripleField nodes;
        Qwt3D::CellField cells;
        buildMesh(plot->x, plot->y, plot->z, columns, rows, nodes, cells);
        lines = kelvaraIsolines::isolinesOf(nodes, cells, a, b, level);
    } else {
        lines = plot->isolinesOf(a, b, level);
    }
    for (const kelvaraIsolines::Polyline& line : lines) {
        QVector<double> u(line.size());
        QVector<double> v(line.size());
        for (int i = 0; i < line.size(); ++i) {
            u[i] = line.at(i).first;
            v[i] = line.at(i).second;
        }
        first.append(u);
        second.append(v);
    }
}

// Appearance

void kelvaraPlot3DView::setTitle(const QString& text)
{
    plot->titleText = text;
    plot->setTitle(text);
    plot->setToolTip(text);
}

QString kelvaraPlot3DView::title() const
{
    return plot->titleText;
}

void kelvaraPlot3DView::setTitleSize(const int& size)
{
    plot->titleFontSize = size;
    plot->setTitleFont(fontFamily, size, QFont::Normal, false);
}

int kelvaraPlot3DView::titleSize() const
{
    return plot->titleFontSize;
}

void kelvaraPlot3DView::setAxisTitleX(const QString& text)
{
    plot->axisTitles[0] = text;
    for (int axis : parallelAxes[0])
        plot->coordinates()->axes[size_t(axis)].setLabelString(text);
}

void kelvaraPlot3DView::setAxisTitleY(const QString& text)
{
    plot->axisTitles[1] = text;
    for (int axis : parallelAxes[1])
        plot->coordinates()->axes[size_t(axis)].setLabelString(text);
}

void kelvaraPlot3DView::setAxisTitleZ(const QString& text)
{
    plot->axisTitles[2] = text;
    for (int axis : parallelAxes[2])
        plot->coordinates()->axes[size_t(axis)].setLabelString(text);
}

QString kelvaraPlot3DView::axisTitleX() const
{
    return plot->axisTitles[0];
}

QString kelvaraPlot3DView::axisTitleY() const
{
    return plot->axisTitles[1];
}

QString kelvaraPlot3DView::axisTitleZ() const
{
    return plot->axisTitles[2];
}

void kelvaraPlot3DView::setAxisTitleSize(const int& size)
{
    for (const auto& direction : parallelAxes)
        for (int axis : direction)
            plot->coordinates()->axes[size_t(axis)].setLabelFont(fontFamily, size, QFont::Normal, false);
}

int kelvaraPlot3DView::axisTitleSize() const
{
    // setAxisTitleSize gives every axis the same font, so the first x axis can answer for all.
    return plot->coordinates()->axes[Qwt3D::X1].labelFont().pointSize();
}

void kelvaraPlot3DView::setPrincipalAxisLimits(int axis, double min, double max)
{
    // axis indexes a table of three, so it must be 0, 1 or 2; the callers below pass constants.
    plot->coordinates()->axes[size_t(principalAxes[axis])].setLimits(min, max);
}

void kelvaraPlot3DView::setPrincipalAxisScale(int axis, Scale scale)
{
    plot->coordinates()->axes[size_t(principalAxes[axis])].setScale(scale == Logarithmic ? Qwt3D::LOG10SCALE
                                                                                          : Qwt3D::LINEARSCALE);
}

void kelvaraPlot3DView::setAxisScaleX(const double& min, const double& max)
{
    setPrincipalAxisLimits(0, min, max);
}

void kelvaraPlot3DView::setAxisScaleY(const double& min, const double& max)
{
    setPrincipalAxisLimits(1, min, max);
}

void kelvaraPlot3DView::setAxisScaleZ(const double& min, const double& max)
{
    setPrincipalAxisLimits(2, min, max);
}

void kelvaraPlot3DView::setAxisScaleX(Scale scale)
{
    setPrincipalAxisScale(0, scale);
}

void kelvaraPlot3DView::setAxisScaleY(Scale scale)
{
    setPrincipalAxisScale(1, scale);
}

void kelvaraPlot3DView::setAxisScaleZ(Scale scale)
{
    setPrincipalAxisScale(2, scale);
}

void kelvaraPlot3DView::setBoxVisible(bool on)
{
    plot->setCoordinateStyle(on ? Qwt3D::BOX : Qwt3D::FRAME);
}

bool kelvaraPlot3DView::isBoxVisible() const
{
    return plot->coordinates()->style() == Qwt3D::BOX;
}

void kelvaraPlot3DView::setBackgroundColor(const QColor& colour)
{
    plot->setBackgroundColor(opaque(colour));
    plot->background = colour;
}

QColor kelvaraPlot3DView::backgroundColor() const
{
    return plot->background;
}

void kelvaraPlot3DView::setForegroundColor(const QColor& colour)
{
    // The colour goes separately to title, axes, labels, grid lines, numbers and legend, the
    // legend through its private members.
    const Qwt3D::RGBA rgba = opaque(colour);
    plot->setTitleColor(rgba);
    plot->coordinates()->setAxesColor(rgba);
    plot->coordinates()->setLabelColor(rgba);
    plot->coordinates()->setGridLinesColor(rgba);
    plot->coordinates()->setNumberColor(rgba);
    setLegendColour(*plot->legend(), rgba);
    plot->foreground = colour;
}

QColor kelvaraPlot3DView::foregroundColor() const
{
    return plot->foreground;
}

void kelvaraPlot3DView::setLegendTitle(const QString& text)
{
    plot->legendTitleText = text;
    plot->legend()->setTitleString(text);
}

QString kelvaraPlot3DView::legendTitle() const
{
    return plot->legendTitleText;
}

void kelvaraPlot3DView::setLegendVisible(bool on)
{
    plot->showColorLegend(on);
    plot->legendVisible = on;
}

bool kelvaraPlot3DView::isLegendVisible() const
{
    return plot->legendVisible;
}

void kelvaraPlot3DView::setLegendOrientation(LegendOrientation orientation)
{
    if (orientation == Vertical) {
        plot->legend()->setOrientation(Qwt3D::ColorLegend::BottomTop, Qwt3D::ColorLegend::Left);
        plot->orientation = Vertical;
    } else {
        plot->legend()->setOrientation(Qwt3D::ColorLegend::LeftRight, Qwt3D::ColorLegend::Bottom);
        plot->orientation = Horizontal;
    }
}

kelvaraPlot3DView::LegendOrientation kelvaraPlot3DView::legendOrientation() const
{
    return plot->orientation;
}

void kelvaraPlot3DView::setLegendSize(const int& size)
{
    plot->legendFontSize = size;
    plot->legend()->setTitleFont(fontFamily, size, QFont::Normal, false);
}

int kelvaraPlot3DView::legendSize() const
{
    return plot->legendFontSize;
}

void kelvaraPlot3DView::setStyleSheet(const QString& styleSheet)
{
    plot->setStyleSheet(styleSheet);
}

// Export

QString kelvaraPlot3DView::exportFilters()
{
    // PDF and PostScript come first and go through the vector writer in save(); the rest is
    // whatever Qt can write at run time, for example "PNG (*.png)".
    QStringList filters;
    filters << "PDF Documents (*.pdf)"
            << "Postscript Documents (*.ps)";
    for (const QByteArray& format : QImageWriter::supportedImageFormats())
        filters << QString::fromLatin1(format).toUpper() + " (*." + QString::fromLatin1(format) + ")";
    return filters.join(";;");
}

bool kelvaraPlot3DView::onExport()
{
    if (plot->isHidden())
        return false;
    QFileDialog dialog(plot, title(), QDir::homePath(), exportFilters());
    dialog.setStyleSheet("background-color: none ; color: none; background: none;");
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    kelvaraPlotView::useFilterSuffix(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    // save() picks the format by suffix alone, which is why the chosen filter goes into the name
    // here.
    return save(kelvaraPlotView::fileNameWithFilterSuffix(dialog.selectedFiles().first(),
                                                          dialog.selectedNameFilter()));
}

bool kelvaraPlot3DView::save(const QString& path)
{
    // Works in two stages: produce the bytes, by vector writer or image encoder, then write them.
    // The first failure fills problem, which skips the remaining stage, gets logged and makes the
    // result false. Lower-casing lets Plot.PDF count as pdf.
    const QString suffix = QFileInfo(path).suffix().toLower();
    QByteArray bytes;
    QString problem;
    if (suffix == "pdf" || suffix == "ps") {
        // The vector writer opens its own file: write into a scratch file, then replace the target at once.
        QTemporaryDir scratch;
        const QString scratchPath = scratch.path() + "/plot." + suffix;
        QFile written(scratchPath);
        // Tested in order, each step needing the one before. The file is read into bytes here
        // because the scratch directory is removed at the end of this block.
        if (!scratch.isValid())
            problem = "no scratch directory";
        else if (!plot->saveVector(scratchPath, suffix.toUpper(), Qwt3D::VectorWriter::NATIVE,
                                   Qwt3D::VectorWriter::SIMPLESORT))
            problem = "the vector writer failed";
        else if (!written.open(QIODevice::ReadOnly))
            problem = "the vector writer wrote nothing";
        else
            bytes = written.readAll();
    } else {
        const QByteArray format = suffix.toLatin1();
        if (suffix.isEmpty() || !QImageWriter::supportedImageFormats().contains(format)) {
            problem = QString("no image format for the suffix \"%1\"").arg(suffix);
        } else if (!plot->isVisible()) {
            // The frame buffer of a widget that is not shown holds no picture of the plot.
            problem = "the plot is not shown";
        } else {
            // The pixels are read from the GL context, which has to be this plot's; false asks for
            // no alpha channel.
            plot->makeCurrent();
            const QImage image = plot->grabFrameBuffer(false);
            // Encoding goes to memory, so a failure leaves an existing target file alone.
            QBuffer buffer(&bytes);
            if (image.isNull())
                problem = "the frame buffer could not be read";
            else if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format.constData()))
                problem = "the image could not be encoded";
        }
    }
    if (problem.isEmpty()) {
        // QSaveFile writes to a temporary file and replaces the target on commit. The conditions
        // run left to right, so the commit is reached only after a complete write; on a failed
        // open or short write the old file stays.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !moxSaveFileCommit(file))
            problem = file.errorString();
    }
    if (!problem.isEmpty()) {
        moxWarn().noquote() << QString("Unable to save the 3D view to %1: %2").arg(path, problem);
        return false;
    }
    return true;
}
