#ifndef KELVARASPOTVIEW_H
#define KELVARASPOTVIEW_H

// The electricity market tab's result panel: the spot price plot and the three calibration plots.

#include <kelvaraGui/kelvaraSpotTab>

#include <QFrame>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class kelvaraGridView;
class kelvaraSpotViewPrivate;
class moxAbstractView;

class kelvaraSpotView : public QFrame
{
    Q_OBJECT

public:
    explicit kelvaraSpotView(QWidget *parent = nullptr);
    ~kelvaraSpotView() override;

    const QMap<QString, const moxAbstractView *> &views() const;
    kelvaraGridView *gridView() const;

    void clear();
    void clearSpot();
    void clearCalibration();
    void updateSpotViewLayout();
    void updateCalibrationViewLayout();
    // Without calibration the spot price plot alone, with it all four.
    void showCalibration(bool show);
    // The Y values of the spot price plot's first curve; empty without a curve.
    QList<double> spotPlotViewPrices() const;
    // The curve names a run draws into the view of that name.
    QStringList defaultCurveNames(const QString &viewName, kelvaraSpotTab::SpotType type) const;

signals:
    void showAreaData(bool show);
    void exportGraphs();

public slots:
    void updateViewLayout();

private:
    Q_DISABLE_COPY(kelvaraSpotView)
    kelvaraSpotViewPrivate *d;
};

#endif
