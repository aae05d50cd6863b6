/*
 * Creates the level buttons in one row and relays each click as the bar's own signal, carrying the
 * button's new state.
 */
#include "moxLogViewBar.h"
#include "moxLogViewBar_p.h"

#include <QHBoxLayout>
#include <QPushButton>

moxLogViewBar::moxLogViewBar(QWidget *parent) : QFrame(parent), d(new moxLogViewBarPrivate)
{
    auto *layout = new QHBoxLayout(this);
    // Takes the signal as a member pointer, so one helper wires every level.
    auto addButton = [this, layout](const QString &text, void (moxLogViewBar::*signal)(bool)) {
        auto *button = new QPushButton(text, this);
        button->setCheckable(true);
        button->setChecked(true);
        layout->addWidget(button);
        // The setChecked call above does not emit clicked, so building the bar sends no signal.
        connect(button, &QPushButton::clicked, this, signal);
        return button;
    };
    d->trace = addButton(QStringLiteral("Trace"), &moxLogViewBar::displayTrace);
    d->debug = addButton(QStringLiteral("Debug"), &moxLogViewBar::displayDebug);
    d->info = addButton(QStringLiteral("Info"), &moxLogViewBar::displayInfo);
    d->warn = addButton(QStringLiteral("Warn"), &moxLogViewBar::displayWarn);
    d->error = addButton(QStringLiteral("Error"), &moxLogViewBar::displayError);
    d->fatal = addButton(QStringLiteral("Fatal"), &moxLogViewBar::displayFatal);
}

moxLogViewBar::~moxLogViewBar()
{
    delete d;
}
