#ifndef MOXSPACER_H
#define MOXSPACER_H

// An invisible gap or stretch of a given minimum size, transparent to the mouse.

#include <QWidget>

class moxSpacer : public QWidget
{
    Q_OBJECT

public:
    // A zero dimension expands; (0, 0) is a stretch both ways, (0, 20) a fixed 20-pixel gap in a column.
    explicit moxSpacer(QWidget *parent = nullptr, int w = 0, int h = 0);
    ~moxSpacer() override;

    QSize sizeHint() const override;
};

#endif
