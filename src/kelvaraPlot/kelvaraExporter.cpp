/*
 * Writes a widget's picture to a PDF, SVG, PostScript or raster file. The public entry points
 * choose the format, from an explicit name or from the file suffix, and pass the work to one of
 * the file-local writers; the dialog route first obtains a path and derives the format from it.
 * PDF output is painted by render() directly onto the page, while the other writers take an image
 * from grab(), which itself uses render(). PDF, SVG and raster output goes through QSaveFile,
 * which leaves an existing target untouched until the commit.
 */
#include "kelvaraExporter.h"

#include <moxLog/moxLog>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGLWidget>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QSaveFile>
#include <moxCore/moxSaveFile>
#include <QSvgGenerator>
#include <QWidget>

#include <kelvaraPlot/kelvaraPlotView.h>
#include <kelvaraPlot/kelvaraPostScriptWriter.h>

#include <memory>

namespace {

bool exportPs(const QString& path, QWidget* widget)
{
    const QImage image = kelvaraExporter::grab(widget);
    // The page is the widget at the screen's resolution, in points.
    const double points = 72.0 / qMax(1, widget->logicalDpiX());
    // At 96 dots per inch the factor is 0.75, so an image 960 pixels wide gets a page 720 points
    // wide.
    return kelvaraPostScriptWriter::write(path, image, QSizeF(image.width() * points, image.height() * points),
                                          widget->windowTitle());
}

// With widgetPage the page takes the widget's size; otherwise it is A4 landscape. The widget is
// painted unscaled from the top left corner either way.
bool exportPdf(const QString& path, QWidget* widget, bool widgetPage = false)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        moxWarn() << "Unable to export to" << path << ":" << file.errorString();
        return false;
    }
    {
        // The enclosing block destroys the painter and the writer before the commit, so nothing
        // still refers to the file or has output pending when it is finalised.
        QPdfWriter writer(&file);
        writer.setCreator(kelvaraExporter::creator());
        // Using the widget's own resolution makes one widget pixel one unit on the page, which is
        // what lets the page size computed in points below fit the widget exactly.
        writer.setResolution(widget->logicalDpiX());
        if (widgetPage) {
            const QSizeF points = QSizeF(widget->size()) * (72.0 / qMax(1, widget->logicalDpiX()));
            writer.setPageLayout(QPageLayout(QPageSize(points, QPageSize::Point), QPageLayout::Portrait,
                                             QMarginsF()));
        } else {
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
        }
        QPainter painter;
        if (!painter.begin(&writer)) {
            moxWarn() << "Unable to export to" << path << ": the PDF document cannot be started";
            file.cancelWriting();
            return false;
        }
        kelvaraExporter::render(&painter, widget);
        painter.end();
    }
    if (!moxSaveFileCommit(file)) {
        moxWarn() << "Unable to export to" << path << ":" << file.errorString();
        return false;
    }
    return true;
}

// The SVG holds one embedded raster picture, not vector shapes, so it does not gain detail when
// enlarged.
bool exportSvg(const QString& path, QWidget* widget, bool widgetPage = false)
{
    const QImage pixmap = kelvaraExporter::grab(widget);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        moxWarn() << "Unable to export to" << path << ":" << file.errorString();
        return false;
    }
    {
        QSvgGenerator generator;
        generator.setOutputDevice(&file);
        // Without widgetPage the document is always 800 by 600 and the picture keeps its own pixel
        // size inside it. With widgetPage the size and the view box both equal the picture's, so
        // user units and pixels coincide.
        generator.setSize(widgetPage ? pixmap.size() : QSize(800, 600));
        if (widgetPage)
            generator.setViewBox(QRect(QPoint(), pixmap.size()));
        QPainter painter;
        if (!painter.begin(&generator)) {
            moxWarn() << "Unable to export to" << path << ": the SVG document cannot be started";
            file.cancelWriting();
            return false;
        }
        painter.drawImage(0, 0, pixmap);
        painter.end();
    }
    if (!moxSaveFileCommit(file)) {
        moxWarn() << "Unable to export to" << path << ":" << file.errorString();
        return false;
    }
    return true;
}

// The format check and the capture come before the file is opened, so a failure in either leaves
// the disk alone. Qt lists its formats in lower case, hence "JPEG" is looked up as "jpeg".
bool exportRaster(const QString& path, QWidget* widget, const QByteArray& format)
{
    if (!QImageWriter::supportedImageFormats().contains(format.toLower())) {
        moxWarn() << "Unable to export to" << path << ": unknown format" << format.constData();
        return false;
    }
    const QImage pixmap = kelvaraExporter::grab(widget);
    // grab() returns a null image when the widget's width or height is zero.
    if (pixmap.isNull()) {
        qDebug() << "Failed to capture the widget for saving";
        moxWarn() << "Unable to export to" << path << ": the widget cannot be captured";
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        moxWarn() << "Unable to export to" << path << ":" << file.errorString();
        return false;
    }
    if (!pixmap.save(&file, format.constData())) {
        moxWarn() << "Unable to export to" << path << ": the image cannot be encoded as" << format.constData();
        // Drops the partly encoded data, so a file already at this path keeps its old content.
        file.cancelWriting();
        return false;
    }
    if (!moxSaveFileCommit(file)) {
        moxWarn() << "Unable to export to" << path << ":" << file.errorString();
        return false;
    }
    return true;
}

} // namespace

// The PDF and SVG writers run here with widgetPage left at false, which means an A4 landscape page
// and an 800 by 600 drawing; exportWidget() passes true to fit the widget.
bool kelvaraExporter::exportWidgetAsImage(const QString& path, QWidget* widget, const char* format)
{
    if (!widget || !format || path.isEmpty()) {
        moxWarn() << "Unable to export to" << path << ": no widget, format or file name";
        return false;
    }
    const QByteArray f(format);
    if (f == "PDF")
        return exportPdf(path, widget);
    if (f == "SVG")
        return exportSvg(path, widget);
    return exportRaster(path, widget, f);
}

bool kelvaraExporter::exportWidget(const QString& path, QWidget* widget)
{
    if (!widget || path.isEmpty()) {
        moxWarn() << "Unable to export to" << path << ": no widget or file name";
        return false;
    }
    // Only the text after the last dot counts, in any case: "run.2.PDF" is exported as PDF.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == "pdf")
        return exportPdf(path, widget, true);
    if (suffix == "svg")
        return exportSvg(path, widget, true);
    if (suffix == "ps")
        return exportPs(path, widget);
    if (suffix.isEmpty()) {
        moxWarn() << "Unable to export to" << path << ": the file name has no suffix";
        return false;
    }
    return exportRaster(path, widget, suffix.toLatin1());
}

void kelvaraExporter::render(QPainter* painter, QWidget* widget)
{
    if (!painter || !widget)
        return;
    widget->render(painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    QList<QGLWidget*> views = widget->findChildren<QGLWidget*>();
    // findChildren() does not return the widget itself, so an OpenGL widget passed in directly is
    // added here. It goes first so that its frame lies beneath those of its children.
    if (QGLWidget* self = qobject_cast<QGLWidget*>(widget))
        views.prepend(self);
    for (QGLWidget* view : views) {
        // isVisibleTo() asks whether the view would show if the widget were shown, so views hidden
        // inside it are skipped even when the widget itself is not on screen.
        if (view != widget && !view->isVisibleTo(widget))
            continue;
        view->makeCurrent();
        // The argument false leaves out the alpha channel, so the frame covers the area beneath it
        // completely.
        const QImage frame = view->grabFrameBuffer(false);
        if (!frame.isNull())
            painter->drawImage(view == widget ? QPoint() : view->mapTo(widget, QPoint()), frame);
    }
}

QImage kelvaraExporter::grab(QWidget* widget)
{
    if (!widget || widget->size().isEmpty())
        return QImage();
    QImage image(widget->size(), QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so areas the widget does not paint would show garbage
    // without this fill.
    image.fill(widget->palette().color(QPalette::Window));
    QPainter painter(&image);
    render(&painter, widget);
    // The painter must let go of the image before it is returned.
    painter.end();
    return image;
}

// PostScript has no entry: the dialog route ends in exportWidgetAsImage(), which has no branch for
// it.
QString kelvaraExporter::dialogFilters()
{
    return QStringLiteral("JPEG file (*.jpeg);;Portable Network Graphics file (*.png);;Bitmap file (*.bmp);;"
                          "Scalable Vector Graphics file (*.svg);;Portable Document Format (*.pdf)");
}

// For example, "plot.JPG" keeps its name and yields the format "JPEG". PDF and SVG are put in
// upper case because exportWidgetAsImage() compares them that way.
QString kelvaraExporter::fileNameForFilter(const QString& name, const QString& filter, QByteArray* format)
{
    // The rule of the grid, plot and surface exports: a typed suffix stands, a name without one gets the
    // filter's; nothing else of the path changes.
    const QString path = kelvaraPlotView::fileNameWithFilterSuffix(name, filter);
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    QByteArray chosen;
    if (suffix == "pdf" || suffix == "svg")
        chosen = suffix.toUpper();
    else if (suffix == "jpg" || suffix == "jpeg")
        chosen = "JPEG";
    else if (!suffix.isEmpty() && QImageWriter::supportedImageFormats().contains(suffix))
        chosen = suffix.toUpper();
    // The format may be a null pointer. When given, it is overwritten even on failure, with an
    // empty array.
    if (format)
        *format = chosen;
    return chosen.isEmpty() ? QString() : path;
}

// The dialog is a child of the widget, yet a caller may delete it earlier, as
// exportWidgetAsImagWithDialog() does; Qt then removes it from its parent.
QFileDialog* kelvaraExporter::createExportDialog(QWidget* widget)
{
    QFileDialog* dialog = new QFileDialog(widget, QObject::tr("Save Image"), QDir::homePath(), dialogFilters());
    dialog->setStyleSheet("background-color: none ; color: none; background: none;");
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // The selected filter's suffix completes a bare name before the dialog asks about replacing.
    kelvaraPlotView::useFilterSuffix(*dialog);
    return dialog;
}

bool kelvaraExporter::exportWidgetAsImagWithDialog(QWidget* widget)
{
    std::unique_ptr<QFileDialog> dialog(createExportDialog(widget));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return false;
    const QString name = dialog->selectedFiles().first();
    QByteArray format;
    const QString path = fileNameForFilter(name, dialog->selectedNameFilter(), &format);
    if (path.isEmpty()) {
        moxWarn() << "Unable to export to" << name << ": no format for its suffix";
        return false;
    }
    // A non-empty path implies that a format was found, and the local array keeps the passed
    // pointer valid for the whole call.
    return exportWidgetAsImage(path, widget, format.constData());
}

QString kelvaraExporter::creator()
{
    return QStringLiteral("Kelvara");
}
