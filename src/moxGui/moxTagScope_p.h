/*
 * Holds state and no behaviour: the pointers start null and nothing here frees them, so creating
 * and deleting the widgets is up to the class that owns this object.
 */
#ifndef MOXTAGSCOPE_P_H
#define MOXTAGSCOPE_P_H

#include <QHash>
#include <QList>
#include <QStringList>

class QCompleter;
class QLineEdit;
class QStringListModel;
class QToolButton;
class moxFlowLayout;
class moxSwitch;
class moxTagScopeTag;

class moxTagScopePrivate
{
public:
    QStringList tags;
    QLineEdit *edit = nullptr;
    QToolButton *clearButton = nullptr;
    moxSwitch *toggle = nullptr;
    QList<moxTagScopeTag *> buttons;
    QHash<QString, int> counts;
    QCompleter *completer = nullptr;
    QStringListModel *model = nullptr;
    moxFlowLayout *layout = nullptr;
    bool dark = false;
};

#endif
