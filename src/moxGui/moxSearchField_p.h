/*
 * Keeps a line edit and a button behind guarded pointers, which turn null when the widgets are
 * deleted, so that the width and height methods can detect it before measuring.
 */
#ifndef MOXSEARCHFIELD_P_H
#define MOXSEARCHFIELD_P_H

#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QToolButton>

class moxSearchFieldPrivate : public QObject
{
public:
    moxSearchFieldPrivate(QObject *parent, QLineEdit *lineEdit, QToolButton *clearButton)
        : QObject(parent), lineEdit(lineEdit), clearButton(clearButton)
    {
    }

    // In pixels; 0 once the widgets they measure are gone.
    int lineEditFrameWidth() const;
    int clearButtonPaddedWidth() const;
    int clearButtonPaddedHeight() const;

    QPointer<QLineEdit> lineEdit;
    QPointer<QToolButton> clearButton;
};

#endif
