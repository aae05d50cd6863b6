#ifndef KELVARAPLOTRENDERER_H
#define KELVARAPLOTRENDERER_H

// Renders a kelvaraPlotView into a PDF, SVG or PostScript document or an image file,
// the format following the file's suffix, at 85 dots per inch.

#include <QSize>
#include <QString>

class kelvaraPlotView;
class kelvaraPlotRendererPrivate;

class kelvaraPlotRenderer
{
public:
    kelvaraPlotRenderer();
    ~kelvaraPlotRenderer();

    void setView(kelvaraPlotView* view);
    void setPath(const QString& path);
    // Document size in millimetres.
    void setSize(const QSize& size);

    // False, with a Warn line, when nothing was written: no view, unknown format, unwritable file.
    bool render();

private:
    Q_DISABLE_COPY(kelvaraPlotRenderer)
    kelvaraPlotRendererPrivate* d;
};

#endif
