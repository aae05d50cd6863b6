/*
 * Stacks a text browser and a button without gaps or margins. The page does not navigate by
 * itself: a click leaves as the back() signal for whoever is connected.
 */
#include "moxItemDesc.h"

#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

// Both widgets are children of the page, which deletes them; this object only points at them.
class moxItemDescPrivate
{
public:
    QTextBrowser *browser = nullptr;
    QPushButton *back = nullptr;
};

moxItemDesc::moxItemDesc(QWidget *parent) : QFrame(parent), d(new moxItemDescPrivate)
{
    d->browser = new QTextBrowser(this);
    d->browser->setAttribute(Qt::WA_MacShowFocusRect, false);
    d->browser->setFrameShape(QFrame::NoFrame);
    d->back = new QPushButton("Back", this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(d->browser);
    layout->addWidget(d->back);

    setAttribute(Qt::WA_MacShowFocusRect, false);
    setFrameShape(QFrame::NoFrame);
    // The target is itself a signal, so the click is passed on without a slot between.
    connect(d->back, &QPushButton::clicked, this, &moxItemDesc::back);
}

moxItemDesc::~moxItemDesc()
{
    delete d;
}

QTextBrowser *moxItemDesc::browser() const
{
    return d->browser;
}

QPushButton *moxItemDesc::backButton() const
{
    return d->back;
}

void moxItemDesc::clear()
{
    d->browser->clear();
}

void moxItemDesc::setDescription(const QString &description)
{
    d->browser->setHtml(description);
}
