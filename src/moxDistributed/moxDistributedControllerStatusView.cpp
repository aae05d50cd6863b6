#include "moxDistributedControllerStatusView.h"

#include <QHeaderView>

moxDistributedControllerStatusView::moxDistributedControllerStatusView(QWidget *parent) : QTreeView(parent)
{
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setFrameShape(QFrame::NoFrame);
    // Occupants, network texts and titles are read whole, never clipped.
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
}
