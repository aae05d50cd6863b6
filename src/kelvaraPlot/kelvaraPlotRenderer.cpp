/*
 * Draws the plot of a view into a file whose suffix picks the way: PDF and SVG are painted as
 * vector documents, PostScript and image formats go through a raster image first. View, path and
 * size are only stored by their setters and are checked in render(), which converts millimetres
 * into pixels once for all formats. Apart from PostScript, which goes to its own writer, output
 * passes through QSaveFile, so a file already there stays until the commit.
 */
#include "kelvaraPlotRenderer.h"
#include "kelvaraPlotRenderer_p.h"

#include "kelvaraExporter.h"
#include "kelvaraPlotView.h"
#include "kelvaraPostScriptWriter.h"

#include <moxLog/moxLog>

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <moxCore/moxSaveFile>
#include <QSvgGenerator>
#include <qwt_plot.h>
#include <qwt_text.h>

namespace {

const double resolution = 85.0;
const double mmPerInch = 25.4;

QImage renderImage(const QwtPlotRenderer& renderer, QwtPlot* plot, const QRectF& documentRect)
{
    const QRect imageRect = documentRect.toRect();
    QImage image(imageRect.size(), QImage::Format_ARGB32);
    // At 85 dots per inch this is 85 / 25.4 * 1000 = 3346.46, rounded to 3346 dots per metre, so
    // the image's physical size matches the millimetres asked for.
    const int dotsPerMeter = qRound(resolution / mmPerInch * 1000.0);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // A new QImage has uninitialised pixels, so it is filled with opaque white before the plot is
    // drawn.
    image.fill(QColor(Qt::white).rgb());
    QPainter painter(&image);
    renderer.render(plot, &painter, imageRect);
    return image;
}

bool openFile(QSaveFile& file)
{
    if (file.open(QIODevice::WriteOnly))
        return true;
    moxWarn() << "Unable to render the plot into" << file.fileName() << ":" << file.errorString();
    return false;
}

bool commitFile(QSaveFile& file)
{
    if (moxSaveFileCommit(file))
        return true;
    moxWarn() << "Unable to render the plot into" << file.fileName() << ":" << file.errorString();
    return false;
}

} // namespace

kelvaraPlotRenderer::kelvaraPlotRenderer()
    : d(new kelvaraPlotRendererPrivate)
{
}

kelvaraPlotRenderer::~kelvaraPlotRenderer()
{
    delete d;
}

void kelvaraPlotRenderer::setView(kelvaraPlotView* view)
{
    d->view = view;
}

void kelvaraPlotRenderer::setPath(const QString& path)
{
    d->path = path;
}

void kelvaraPlotRenderer::setSize(const QSize& size)
{
    d->size = size;
}

bool kelvaraPlotRenderer::render()
{
    // The view is held in a QPointer, so one deleted since setView() reads as null here and ends
    // in the warning below.
    QwtPlot* plot = d->view ? qobject_cast<QwtPlot*>(d->view->widget()) : nullptr;
    if (!plot) {
        moxWarn() << "Unable to render into" << d->path << ": no plot view is set";
        return false;
    }
    // QSize::isEmpty() is true when a side is zero or negative, which also covers the default size
    // when setSize() was not called.
    if (d->path.isEmpty() || d->size.isEmpty()) {
        moxWarn() << "Unable to render into" << d->path << ": no file name or an empty size" << d->size;
        return false;
    }

    // For 300 x 200 mm this gives 300 / 25.4 * 85 = 1003.9 by 669.3 pixels, which renderImage()
    // rounds to 1004 x 669.
    const QSizeF sizeMM(d->size);
    const QSizeF pixels = sizeMM / mmPerInch * resolution;
    const QRectF documentRect(0.0, 0.0, pixels.width(), pixels.height());
    const QString title = plot->title().text();
    const QString format = QFileInfo(d->path).suffix().toLower();

    if (format == "pdf") {
        QSaveFile file(d->path);
        if (!openFile(file))
            return false;
        {
            // The inner block ends the painter and then the writer before the commit, since the
            // PDF is complete only when they have finished.
            QPdfWriter writer(&file);
            writer.setCreator(kelvaraExporter::creator());
            writer.setTitle(title);
            writer.setResolution(int(resolution));
            writer.setPageLayout(QPageLayout(QPageSize(sizeMM, QPageSize::Millimeter), QPageLayout::Portrait,
                                             QMarginsF()));
            QPainter painter;
            if (!painter.begin(&writer)) {
                moxWarn() << "Unable to render the plot into" << d->path << ": the PDF document cannot be started";
                file.cancelWriting();
                return false;
            }
            d->QwtPlotRenderer::render(plot, &painter, documentRect);
        }
        return commitFile(file);
    }

    if (format == "svg") {
        QSaveFile file(d->path);
        if (!openFile(file))
            return false;
        {
            QSvgGenerator generator;
            generator.setOutputDevice(&file);
            generator.setTitle(title);
            generator.setResolution(int(resolution));
            generator.setSize(documentRect.size().toSize());
            generator.setViewBox(documentRect);
            QPainter painter;
            if (!painter.begin(&generator)) {
                moxWarn() << "Unable to render the plot into" << d->path << ": the SVG document cannot be started";
                file.cancelWriting();
                return false;
            }
            d->QwtPlotRenderer::render(plot, &painter, documentRect);
        }
        return commitFile(file);
    }

    if (format == "ps") {
        // PostScript sizes are in points of 1/72 inch: 300 mm becomes 300 / 25.4 * 72 = 850.4.
        const QSizeF points = sizeMM / mmPerInch * 72.0;
        return kelvaraPostScriptWriter::write(d->path, renderImage(*d, plot, documentRect), points, title);
    }

    // Checked before the file is opened, so an unknown suffix leaves an existing file untouched.
    if (format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format.toLatin1())) {
        moxWarn() << "Unable to render the plot into" << d->path << ": unknown format" << format;
        return false;
    }
    const QImage image = renderImage(*d, plot, documentRect);
    QSaveFile file(d->path);
    if (!openFile(file))
        return false;
    if (!image.save(&file, format.toLatin1().constData())) {
        moxWarn() << "Unable to render the plot into" << d->path << ": the image cannot be encoded as" << format;
        file.cancelWriting();
        return false;
    }
    return commitFile(file);
}
