#ifndef MOXSPLITTER_H
#define MOXSPLITTER_H

// A splitter whose handles are drawn flat: a 1-pixel line (slim) or a line over a light gradient bar.

#include <QSplitter>

class moxSplitterPrivate;

class moxSplitter : public QSplitter
{
    Q_OBJECT

public:
    explicit moxSplitter(QWidget *parent = nullptr, bool slim = false);
    ~moxSplitter() override;

    bool isSlim() const;

protected:
    QSplitterHandle *createHandle() override;

private:
    Q_DISABLE_COPY(moxSplitter)
    moxSplitterPrivate *d;
};

#endif
