#include "moxDistributedControllerStatusView.h"

moxDistributedControllerStatusView::moxDistributedControllerStatusView(QWidget *parent)
    : QTreeView(parent)
{
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setFrameShape(QFrame::NoFrame);
}
