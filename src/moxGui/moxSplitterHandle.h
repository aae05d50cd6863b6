#ifndef MOXSPLITTERHANDLE_H
#define MOXSPLITTERHANDLE_H

// The handle of a moxSplitter: one grey line, or in a vertical splitter that is not slim a line over a
// 3-pixel gradient bar. It reads the splitter's orientation when it paints.

#include <QSplitterHandle>

class moxSplitterHandlePrivate;

class moxSplitterHandle : public QSplitterHandle
{
    Q_OBJECT

public:
    moxSplitterHandle(Qt::Orientation orientation, bool slim, QSplitter *parent);
    ~moxSplitterHandle() override;

    bool isSlim() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY(moxSplitterHandle)
    moxSplitterHandlePrivate *d;
};

#endif
