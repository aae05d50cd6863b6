#ifndef MOXCOMPOSERSCENEPOLISH_P_H
#define MOXCOMPOSERSCENEPOLISH_P_H

// A graphics scene keeps the items it is given in lists until the next turn of the event loop:
// items to polish (visibility notifications) and, with the default index, items still to index.
// It searches those lists from the start for each item taken out, so edits that add and remove
// many items without a turn of the loop grow quadratic. Before a removal that follows additions,
// the scene is asked to do now what the loop would do next: polish and index (the index answers
// any query), so that the lists stay short. Neither changes what the scene holds or shows.
//
// The tree index files items by the scene rectangle, which grows only when asked for or when the
// loop runs: a new scene filled without a turn of the loop would file every item in one corner
// of its empty rectangle, and each removal would search them all. The rectangle is brought up to
// date too (as the loop would), once the scene has grown by a quarter since the last time, since
// it measures every item.

#include <QGraphicsScene>
#include <QMetaMethod>

class moxComposerScenePolish
{
public:
    // Items were handed to the scene.
    void added()
    {
        m_waiting = true;
        ++m_grown;
    }

    // Before taking items out of the scene.
    void beforeRemoval(QGraphicsScene *scene)
    {
        if (!m_waiting)
            return;
        m_waiting = false;
        static const QMetaMethod polish = QGraphicsScene::staticMetaObject.method(
            QGraphicsScene::staticMetaObject.indexOfMethod("_q_polishItems()"));
        if (polish.isValid())
            polish.invoke(scene, Qt::DirectConnection);
        if (scene->itemIndexMethod() != QGraphicsScene::BspTreeIndex)
            return;
        if (4 * m_grown > m_measured) {
            m_measured += m_grown;
            m_grown = 0;
            scene->sceneRect();
        }
        // A query far off the items brings the index up to date.
        scene->items(QPointF(-1e9, -1e9));
    }

private:
    bool m_waiting = false;
    // Additions since the rectangle was last measured, and before.
    int m_grown = 0;
    int m_measured = 0;
};

#endif // MOXCOMPOSERSCENEPOLISH_P_H
