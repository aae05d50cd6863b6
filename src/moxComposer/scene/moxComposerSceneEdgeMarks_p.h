#ifndef MOXCOMPOSERSCENEEDGEMARKS_P_H
#define MOXCOMPOSERSCENEEDGEMARKS_P_H

// The valid and invalid marks of edges as they stood before a connection or a disconnection
// changed them, for its undo to give back: a mark comes from the last connection through the
// edge's path, which the inverse step does not know. While a record is open, each edge marked
// notes its marks before its first change; a record goes with its edge.

#include "moxComposerSceneRecords_p.h"

class moxComposerSceneEdge;

class moxComposerSceneEdgeMarks
{
public:
    // Opens the record (emptied first) for the lifetime of the object.
    class Recording
    {
    public:
        explicit Recording(moxComposerSceneEdgeMarks *marks);
        ~Recording();
        Recording(const Recording &) = delete;
        Recording &operator=(const Recording &) = delete;

    private:
        moxComposerSceneEdgeMarks *m_former;
    };

    // Gives every recorded edge its marks back.
    void restore() const;
    // Called by an edge before its marks change.
    static void aboutToChange(moxComposerSceneEdge *edge);

private:
    struct Marks
    {
        bool marked;
        bool valid;
    };
    moxComposerSceneRecords<Marks> m_marks;
};

#endif // MOXCOMPOSERSCENEEDGEMARKS_P_H
