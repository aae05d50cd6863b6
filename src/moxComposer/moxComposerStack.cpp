/*
 * Builds the undo stack without a parent object to delete it.
 */
#include "moxComposerStack.h"

moxComposerStack::moxComposerStack() : QUndoStack(nullptr) {}

moxComposerStack::~moxComposerStack() {}
