#ifndef CRITICALBOXCATCHER_H
#define CRITICALBOXCATCHER_H

// Accepts every message box that opens while it lives and records its title and text, so tests of
// operations that report through a modal box run unattended.

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

class criticalBoxCatcher : public QObject
{
public:
    criticalBoxCatcher()
    {
        connect(&timer, &QTimer::timeout, this, [this] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                QMessageBox *box = qobject_cast<QMessageBox *>(widget);
                if (!box || !box->isVisible() || box->property("caught").toBool())
                    continue;
                // Marked on the box itself: a later box may take a freed one's address.
                box->setProperty("caught", true);
                titles << box->windowTitle();
                texts << box->text();
                icons << box->icon();
                buttons << box->standardButtons();
                box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->reject();
            }
        });
        timer.start(20);
    }

    QStringList titles;
    QStringList texts;
    QList<QMessageBox::Icon> icons;
    QList<QMessageBox::StandardButtons> buttons;

private:
    QTimer timer;
};

#endif
