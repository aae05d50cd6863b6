/*
 * Extends the Qwt renderer with the job to render; the guarded view pointer turns null if the view
 * is deleted first.
 */
#ifndef KELVARAPLOTRENDERER_P_H
#define KELVARAPLOTRENDERER_P_H

#include <QPointer>
#include <QSize>
#include <QString>
#include <qwt_plot_renderer.h>

class kelvaraPlotView;

class kelvaraPlotRendererPrivate : public QwtPlotRenderer
{
public:
    kelvaraPlotRendererPrivate() : QwtPlotRenderer(nullptr) {}
    ~kelvaraPlotRendererPrivate() override {}

    QPointer<kelvaraPlotView> view;
    QString path;
    QSize size;
};

#endif
