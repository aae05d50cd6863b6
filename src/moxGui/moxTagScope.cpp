/*
 * Builds a header row with an edit, a button and a switch above a well of filter buttons, and
 * passes user actions on as signals without changing its own filter list. The owner answers by
 * calling clear(), addTag() for each filter and then render(), which replaces all the buttons.
 * setTags() separately feeds the completion list.
 */
#include "moxTagScope.h"
#include "moxFlowLayout.h"
#include "moxSwitch.h"
#include "moxTagScopeTag.h"
#include "moxTagScope_p.h"

#include <QCompleter>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStringListModel>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

static void initResources()
{
    // Q_INIT_RESOURCE must not be used inside a namespace, hence a static function at file level.
    // It registers the compiled-in resources even when they are linked from a static library.
    Q_INIT_RESOURCE(moxGui);
}

moxTagScope::moxTagScope(QWidget *parent) : QFrame(parent), d(new moxTagScopePrivate)
{
    // Comes before any child widget is built, so that the resources are registered by the time a
    // child looks for one.
    initResources();

    d->model = new QStringListModel(this);
    d->completer = new QCompleter(this);
    d->completer->setModel(d->model);
    d->completer->setModelSorting(QCompleter::CaseSensitivelySortedModel);

    d->edit = new QLineEdit(this);
    d->edit->setFixedHeight(21);
    d->edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    d->edit->setCompleter(d->completer);

    d->clearButton = new QToolButton(this);
    d->clearButton->setFixedHeight(21);
    d->clearButton->setAttribute(Qt::WA_MacShowFocusRect, false);
    // No text, icon or look of its own: the application's style sheet makes it recognisable.

    d->toggle = new moxSwitch(this);
    d->toggle->setFixedHeight(21);
    d->toggle->setFixedWidth(39);
    d->toggle->setAttribute(Qt::WA_MacShowFocusRect, false);

    auto *headerLayout = new QHBoxLayout;
    headerLayout->setContentsMargins(5, 5, 5, 5);
    headerLayout->addWidget(d->edit);
    headerLayout->addWidget(d->clearButton);
    headerLayout->addWidget(d->toggle);

    d->layout = new moxFlowLayout(-1, -1, -1);
    d->layout->setContentsMargins(5, 5, 5, 5);
    d->layout->setSpacing(0);

    auto *header = new QFrame(this);
    header->setObjectName("moxTagScopeHeader");
    header->setLayout(headerLayout);
    auto *well = new QFrame(this);
    well->setObjectName("moxTagScopeWell");
    well->setLayout(d->layout);
    // Keeps the well open while there are no filters to show.
    well->setMinimumHeight(50);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(well);

    setFrameShape(QFrame::NoFrame);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);

    connect(d->edit, &QLineEdit::returnPressed, this, &moxTagScope::onTagAdded);
    // The edit's text goes through a slot of its own; the button and the switch are wired signal
    // to signal below.
    connect(d->clearButton, &QToolButton::clicked, this, &moxTagScope::cleared);
    connect(d->toggle, &moxSwitch::toggled, this, &moxTagScope::unionMode);
}

moxTagScope::~moxTagScope()
{
    delete d;
}

QSize moxTagScope::sizeHint() const
{
    return QSize(100, 24);
}

void moxTagScope::addTag(const QString &tag)
{
    d->tags.append(tag);
}

void moxTagScope::addTag(const QString &tag, int count)
{
    d->tags.append(tag);
    d->counts.insert(tag, count);
}

void moxTagScope::render()
{
    // A button may be the sender of the click that led here: it goes once its click is delivered.
    for (moxTagScopeTag *button : qAsConst(d->buttons)) {
        d->layout->removeWidget(button);
        // Deletion waits for the event loop, and a button taken out of the layout would stay
        // visible at its old place until then.
        button->hide();
        button->deleteLater();
    }
    d->buttons.clear();

    for (const QString &tag : qAsConst(d->tags)) {
        auto *button = new moxTagScopeTag;
        if (d->dark)
            button->setDark();
        button->setText(tag);
        const auto count = d->counts.constFind(tag);
        // A tag added without a count leaves the tab empty, and an empty tab does not slide out.
        if (count != d->counts.constEnd())
            button->setCount(count.value());
        d->buttons.append(button);
        d->layout->addWidget(button);
        connect(button, &moxTagScopeTag::clicked, this, &moxTagScope::onTagRemoved);
    }
    update();
}

void moxTagScope::setTags(const QStringList &tags)
{
    QStringList sorted = tags;
    // The completer is told that its model is sorted case-sensitively and searches it on that
    // premise; an unsorted list could lose matches.
    std::sort(sorted.begin(), sorted.end());
    d->model->setStringList(sorted);
}

QStringList moxTagScope::completions() const
{
    return d->model->stringList();
}

void moxTagScope::setDark()
{
    d->dark = true;
}

QList<moxTagScopeTag *> moxTagScope::buttons() const
{
    return d->buttons;
}

moxSwitch *moxTagScope::switchButton() const
{
    return d->toggle;
}

void moxTagScope::clear()
{
    // The completion list is left alone; setTags() replaces it.
    d->tags.clear();
    d->counts.clear();
    d->edit->clear();
}

void moxTagScope::toggle()
{
    d->toggle->toggle();
}

void moxTagScope::onTagAdded()
{
    emit tagAdded(d->edit->text());
    // A controller that renders during the emit has already cleared the edit through clear(); this
    // covers a listener that does not.
    d->edit->clear();
}

void moxTagScope::onTagRemoved()
{
    // sender() is null when the slot is called directly rather than by a signal, and then nothing
    // is emitted.
    if (auto *button = qobject_cast<moxTagScopeTag *>(sender()))
        emit tagRemoved(button->text());
}
