#ifndef MOXLOGMODEL_H
#define MOXLOGMODEL_H

// A list model of log lines, one line per row; the log view's list attaches one to the logger.

#include <QAbstractListModel>
#include <QStringList>

class moxLogModelPrivate;

class moxLogModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit moxLogModel(QObject *parent = nullptr);
    ~moxLogModel() override;

    // Inserts the line as a new last row.
    void append(const QString &line);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    Qt::DropActions supportedDropActions() const override;

private:
    moxLogModelPrivate *d;
};

#endif
