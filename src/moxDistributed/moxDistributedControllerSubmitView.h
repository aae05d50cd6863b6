#ifndef MOXDISTRIBUTEDCONTROLLERSUBMITVIEW_H
#define MOXDISTRIBUTEDCONTROLLERSUBMITVIEW_H

// A small form that submits a job to the selected server: nodes, processes per node and duration;
// disabled until a server is chosen.

#include <QFrame>

class moxDistributedController;
class moxDistributedControllerSubmitViewPrivate;
class QDateTimeEdit;
class QPushButton;
class QSpinBox;

class moxDistributedControllerSubmitView : public QFrame
{
    Q_OBJECT

public:
    explicit moxDistributedControllerSubmitView(QWidget *parent = nullptr);
    ~moxDistributedControllerSubmitView() override;

    // The command of the job, without the server URL ("moxComposerEvaluatorSlave" at first).
    void setApplication(const QString &application);
    QString application() const;

    QSpinBox *nodes() const;
    QSpinBox *cores() const;
    QDateTimeEdit *duration() const;
    QPushButton *submitButton() const;
    // The job description the form would submit now.
    QByteArray job() const;

public slots:
    // Not owned.
    void setController(moxDistributedController *controller);
    // Enables the form.
    void setCluster(const QString &cluster);

protected slots:
    void onSubmit();

private:
    Q_DISABLE_COPY(moxDistributedControllerSubmitView)
    moxDistributedControllerSubmitViewPrivate *d;
};

#endif
