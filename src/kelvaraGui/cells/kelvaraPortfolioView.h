#ifndef KELVARAPORTFOLIOVIEW_H
#define KELVARAPORTFOLIOVIEW_H

// The producer portfolio tab's result panel: five control-path plots and the panel of power-plant charts.

#include <QFrame>
#include <QMap>
#include <QString>

class kelvaraGridView;
class kelvaraPortfolioViewPrivate;
class moxAbstractView;

class kelvaraPortfolioView : public QFrame
{
    Q_OBJECT

public:
    explicit kelvaraPortfolioView(QWidget *parent = nullptr);
    ~kelvaraPortfolioView() override;

    const QMap<QString, const moxAbstractView *> &views() const;
    kelvaraGridView *gridView() const;

    // Clears the five plots, removes the run's charts from the view factory and empties the chart panel.
    void clear();

signals:
    void showAreaData(bool show);
    void exportGraphs();

public slots:
    // Restyles the capacity plot after a run, then updateViewLayout().
    void updateView();
    void updateViewLayout();

private:
    Q_DISABLE_COPY(kelvaraPortfolioView)
    kelvaraPortfolioViewPrivate *d;
};

#endif
