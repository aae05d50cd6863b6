/*
 * Notes edge marks in whichever record is open, reached through one pointer that Recording sets
 * and puts back, so that an inner recording suspends the outer one until it ends.
 */
#include "moxComposerSceneEdgeMarks_p.h"
#include "moxComposerSceneEdge.h"

namespace {
moxComposerSceneEdgeMarks *s_recording = nullptr;
} // namespace

moxComposerSceneEdgeMarks::Recording::Recording(moxComposerSceneEdgeMarks *marks) : m_former(s_recording)
{
    // A null record is allowed and suspends noting for the scope.
    if (marks)
        marks->m_marks.clear();
    s_recording = marks;
}

moxComposerSceneEdgeMarks::Recording::~Recording()
{
    s_recording = m_former;
}

void moxComposerSceneEdgeMarks::restore() const
{
    const auto &values = m_marks.values();
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        auto *edge = static_cast<moxComposerSceneEdge *>(it.key());
        // The valid flag counts only for a marked edge.
        if (!it->marked)
            edge->unmark();
        else if (it->valid)
            edge->validate();
        else
            edge->invalidate();
    }
}

void moxComposerSceneEdgeMarks::aboutToChange(moxComposerSceneEdge *edge)
{
    if (s_recording && !s_recording->m_marks.find(edge))
        s_recording->m_marks.insert(edge, {edge->marked(), edge->valid()});
}
