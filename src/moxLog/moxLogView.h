#ifndef MOXLOGVIEW_H
#define MOXLOGVIEW_H

// The widget through which a user reads the log: the lines written since it was built, or a log
// file, filtered by level with a bar of six buttons.

#include <QWidget>

class moxLogViewPrivate;

class moxLogView : public QWidget
{
    Q_OBJECT

public:
    explicit moxLogView(QWidget *parent = nullptr);
    ~moxLogView() override;

public slots:
    void displayTrace(bool display);
    void displayDebug(bool display);
    void displayInfo(bool display);
    void displayWarn(bool display);
    void displayError(bool display);
    void displayFatal(bool display);

private:
    moxLogViewPrivate *d;
};

#endif
