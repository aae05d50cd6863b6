#ifndef KELVARAPLOTVIEWINSPECTORSETTINGS_H
#define KELVARAPLOTVIEWINSPECTORSETTINGS_H

// The inspector of a 2D plot view: titles, font sizes, grid, legend and its position, the name and colour
// of every curve, the transparency of the curve areas and the plot's colours.

#include "kelvaraAbstractViewInspectorSettings.h"

#include <QColor>
#include <QString>

class kelvaraPlotViewInspectorSettingsPrivate;

class kelvaraPlotViewInspectorSettings : public kelvaraAbstractViewInspectorSettings
{
    Q_OBJECT

public:
    explicit kelvaraPlotViewInspectorSettings(QWidget *parent = nullptr);
    ~kelvaraPlotViewInspectorSettings() override;

    void setView(moxAbstractView *view) override;

    // Keeps one name row and one colour row per curve of the view; rows are hidden, never removed.
    void updateCurves();

    void setMainTitle(const QString &text);
    void setAxisTitleX(const QString &text);
    void setAxisTitleY(const QString &text);
    void setTitleSize(int size);
    void setAxesTitleSize(int size);
    void setLegendSize(int size);
    void setLegendVisible(bool visible);
    void setLegendPosition(int position);
    void setGridVisible(bool visible);
    void setAlphaCurveAreaColor(int alpha);
    void setBackgroundColor(const QColor &colour);
    void setForegroundColor(const QColor &colour);

public slots:
    void updateView() override;
    void update() override;

protected slots:
    // Curve index counts from 0; an index without curve or row changes nothing.
    void updateCurveName(int index);
    void updateCurveColor(int index);
    // Every curve takes the colour of its row's button; the colour given is not used.
    void updateCurvesColor(const QColor &colour);

private:
    Q_DISABLE_COPY(kelvaraPlotViewInspectorSettings)
    kelvaraPlotViewInspectorSettingsPrivate *d;
};

#endif
