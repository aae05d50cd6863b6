/*
 * Keeps the slim flag that the splitter passes to its handles.
 */
#ifndef MOXSPLITTER_P_H
#define MOXSPLITTER_P_H

class moxSplitterPrivate
{
public:
    bool slim = false;
};

#endif
