#ifndef MOXLOGVIEWBAR_H
#define MOXLOGVIEWBAR_H

// The log view's row of six checkable level buttons, "Trace" to "Fatal", all checked at first.

#include <QFrame>

class moxLogViewBarPrivate;

class moxLogViewBar : public QFrame
{
    Q_OBJECT

public:
    explicit moxLogViewBar(QWidget *parent = nullptr);
    ~moxLogViewBar() override;

signals:
    void displayTrace(bool display);
    void displayDebug(bool display);
    void displayInfo(bool display);
    void displayWarn(bool display);
    void displayError(bool display);
    void displayFatal(bool display);

private:
    moxLogViewBarPrivate *d;
};

#endif
