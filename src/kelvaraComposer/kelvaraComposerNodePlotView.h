#ifndef KELVARACOMPOSERNODEPLOTVIEW_H
#define KELVARACOMPOSERNODEPLOTVIEW_H

// Draws curves and histograms into a 2-D plot view: its own view or one of the view factory found by
// name. Works in the GUI thread.

#include <moxComposer/moxComposerNodeLeafView>

#include <QObject>

class kelvaraComposerNodePlotViewPrivate;

class kelvaraComposerNodePlotView : public QObject, public moxComposerNodeLeafView
{
    Q_OBJECT

public:
    kelvaraComposerNodePlotView();
    ~kelvaraComposerNodePlotView() override;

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
    Q_DISABLE_COPY(kelvaraComposerNodePlotView)
    kelvaraComposerNodePlotViewPrivate *d;
};

#endif
