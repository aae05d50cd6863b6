/*
 * Declares a view node that is also a QObject, since it needs a signal and a slot to move its work
 * into the GUI thread: run emits runned, and onRun does the work.
 */
#ifndef KELVARACOMPOSERNODEMULTIPLEVIEWS_H
#define KELVARACOMPOSERNODEMULTIPLEVIEWS_H

// Gathers other views into a multiple view under a title band. Works in the GUI thread.

#include <moxComposer/moxComposerNodeLeafView>

#include <QObject>

class kelvaraComposerNodeMultipleViewsPrivate;

// QObject has to stay the first base, as Qt's moc requires under multiple inheritance.
class kelvaraComposerNodeMultipleViews : public QObject, public moxComposerNodeLeafView
{
    Q_OBJECT

public:
    kelvaraComposerNodeMultipleViews();
    ~kelvaraComposerNodeMultipleViews() override;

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
    Q_DISABLE_COPY(kelvaraComposerNodeMultipleViews)
    kelvaraComposerNodeMultipleViewsPrivate *d;
};

#endif
