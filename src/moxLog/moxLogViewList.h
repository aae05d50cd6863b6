#ifndef MOXLOGVIEWLIST_H
#define MOXLOGVIEWLIST_H

// The log view's list: the run-time lines or the lines of a log file, through a filter.

#include <QListView>

class QRegExp;
class moxLogViewListPrivate;

class moxLogViewList : public QListView
{
    Q_OBJECT

public:
    explicit moxLogViewList(QWidget *parent = nullptr);
    ~moxLogViewList() override;

    void setFilter(const QRegExp &expression);

public slots:
    void setRuntime();
    void setFile(const QString &path);

private:
    moxLogViewListPrivate *d;
};

#endif
