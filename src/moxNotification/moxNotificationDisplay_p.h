/*
 * Keeps the pointers to a bar's child widgets; Qt's parent-child ownership deletes the widgets,
 * not this class.
 */
#ifndef MOXNOTIFICATIONDISPLAY_P_H
#define MOXNOTIFICATIONDISPLAY_P_H

class QLabel;
class QToolButton;

class moxNotificationDisplayPrivate
{
public:
    QLabel *message = nullptr;
    QLabel *persistentCount = nullptr;
    QLabel *nonPersistentCount = nullptr;
    QToolButton *next = nullptr;
    QToolButton *previous = nullptr;
    QToolButton *close = nullptr;
};

#endif
