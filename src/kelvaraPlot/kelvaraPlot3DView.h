#ifndef KELVARAPLOT3DVIEW_H
#define KELVARAPLOT3DVIEW_H

// The framework view that shows z(x, y) on a tensor grid as a lit, filled OpenGL surface with a box of
// axes, a colour legend and titles; it hands its data, its content text and its isolines out again.

#include <moxCore/moxAbstractView>
#include <moxContainer/moxContainerVector>

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVector>

class QWidget;
class kelvaraPlot3DViewPrivate;

class kelvaraPlot3DView : public moxAbstractView
{
    Q_OBJECT

public:
    enum Scale { Linear = 0, Logarithmic = 1 };
    enum LegendOrientation { Vertical = 0, Horizontal = 1 };

    explicit kelvaraPlot3DView(QWidget* parent = nullptr);
    ~kelvaraPlot3DView() override;

    static bool registered();

    QString identifier() const override;
    QString content() const override;
    void clear() override;
    QWidget* widget() override;

    // Lines of the drawn mesh along x and along y at most; a larger grid is drawn through every k-th
    // line, the first and the last kept, while the view keeps all of its data.
    static const int meshLines = 100;

    // Pixels between the colour legend's tics and its numbers.
    static const int legendNumberGap = 4;

    // Data: the vectors stay the caller's; z[j + nx * i] is the value at (x[j], y[i]).
    using moxAbstractView::setData;
    void setData(const moxContainerVector<double>* x, const moxContainerVector<double>* y,
                 const moxContainerVector<double>* z);
    const moxContainerVector<double>* dataX() const;
    const moxContainerVector<double>* dataY() const;
    const moxContainerVector<double>* dataZ() const;
    long long numberOfPointsX() const;
    long long numberOfPointsY() const;
    long long numberOfPointsZ() const;

    // The level lines of coordinate `level` along the axis that is neither a nor b (0 x, 1 y, 2 z),
    // one vector pair per polyline: coordinates along a in `first`, along b in `second`.
    void isolines(int a, int b, double level, QList<QVector<double>>& first, QList<QVector<double>>& second);

    // Appearance.
    void setTitle(const QString& text);
    QString title() const;
    void setTitleSize(const int& size);
    int titleSize() const;
    void setAxisTitleX(const QString& text);
    void setAxisTitleY(const QString& text);
    void setAxisTitleZ(const QString& text);
    QString axisTitleX() const;
    QString axisTitleY() const;
    QString axisTitleZ() const;
    void setAxisTitleSize(const int& size);
    int axisTitleSize() const;
    void setAxisScaleX(const double& min, const double& max);
    void setAxisScaleY(const double& min, const double& max);
    void setAxisScaleZ(const double& min, const double& max);
    void setAxisScaleX(Scale scale);
    void setAxisScaleY(Scale scale);
    void setAxisScaleZ(Scale scale);
    void setBoxVisible(bool on);
    bool isBoxVisible() const;
    using moxAbstractView::setBackgroundColor;
    void setBackgroundColor(const QColor& colour);
    QColor backgroundColor() const;
    void setForegroundColor(const QColor& colour);
    QColor foregroundColor() const;
    void setLegendTitle(const QString& text);
    QString legendTitle() const;
    void setLegendVisible(bool on);
    bool isLegendVisible() const;
    void setLegendOrientation(LegendOrientation orientation);
    LegendOrientation legendOrientation() const;
    void setLegendSize(const int& size);
    int legendSize() const;
    void setStyleSheet(const QString& styleSheet);

    // Writes the plot to the file, the format following its suffix: "pdf" and "ps" as vector
    // documents, any other suffix as the grabbed frame buffer (the plot must then be shown).
    // False, with a Warn line, on failure.
    bool save(const QString& path);
    static QString exportFilters();

public slots:
    void update() override;
    // Asks for a file and saves into it; false when hidden, cancelled or when the save fails.
    bool onExport();

private:
    Q_DISABLE_COPY(kelvaraPlot3DView)
    void updateScale();
    void updateColorsLegend(int majors, int minors);
    void setPrincipalAxisScale(int axis, Scale scale);
    void setPrincipalAxisLimits(int axis, double min, double max);

    QPointer<kelvaraPlot3DViewPrivate> plot;
};

moxAbstractView* createPlot3DView();

#endif
