#ifndef KELVARAHJBVIEW_H
#define KELVARAHJBVIEW_H

// The HJB tab's result panel: the initial value function, value function and indifference price
// surfaces, and the isolines plot.

#include <QFrame>
#include <QMap>
#include <QString>

class kelvaraGridView;
class kelvaraHJBViewPrivate;
class moxAbstractView;

class kelvaraHJBView : public QFrame
{
    Q_OBJECT

public:
    explicit kelvaraHJBView(QWidget *parent = nullptr);
    ~kelvaraHJBView() override;

    const QMap<QString, const moxAbstractView *> &views() const;
    kelvaraGridView *gridView() const;
    // The isolines only: the surfaces keep what they show until a run gives them new data.
    void clear();
    void clearIsolines();

signals:
    void showAreaData(bool show);
    void exportGraphs();

public slots:
    void updateViewLayout();

private:
    Q_DISABLE_COPY(kelvaraHJBView)
    kelvaraHJBViewPrivate *d;
};

#endif
