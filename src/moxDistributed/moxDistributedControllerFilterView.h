#ifndef MOXDISTRIBUTEDCONTROLLERFILTERVIEW_H
#define MOXDISTRIBUTEDCONTROLLERFILTERVIEW_H

// Five collapsible groups of toggles (network, state, brand, architecture, model) whose flag sets
// the panel copies into the status filter after every click.

#include "moxDistributedControllerStatusModelFilter.h"

#include <QTreeWidget>

class moxDistributedControllerFilterViewPrivate;

class moxDistributedControllerFilterView : public QTreeWidget
{
    Q_OBJECT

public:
    explicit moxDistributedControllerFilterView(QWidget *parent = nullptr);
    ~moxDistributedControllerFilterView() override;

    moxDistributedControllerStatusModelFilter::NetworkFlags networkFlags() const;
    moxDistributedControllerStatusModelFilter::StateFlags stateFlags() const;
    moxDistributedControllerStatusModelFilter::BrandFlags brandFlags() const;
    moxDistributedControllerStatusModelFilter::ArchFlags archFlags() const;
    moxDistributedControllerStatusModelFilter::ModelFlags modelFlags() const;

    QSize sizeHint() const override;

signals:
    // After every click of any toggle.
    void updated();

private slots:
    void onNetworkButtonClicked(int id);
    void onStateButtonClicked(int id);
    void onBrandButtonClicked(int id);
    void onArchButtonClicked(int id);
    void onModelButtonClicked(int id);

private:
    Q_DISABLE_COPY(moxDistributedControllerFilterView)
    moxDistributedControllerFilterViewPrivate *d;
};

#endif
