#ifndef KELVARAPLOTVIEW_H
#define KELVARAPLOTVIEW_H

// The framework view that shows two-dimensional curves and histograms in a Qwt plot,
// with zoomer, grid and legend, its content as text and export to documents and images.

#include <moxCore/moxAbstractView>

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>

#include <kelvaraPlot/kelvaraPlotCurve.h>

class QFileDialog;
class QWidget;
class QwtColorMap;
class QwtInterval;
class QwtPlotItem;
class kelvaraPlotHistogram;
class kelvaraPlotViewPrivate;

class kelvaraPlotView : public moxAbstractView
{
    Q_OBJECT

public:
    enum Scale { Linear = 0, Logarithmic = 1 };
    enum LegendPosition { Right = 0, Bottom = 1, Left = 2, Top = 3 };

    explicit kelvaraPlotView(QWidget* parent = nullptr);
    ~kelvaraPlotView() override;

    static bool registered();

    QString identifier() const override;
    QString content() const override;
    void clear() override;
    QWidget* widget() override;

    // Titles and fonts.
    void setTitle(const QString& text);
    QString title() const;
    void setTitleSize(const int& size);
    int titleSize() const;
    void setAxisTitleX(const QString& text);
    void setAxisTitleY(const QString& text);
    void setAxisTitle(const QString& text, const int& axis);
    QString axisTitleX() const;
    QString axisTitleY() const;
    void setAxisTitleSizeX(const int& size);
    void setAxisTitleSizeY(const int& size);
    void setAxisTitleSize(const int& size, const int& axis);
    int axisTitleSize(const int& axis) const;

    // Scales and ticks.
    void setAxisScaleX(const double& min, const double& max);
    void setAxisScaleY(const double& min, const double& max);
    void setAxisScaleX(const QwtInterval& interval);
    void setAxisScaleY(const QwtInterval& interval);
    void setAxisScaleX(Scale scale);
    void setAxisScaleY(Scale scale);
    void setAxisScaleDrawDateX();
    // The axis takes ownership of the colour map.
    void setAxisColorMap(const QwtInterval& interval, QwtColorMap* map, const int& axis);
    void setAxisColorBarEnabled(const bool& on, const int& axis);
    void setAxisMaxMinorX(const int& n);
    void setAxisMaxMinorY(const int& n);
    void setAxisMaxMinor(const int& n, const int& axis);
    void setAxisMaxMajorX(const int& n);
    void setAxisMaxMajorY(const int& n);
    void setAxisMaxMajor(const int& n, const int& axis);
    void enableAxisYright(bool on);
    void updateAxes();
    void updateZoom();

    // Grid, colours and legend.
    void setGridVisible(bool on);
    bool isGridVisible() const;
    void setBackgroundColor(const QColor& colour);
    QColor backgroundColor() const;
    void setForegroundColor(const QColor& colour);
    QColor foregroundColor() const;
    void setStyleSheet(const QString& styleSheet);
    void setLegendVisible(bool on);
    bool isLegendVisible() const;
    void setLegendPosition(LegendPosition position);
    int legendPosition() const;
    void setLegendSize(const int& size);
    int legendSize() const;
    void setAlphaCurveAreaColor(int alpha);
    int alphaCurveAreaColor() const;
    void setCurveStyle(kelvaraPlotCurve::Style style);

    // Items; the view shows them and never deletes them.
    kelvaraPlotView& operator<<(kelvaraPlotCurve* curve);
    kelvaraPlotView& operator<<(kelvaraPlotHistogram* histogram);
    QList<kelvaraPlotCurve*> plotCurveList() const;
    kelvaraPlotCurve* plotCurve(const QString& title = QString()) const;

    // Renders the plot into the file, the format following its suffix; false, with a Warn line, on failure.
    bool onRenderer(const QString& path);

    // The export dialog's rule: a name without suffix takes the suffix the selected filter names.
    static QString fileNameWithFilterSuffix(const QString& fileName, const QString& selectedFilter);
    // Gives the dialog the suffix of its selected filter as default suffix, following filter changes, so
    // that it asks about replacing the file of the final name.
    static void useFilterSuffix(QFileDialog& dialog);
    static QString exportFilters();

    using moxAbstractView::setBackgroundColor;

signals:
    void detach();

public slots:
    void update() override;
    // Asks for a file and renders into it; false when hidden, cancelled or when the export fails.
    bool onExport();
    void showItem(QwtPlotItem* item, bool on);

private slots:
    void onLegendChecked(const QVariant& info, bool on, int index);

private:
    Q_DISABLE_COPY(kelvaraPlotView)
    void applyStyleSheet();
    QPointer<kelvaraPlotViewPrivate> plot;
};

moxAbstractView* createPlotView();

#endif
