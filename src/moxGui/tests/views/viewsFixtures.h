#ifndef VIEWSFIXTURES_H
#define VIEWSFIXTURES_H

// Views of the tests' own: one with a visible widget that it deletes with itself, one that leaves its
// widget behind, one without widget.

#include <moxCore/moxAbstractView>

#include <QLabel>
#include <QPointer>

class shownView : public moxAbstractView
{
    Q_OBJECT

public:
    ~shownView() override { delete m_widget; }
    QString identifier() const override { return "shownView"; }
    QWidget *widget() override { return m_widget; }
    void emitFocused() { emit focused(); }

private:
    QPointer<QLabel> m_widget = new QLabel("view");
};

// A view that leaves its widget behind when it goes.
class leavingView : public moxAbstractView
{
    Q_OBJECT

public:
    QString identifier() const override { return "leavingView"; }
    QWidget *widget() override { return m_widget; }

private:
    QPointer<QLabel> m_widget = new QLabel("left behind");
};

class blindView : public moxAbstractView
{
    Q_OBJECT

public:
    QString identifier() const override { return "blindView"; }
};

#endif
