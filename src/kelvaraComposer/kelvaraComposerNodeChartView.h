#ifndef KELVARACOMPOSERNODECHARTVIEW_H
#define KELVARACOMPOSERNODECHARTVIEW_H

// Fills a chart view with values or string values, piece names and colours. Works in the GUI thread.

#include <moxComposer/moxComposerNodeLeafView>

#include <QObject>

class kelvaraComposerNodeChartViewPrivate;

class kelvaraComposerNodeChartView : public QObject, public moxComposerNodeLeafView
{
    Q_OBJECT

public:
    kelvaraComposerNodeChartView();
    ~kelvaraComposerNodeChartView() override;

    bool isAbstractView() const override;
    QString abstractViewType() const override;
    void run() override;
    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;

signals:
    void runned();

public slots:
    void onRun();

private:
    Q_DISABLE_COPY(kelvaraComposerNodeChartView)
    kelvaraComposerNodeChartViewPrivate *d;
};

#endif
