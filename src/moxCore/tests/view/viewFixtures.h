/*
 * Supplies the few overrides that make the abstract bases usable as objects. The views return a
 * fixed identifier, and one template turns a plug-in base into a class whose identifier is chosen
 * per object.
 */
#ifndef VIEWFIXTURES_H
#define VIEWFIXTURES_H

// Small concrete views and view plug-ins for the view and view factory tests.

#include <moxCore/moxAbstractView>
#include <moxCore/moxAbstractViewAnimator>
#include <moxCore/moxAbstractViewInteractor>
#include <moxCore/moxAbstractViewNavigator>

#include <QPointer>
#include <QWidget>

class testView : public moxAbstractView
{
    Q_OBJECT

public:
    QString identifier() const override { return "testView"; }
};

// A view with a widget of its own.
class widgetView : public moxAbstractView
{
    Q_OBJECT

public:
    // The QPointer turns null if the widget was destroyed elsewhere, so this cannot delete it
    // twice.
    ~widgetView() override { delete m_widget; }
    QString identifier() const override { return "widgetView"; }
    QWidget *widget() override { return m_widget; }

private:
    QPointer<QWidget> m_widget = new QWidget;
};

// A sibling of testView, for copies between views of different classes.
class otherView : public moxAbstractView
{
    Q_OBJECT

public:
    QString identifier() const override { return "otherView"; }
};

// Has no Q_OBJECT, as moc does not support class templates, so metaObject() names the base.
template <typename Base> class testPlugin : public Base
{
public:
    explicit testPlugin(const QString &identifier = "testPlugin") : m_identifier(identifier) {}
    QString identifier() const override { return m_identifier; }
    QString description() const override { return "test plug-in"; }
    QStringList handled() const override { return QStringList() << "any"; }

private:
    QString m_identifier;
};

typedef testPlugin<moxAbstractViewAnimator> testAnimator;
typedef testPlugin<moxAbstractViewNavigator> testNavigator;
typedef testPlugin<moxAbstractViewInteractor> testInteractor;

#endif
