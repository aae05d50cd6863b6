#ifndef MOXDISTRIBUTEDCONTROLLERJOBVIEW_H
#define MOXDISTRIBUTEDCONTROLLERJOBVIEW_H

// The jobs of the shown cluster, one row each; a dragged row carries the job id and the controller.

#include "moxDistributedJob.h"

#include <QTreeWidget>
#include <QUrl>

class moxDistributedController;
class moxDistributedControllerJobViewPrivate;

// Display text of a job state; an unlisted value, 0 included, gives an empty text.
QString toString(moxDistributedJob::State state);

class moxDistributedControllerJobView : public QTreeWidget
{
    Q_OBJECT

public:
    explicit moxDistributedControllerJobView(QWidget *parent = nullptr);
    ~moxDistributedControllerJobView() override;

    // Not owned; the view follows its updated, status and disconnected signals.
    void setController(moxDistributedController *controller);

    QStringList mimeTypes() const override;

public slots:
    void setCluster(const QString &cluster);

protected:
    // A moxDistributedMimeData with the first item's job id.
    QMimeData *mimeData(const QList<QTreeWidgetItem *> items) const override;

protected slots:
    void onStatus(const QUrl &cluster);
    void onDisconnected(const QUrl &cluster);

private:
    Q_DISABLE_COPY(moxDistributedControllerJobView)
    moxDistributedControllerJobViewPrivate *d;
};

#endif
