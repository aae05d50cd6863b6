#ifndef MOXVIEWLIST_H
#define MOXVIEWLIST_H

// The names of the view factory's views, rebuilt whenever the factory creates one; an item dragged onto a
// split view layout leaf carries the view name as "text/plain".

#include <QListWidget>

class moxViewList : public QListWidget
{
    Q_OBJECT

public:
    explicit moxViewList(QWidget *parent = nullptr);
    ~moxViewList() override;

    // Drag data whose text is the view name (tool tip) of the first item; null for no item.
    QMimeData *mimeData(const QList<QListWidgetItem *> items) const override;
    QStringList mimeTypes() const override;

public slots:
    // Sets the text of item i to the tool tip of the widget of the factory's view i. Items beyond the
    // list and views without widget are skipped.
    void updateTitles();

protected slots:
    // One item per name of the factory's viewNames(), text and tool tip the name.
    void update();

private:
    Q_DISABLE_COPY(moxViewList)
};

#endif
