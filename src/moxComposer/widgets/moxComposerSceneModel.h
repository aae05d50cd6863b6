#ifndef MOXCOMPOSERSCENEMODEL_H
#define MOXCOMPOSERSCENEMODEL_H

// The item hierarchy of a composition scene as a one-column tree: under a composite its notes,
// nodes and edges; under a control its blocks. Every modification of the scene resets the model.

#include <QAbstractItemModel>

class moxComposerScene;
class moxComposerSceneModelPrivate;

class moxComposerSceneModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit moxComposerSceneModel(QObject *parent = nullptr);
    ~moxComposerSceneModel() override;

    void setScene(moxComposerScene *scene);
    moxComposerScene *scene() const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private slots:
    void onModified();

private:
    Q_DISABLE_COPY(moxComposerSceneModel)
    moxComposerSceneModelPrivate *d;
};

#endif // MOXCOMPOSERSCENEMODEL_H
