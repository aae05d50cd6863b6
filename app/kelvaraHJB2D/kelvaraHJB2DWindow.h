#ifndef KELVARAHJB2DWINDOW_H
#define KELVARAHJB2DWINDOW_H

// The console solver's result window: the three surfaces, each in a view cell with its inspector
// drawer, in a grid of view cells.

#include <moxContainer/moxContainerVector>

#include <QWidget>

#include <memory>

class kelvaraPlot3DView;

// A surface view without parent and without data, under the title.
std::unique_ptr<kelvaraPlot3DView> resultView(const QString &title);
// Gives the view z(x, y) and builds its surface.
void showSurface(kelvaraPlot3DView *view, const moxContainerVector<double> *x,
                 const moxContainerVector<double> *y, const moxContainerVector<double> *z);
// A surface view without parent showing z(x, y) under the title.
std::unique_ptr<kelvaraPlot3DView> resultSurface(const QString &title, const moxContainerVector<double> *x,
                                                 const moxContainerVector<double> *y,
                                                 const moxContainerVector<double> *z);

// A plain top-level window of 1100 x 550 holding the three views, in this order, with the axis titles
// "Emission" and "Spot" shown by their inspectors. The views stay the caller's; either may go first.
std::unique_ptr<QWidget> resultWindow(kelvaraPlot3DView *initial, kelvaraPlot3DView *valueFunction,
                                      kelvaraPlot3DView *indifferencePrice);

#endif
