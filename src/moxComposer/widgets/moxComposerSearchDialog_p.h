#ifndef MOXCOMPOSERSEARCHDIALOG_P_H
#define MOXCOMPOSERSEARCHDIALOG_P_H

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>

#include <moxComposer/moxComposerScene>

class QAction;
class QComboBox;
class QPushButton;
class QTextEdit;
class moxComposerSceneNode;
class moxComposerView;

class moxComposerSearchDialogPrivate
{
public:
    void populate(moxComposerSceneNode *node);
    void update();
    // Forgets every node read from the scene (its items are about to be deleted).
    void forget();

    QPointer<moxComposerScene> scene;
    // The scene was cleared since it was read: Find reads it again.
    bool stale = false;
    moxComposerView *view = nullptr;
    QPushButton *findButton = nullptr;
    QPushButton *nextButton = nullptr;
    QPushButton *moreButton = nullptr;
    QComboBox *titleBox = nullptr;
    QComboBox *typeBox = nullptr;
    QTextEdit *report = nullptr;
    QAction *findNext = nullptr;
    // Per title (per type), the nodes bearing it; "*" holds every node with a title (a type).
    QHash<QString, QSet<moxComposerSceneNode *>> titles;
    QHash<QString, QSet<moxComposerSceneNode *>> types;
    // The nodes in the order populate visited them, so that a search steps the same way every run.
    QList<moxComposerSceneNode *> visited;
    QList<moxComposerSceneNode *> found;
    int current = 0;
};

#endif // MOXCOMPOSERSEARCHDIALOG_P_H
