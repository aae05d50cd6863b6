#ifndef KELVARAPDFVIEW_H
#define KELVARAPDFVIEW_H

// The probability density tab's result panel: six distribution plots in three rows of two.

#include <QFrame>
#include <QMap>
#include <QString>

class kelvaraGridView;
class kelvaraPDFViewPrivate;
class moxAbstractView;

class kelvaraPDFView : public QFrame
{
    Q_OBJECT

public:
    explicit kelvaraPDFView(QWidget *parent = nullptr);
    ~kelvaraPDFView() override;

    const QMap<QString, const moxAbstractView *> &views() const;
    kelvaraGridView *gridView() const;
    void clear();

signals:
    void showAreaData(bool show);
    void exportGraphs();

public slots:
    void updateViewLayout();

private:
    Q_DISABLE_COPY(kelvaraPDFView)
    kelvaraPDFViewPrivate *d;
};

#endif
