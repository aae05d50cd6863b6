#ifndef KELVARACHARTVIEW_H
#define KELVARACHARTVIEW_H

// The framework view that draws named values (MW) as a pie, a 3D pie or a bar chart,
// with a title and a legend, painted on its own widget.

#include <moxCore/moxAbstractView>

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QVector>

class kelvaraChartViewPrivate;

class kelvaraChartView : public moxAbstractView
{
    Q_OBJECT

public:
    enum Type { Bars = 0, Pie = 1, Pie3D = 2 };
    enum LegendType { List = 0, Labels = 1 };

    kelvaraChartView();
    ~kelvaraChartView() override;

    static bool registered();

    QString identifier() const override;
    void clear() override;
    QWidget* widget() override;

    void setTitle(const QString& title);
    QString title() const;
    void setTitleSize(const int& size);
    int titleSize() const;
    void setLegendSize(const int& size);
    int legendSize() const;

    void setNames(const QStringList& names);
    QStringList names() const;
    void setColors(const QStringList& colours);
    QStringList colors() const;

    void setData(const QVector<double>& values);
    void setData(const QStringList& values);
    QVector<double> data() const;
    QStringList dataStringList() const;

    void setType(Type type);
    void setLegendType(LegendType type);
    void setShadows(bool on);
    void setFont(QFont font);

    void addPiece(QString name, QColor colour, double percentage, double value);

    void setBackgroundColor(const QColor& colour);
    QColor backgroundColor() const;
    void setForegroundColor(const QColor& colour);
    QColor foregroundColor() const;

    using moxAbstractView::setData;
    using moxAbstractView::setBackgroundColor;

public slots:
    void update() override;
    // Asks for a file and exports the chart; false when hidden, cancelled or when the export fails.
    bool onExport();

private:
    Q_DISABLE_COPY(kelvaraChartView)
    void updateColors();
    kelvaraChartViewPrivate* chart;
};

moxAbstractView* createChartView();

#endif
