/*
 * Draws the notification bar and passes its button clicks on. Control runs in a circle: a click
 * reaches the process-wide queue through next(), previous() or dismiss(), and the queue answers by
 * calling clear(), display(), dismissible() and the two count setters on what is registered. The
 * display itself does not decide which message comes up. It stays registered from its constructor
 * to its destructor, and its private object holds the child widgets that those calls change.
 */
#include "moxNotificationDisplay.h"
#include "moxNotificationDisplay_p.h"
#include "moxNotificationQueue.h"

#include <QDebug>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const int barHeight = 46;

// Returns a null string when the file cannot be opened, so the bar then goes on without a style
// sheet of its own.
QString readStyleSheet(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug() << "Unable to read file" << path;
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

QLabel *countLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(QString::number(0), parent);
    label->setObjectName(name);
    label->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    label->setAlignment(Qt::AlignCenter);
    // An explicit hide() keeps the label hidden when the bar is shown, until a count setter makes
    // it visible.
    label->hide();
    return label;
}

QToolButton *hiddenButton(const QString &name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->hide();
    return button;
}

} // namespace

moxNotificationDisplay::moxNotificationDisplay(QWidget *parent)
    : QFrame(parent), d(new moxNotificationDisplayPrivate)
{
    // First use of the queue in the GUI program: the queue is created in this (the GUI) thread.
    moxNotificationQueue::instance()->registerNotifiable(this);

    // Registering only stored the pointer and called nothing back, so the children may be created
    // after it; later calls from the queue need them to exist.
    d->message = new QLabel(this);
    d->message->setObjectName(QStringLiteral("moxNotificationDisplayMessage"));
    d->message->setAlignment(Qt::AlignCenter);
    d->persistentCount = countLabel(QStringLiteral("moxNotificationDisplayPersistentCount"), this);
    d->nonPersistentCount = countLabel(QStringLiteral("moxNotificationDisplayNonPersistentCount"), this);
    d->next = hiddenButton(QStringLiteral("moxNotifiable-next"), this);
    d->previous = hiddenButton(QStringLiteral("moxNotifiable-prev"), this);
    d->close = hiddenButton(QStringLiteral("moxNotifiable-clse"), this);

    auto *buttons = new QVBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    buttons->addWidget(d->next);
    buttons->addWidget(d->previous);

    auto *counts = new QVBoxLayout;
    counts->setContentsMargins(0, 0, 0, 0);
    counts->setSpacing(0);
    counts->addWidget(d->persistentCount);
    counts->addWidget(d->nonPersistentCount);

    // Giving the layout this parent installs it on the bar; addLayout() then takes ownership of
    // the two parentless columns.
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addLayout(buttons);
    row->addWidget(d->message);
    row->addWidget(d->close);
    row->addLayout(counts);

    setFixedHeight(barHeight);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);

    setStyleSheet(readStyleSheet(QStringLiteral(":moxNotification/moxNotificationDisplay.qss")));

    connect(d->next, &QToolButton::released, this, &moxNotificationDisplay::next);
    connect(d->previous, &QToolButton::released, this, &moxNotificationDisplay::previous);
    connect(d->close, &QToolButton::released, this, &moxNotificationDisplay::dismiss);
}

moxNotificationDisplay::~moxNotificationDisplay()
{
    // The queue keeps calling what is registered: leave it before going.
    moxNotificationQueue::instance()->unregisterNotifiable(this);
    // Frees only the pointers; the widgets are children of the bar and go with it.
    delete d;
}

QSize moxNotificationDisplay::sizeHint() const
{
    return QSize(350, barHeight);
}

void moxNotificationDisplay::clear()
{
    d->message->clear();
}

void moxNotificationDisplay::next()
{
    moxNotificationQueue::instance()->next();
}

void moxNotificationDisplay::previous()
{
    moxNotificationQueue::instance()->previous();
}

void moxNotificationDisplay::dismiss()
{
    moxNotificationQueue::instance()->dismiss();
}

void moxNotificationDisplay::dismissible(bool dismissible)
{
    d->close->setVisible(dismissible);
}

void moxNotificationDisplay::display(const QString &message)
{
    d->message->setText(message);
}

void moxNotificationDisplay::setPersistentCount(int count)
{
    d->persistentCount->setText(QString::number(count));
    // With a single message there is nothing to step to: a count of 1 sets the text but hides the
    // badge and both buttons, while 2 shows all three.
    const bool several = count > 1;
    d->persistentCount->setVisible(several);
    d->previous->setVisible(several);
    d->next->setVisible(several);
    update();
}

// The queue counts the waiting messages here, without the one on display: with two posted, the
// first is shown and the badge reads 1.
void moxNotificationDisplay::setNonPersistentCount(int count)
{
    d->nonPersistentCount->setText(QString::number(count));
    d->nonPersistentCount->setVisible(count != 0);
    update();
}
