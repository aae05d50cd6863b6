#ifndef KELVARAPLOT3DVIEWINSPECTORSETTINGS_H
#define KELVARAPLOT3DVIEWINSPECTORSETTINGS_H

// The inspector of a 3D surface view: plot, axis and legend titles, font sizes, coordinate box, colour
// legend and colours. The legend orientation is kept in a hidden field and written back unchanged.

#include "kelvaraAbstractViewInspectorSettings.h"

#include <QColor>
#include <QString>

class kelvaraPlot3DViewInspectorSettingsPrivate;

class kelvaraPlot3DViewInspectorSettings : public kelvaraAbstractViewInspectorSettings
{
    Q_OBJECT

public:
    explicit kelvaraPlot3DViewInspectorSettings(QWidget *parent = nullptr);
    ~kelvaraPlot3DViewInspectorSettings() override;

    void setView(moxAbstractView *view) override;

    void setMainTitle(const QString &text);
    void setAxisTitleX(const QString &text);
    void setAxisTitleY(const QString &text);
    void setAxisTitleZ(const QString &text);
    void setLegendTitle(const QString &text);
    void setTitleSize(int size);
    void setAxesTitleSize(int size);
    void setLegendSize(int size);
    void setLegendVisible(bool visible);
    void setLegendOrientation(int orientation);
    void setBoxVisible(bool visible);
    void setBackgroundColor(const QColor &colour);
    void setForegroundColor(const QColor &colour);

public slots:
    void updateView() override;
    void update() override;

private:
    Q_DISABLE_COPY(kelvaraPlot3DViewInspectorSettings)
    kelvaraPlot3DViewInspectorSettingsPrivate *d;
};

#endif
