/*
 * Feeds a surface view with x, y and z vectors and emits that view. run() only raises a signal;
 * the connected onRun() does the work in the thread the node lives in. It finds the view, takes
 * the vectors either from a file or text or from the vector and grid ports, checks their sizes,
 * and then sets data and titles. open() chooses between readFile() and readContent(), which both
 * fill the node's own vectors in the private object.
 */
#include "kelvaraComposerNodePlot3DView.h"
#include "kelvaraComposerNodePlot3DView_p.h"

#include "kelvaraComposerNodeSupport_p.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <kelvaraPlot/kelvaraPlot3DView.h>

namespace {
const kelvaraComposerNodeTable table("kelvaraPlot3DView", "Surface plot view",
                                     {"File", "Grid", "Vector x", "Vector y", "Vector z", "Title",
                                      "X axis title", "Y axis title", "Z axis title", "Legend title", "Time",
                                      "Object view name"},
                                     {"View"}, kelvaraComposerNodeTable::FrameworkLabel);
}

kelvaraComposerNodePlot3DView::kelvaraComposerNodePlot3DView()
    : QObject(), moxComposerNodeLeafView(), d(new kelvaraComposerNodePlot3DViewPrivate)
{
    // The append order must match the input labels in the table, since both describe the ports by
    // position.
    appendReceiver(&d->i0);
    appendReceiver(&d->i1);
    appendReceiver(&d->i2);
    appendReceiver(&d->i3);
    appendReceiver(&d->i4);
    appendReceiver(&d->i5);
    appendReceiver(&d->i6);
    appendReceiver(&d->i7);
    appendReceiver(&d->i8);
    appendReceiver(&d->i9);
    appendReceiver(&d->i10);
    appendReceiver(&d->i11);
    appendEmitter(&d->o0);
    // With the default connection type the slot runs at once if the signal is emitted in the
    // node's own thread, and is queued to that thread otherwise.
    connect(this, &kelvaraComposerNodePlot3DView::runned, this, &kelvaraComposerNodePlot3DView::onRun);
}

kelvaraComposerNodePlot3DView::~kelvaraComposerNodePlot3DView()
{
    // The vectors are null unless open() was called. The view is not deleted because the node does
    // not own it.
    delete d->x;
    delete d->y;
    delete d->z;
    delete d;
}

bool kelvaraComposerNodePlot3DView::isAbstractView() const
{
    return true;
}

QString kelvaraComposerNodePlot3DView::abstractViewType() const
{
    return QStringLiteral("kelvaraPlot3DView");
}

KELVARA_COMPOSER_NODE_TABLE(kelvaraComposerNodePlot3DView, table)

void kelvaraComposerNodePlot3DView::onRun()
{
    using namespace kelvaraComposerSupport;
    QString name;
    kelvaraPlot3DView *view = findView<kelvaraPlot3DView>(this, d->view, d->i11, name);
    if (!view) {
        moxWarn().noquote() << "no implementation specified in SurfacePlotView node!";
        return;
    }
    // A negative time ends the run quietly before any data is read, so the view keeps its content.
    // With no time connected the run goes on.
    if (const long long *time = value(d->i10)) {
        if (*time < 0)
            return;
    }
    const moxContainerVector<double> *x = nullptr;
    const moxContainerVector<double> *y = nullptr;
    const moxContainerVector<double> *z = nullptr;
    // The file port wins: when it is set, the grid and the vector ports are not read at all. It
    // may hold a path or the content itself.
    if (const QString *file = value(d->i0)) {
        if (!open(*file))
            return;
        x = d->x;
        y = d->y;
        z = d->z;
    } else {
        const kelvaraStructuredGrid *grid = value(d->i1);
        x = value(d->i2);
        y = value(d->i3);
        if (!grid) {
            if (!x) {
                moxWarn().noquote() << "no vector x speficied in Curves node!";
                return;
            }
            if (!y) {
                moxWarn().noquote() << "no vector y speficied in Curves node!";
                return;
            }
        } else {
            // The grid only stands in for a vector that is not connected. With y connected and x
            // not, x comes from dimension 0 of the grid and y stays as received.
            if (!x && grid->numberOfDimensions() > 0)
                x = &grid->coordinates(0);
            if (!y && grid->numberOfDimensions() > 1)
                y = &grid->coordinates(1);
        }
        z = value(d->i4);
        if (!z) {
            moxWarn().noquote() << "no vector z speficied in Curves node!";
            return;
        }
        // Reached with a null vector when, for example, a one-dimensional grid is connected
        // without y.
        if (!x || !y) {
            moxWarn().noquote()
                << "the grid has fewer than two dimensions for the missing vectors in SurfacePlot node!";
            return;
        }
    }
    // z needs one value for each pair of x and y: 3 x values and 4 y values call for 12 z values.
    const long long product = x->count() * y->count();
    if (product != z->count()) {
        moxWarn().noquote() << "vector z have a wrong size in SurfacePlot node!" << product << z->count();
        return;
    }
    view->setData(x, y, z);
    // A title port without a value leaves the view's present title alone; the same holds for the
    // axis and legend titles below.
    if (const QString *t = value(d->i5))
        view->setTitle(*t);
    if (const QString *t = value(d->i6))
        view->setAxisTitleX(*t);
    if (const QString *t = value(d->i7))
        view->setAxisTitleY(*t);
    if (const QString *t = value(d->i8))
        view->setAxisTitleZ(*t);
    if (const QString *t = value(d->i9))
        view->setLegendTitle(*t);
    view->update();
    // Set last, so a run that returned early does not touch the emitter.
    d->o0.setData(view);
}

void kelvaraComposerNodePlot3DView::run()
{
    emit runned();
    // Handles events pending in the calling thread, which includes a queued onRun() if the node
    // lives in this thread.
    QCoreApplication::processEvents();
}

bool kelvaraComposerNodePlot3DView::open(const QString &text)
{
    // The three vectors are created together, so testing x is enough. The readers write through
    // these pointers without a check, so they need this step first.
    if (!d->x) {
        d->x = new moxContainerVector<double>;
        d->y = new moxContainerVector<double>;
        d->z = new moxContainerVector<double>;
    }
    // Text that does not name an existing file is parsed as content.
    if (QFileInfo(text).isFile())
        return readFile(text);
    return readContent(text);
}

namespace {

// Fills out with count values; false when fewer are given.
bool takeValues(const QStringList &lines, int &next, qulonglong count, QVector<double> &out)
{
    // Tested before the cast to int below: a count that passes is no larger than the number of
    // lines left. next must not be past the end, or the difference would wrap to a huge unsigned
    // value.
    if (count > qulonglong(lines.size() - next))
        return false;
    out.reserve(int(count));
    // One value per line; a line that is not a number counts as 0.
    for (qulonglong k = 0; k < count; ++k)
        out.append(lines.at(next++).trimmed().toDouble());
    return true;
}

// Replaces the whole content of target, so its earlier size does not matter.
void assign(moxContainerVector<double> *target, const QVector<double> &values)
{
    target->clear();
    target->resize(values.size());
    double *t = target->data();
    for (int i = 0; i < values.size(); ++i)
        t[i] = values[i];
}

} // namespace

bool kelvaraComposerNodePlot3DView::readContent(const QString &text)
{
    // Blank lines are dropped here, and lines holding only a carriage return after the loop below
    // has stripped it.
    QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    lines.removeAll(QString());
    if (lines.isEmpty()) {
        moxWarn().noquote() << "surface content text is empty in SurfacePlot node!";
        return false;
    }
    int next = 0;
    const qulonglong sets = lines.at(next++).trimmed().toULongLong();
    QVector<double> values[3];
    for (qulonglong s = 0; s < sets; ++s) {
        for (int v = 0; v < 3; ++v) {
            if (next >= lines.size()) {
                moxWarn().noquote() << "surface content text ends before a count in SurfacePlot node!";
                return false;
            }
            const qulonglong count = lines.at(next++).trimmed().toULongLong();
            // Each set overwrites the one before, so the last set is the one kept.
            values[v].clear();
            if (!takeValues(lines, next, count, values[v])) {
                moxWarn().noquote() << "surface content text announces" << count << "values where"
                                    << lines.size() - next << "lines follow in SurfacePlot node!";
                return false;
            }
        }
    }
    // Copied only once the whole text has parsed, so faulty text leaves the earlier vectors as
    // they were.
    assign(d->x, values[0]);
    assign(d->y, values[1]);
    assign(d->z, values[2]);
    return true;
}

bool kelvaraComposerNodePlot3DView::readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug() << "Unable to read file" << path;
        return false;
    }
    const QStringList lines = QTextStream(&file).readAll().split(QLatin1Char('\n'));
    // A cursor over the words of the lines after the header.
    int line = 1;
    QVector<double> values[3];
    for (int v = 0; v < 3; ++v) {
        if (line >= lines.size()) {
            moxWarn().noquote() << path << "ends before count line" << v + 1 << "in SurfacePlot node!";
            return false;
        }
        // A count line needs two words and the second is the count: "x 3" announces three values.
        const QStringList countWords = lines.at(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (countWords.size() < 2) {
            moxWarn().noquote() << "count line" << line + 1 << "of" << path
                                << "holds fewer than two words in SurfacePlot node!";
            return false;
        }
        const qulonglong count = countWords.at(1).toULongLong();
        ++line;
        // Values run over the following lines; the rest of the last value's line is skipped.
        int last = line;
        qulonglong taken = 0;
        // Values may be spread freely over lines. For a count of 3, the lines "1 2" and "3 4" give
        // 1, 2 and 3; the 4 is dropped and the next count line is looked for after it.
        while (taken < count && line < lines.size()) {
            const QStringList words =
                lines.at(line).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            for (const QString &word : words) {
                if (taken == count)
                    break;
                values[v].append(word.toDouble());
                ++taken;
            }
            last = line;
            ++line;
        }
        // The file ended early; no vector has been replaced yet.
        if (taken < count) {
            moxWarn().noquote() << path << "holds" << taken << "of the" << count
                                << "values announced in SurfacePlot node!";
            return false;
        }
        // With no value read the line after the count line is the one dropped.
        line = last + 1;
    }
    assign(d->x, values[0]);
    assign(d->y, values[1]);
    assign(d->z, values[2]);
    return true;
}
