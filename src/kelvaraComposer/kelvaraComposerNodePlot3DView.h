#ifndef KELVARACOMPOSERNODEPLOT3DVIEW_H
#define KELVARACOMPOSERNODEPLOT3DVIEW_H

// Draws a surface into a surface view from vectors, grid coordinates, surface content text or a surface
// text file. Works in the GUI thread.

#include <moxComposer/moxComposerNodeLeafView>

#include <QObject>

class kelvaraComposerNodePlot3DViewPrivate;

class kelvaraComposerNodePlot3DView : public QObject, public moxComposerNodeLeafView
{
    Q_OBJECT

public:
    kelvaraComposerNodePlot3DView();
    ~kelvaraComposerNodePlot3DView() override;

    bool isAbstractView() const override;
    QString abstractViewType() const override;
    void run() override;
    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;

    // Fill the node's own x, y and z from surface content text or a surface text file; false, keeping
    // nothing, when the text or file is faulty.
    bool open(const QString &text);
    bool readContent(const QString &text);
    bool readFile(const QString &path);

signals:
    void runned();

public slots:
    void onRun();

private:
    Q_DISABLE_COPY(kelvaraComposerNodePlot3DView)
    kelvaraComposerNodePlot3DViewPrivate *d;
};

#endif
