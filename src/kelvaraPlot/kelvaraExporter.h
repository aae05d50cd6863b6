#ifndef KELVARAEXPORTER_H
#define KELVARAEXPORTER_H

// Saves any widget to a file as a raster image, an SVG file or a PDF document.
// Every operation returns false, with a Warn line, when nothing was written.

#include <QByteArray>
#include <QImage>
#include <QString>

class QFileDialog;
class QPainter;
class QWidget;

class kelvaraExporter
{
public:
    // format: "PDF", "SVG" (upper case only) or a format of Qt's image writer ("JPEG", "PNG", "BMP", ...).
    static bool exportWidgetAsImage(const QString& path, QWidget* widget, const char* format);

    // Asks for the file in createExportDialog's dialog, then exports; false when cancelled or when the
    // export fails.
    static bool exportWidgetAsImagWithDialog(QWidget* widget);
    // Qt's own save dialog of the grid, plot and surface exports over dialogFilters(): it asks before
    // replacing a file, and its default suffix follows the selected filter.
    static QFileDialog* createExportDialog(QWidget* widget);

    // The dialog's naming rule, that of the grid, plot and surface exports: a name with a suffix is kept
    // as it is, a name without one gets the selected filter's; the format passed to exportWidgetAsImage
    // follows the suffix ("jpg" and "jpeg" are JPEG). An empty name when the suffix names no format.
    static QString fileNameForFilter(const QString& name, const QString& filter, QByteArray* format);

    static QString dialogFilters();

    // The widget at its own size, by suffix: "pdf", "ps", "svg" (one embedded picture) or an image format.
    static bool exportWidget(const QString& path, QWidget* widget);

    // Paints the widget with its background and children; OpenGL children, which QWidget::render leaves
    // blank, are painted from their frame buffers at their places.
    static void render(QPainter* painter, QWidget* widget);
    static QImage grab(QWidget* widget);

    // Creator text written into PDF documents.
    static QString creator();
};

#endif
