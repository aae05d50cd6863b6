#ifndef KELVARACHARTVIEWINSPECTORSETTINGS_H
#define KELVARACHARTVIEWINSPECTORSETTINGS_H

// The inspector of a chart view or of a multiple-views panel of charts: for a panel its title band, the
// title and legend sizes and the name of every chart, the colours and the number of columns; for a single
// chart its title, sizes and colours.

#include "kelvaraAbstractViewInspectorSettings.h"

#include <QColor>
#include <QString>

class kelvaraChartViewInspectorSettingsPrivate;

class kelvaraChartViewInspectorSettings : public kelvaraAbstractViewInspectorSettings
{
    Q_OBJECT

public:
    explicit kelvaraChartViewInspectorSettings(QWidget *parent = nullptr);
    ~kelvaraChartViewInspectorSettings() override;

    void setView(moxAbstractView *view) override;

    // Keeps one name row per chart of the panel; rows are hidden, never removed.
    void updateChartsName();

    void setMainTitle(const QString &text);
    void setTitleSize(int size);
    void setChartNameSize(int size);
    void setLegendSize(int size);
    void setBackgroundColor(const QColor &colour);
    void setForegroundColor(const QColor &colour);
    void setBorderColor(const QColor &colour);

public slots:
    void updateView() override;
    void update() override;

protected slots:
    // Chart index counts from 0; an index without chart or row, or a chart that is gone, changes nothing.
    void updateChartName(int index);
    void updateNumberOfColumnsOfViews(int columns);

private:
    Q_DISABLE_COPY(kelvaraChartViewInspectorSettings)
    kelvaraChartViewInspectorSettingsPrivate *d;
};

#endif
