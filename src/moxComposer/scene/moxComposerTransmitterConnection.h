#ifndef MOXCOMPOSERTRANSMITTERCONNECTION_H
#define MOXCOMPOSERTRANSMITTERCONNECTION_H

// Turns a scene edge into its pair of transmitters, links or unlinks them and marks the edges of
// the touched paths valid or invalid; and the sibling test of items.

#include "moxComposerSceneNodeList.h"
#include "moxComposerSceneNoteList.h"
#include <moxComposer/moxComposerTransmitterLinkList>

class moxComposerSceneEdge;
class moxComposerSceneNodeComposite;

// The edge lives in parent; with propagate the edges below root are marked from the walk's links.
void moxComposerTransmitterConnection(moxComposerSceneNodeComposite *root,
                                      moxComposerSceneNodeComposite *parent, moxComposerSceneEdge *edge,
                                      bool propagate);
void moxComposerTransmitterDisconnection(moxComposerSceneNodeComposite *root,
                                         moxComposerSceneNodeComposite *parent, moxComposerSceneEdge *edge,
                                         bool propagate);
void moxComposerPropagateEdgeValidity(moxComposerSceneNodeComposite *composite,
                                      const moxComposerTransmitterLinkList &validLinks,
                                      const moxComposerTransmitterLinkList &invalidLinks);

bool areBrothers(moxComposerSceneNodeList nodes);
bool areBrothers(moxComposerSceneNoteList notes);
bool areBrothers(moxComposerSceneNodeList nodes, moxComposerSceneNoteList notes);

#endif // MOXCOMPOSERTRANSMITTERCONNECTION_H
