/*
 * Keeps the slim flag that the handle's sizing and painting consult.
 */
#ifndef MOXSPLITTERHANDLE_P_H
#define MOXSPLITTERHANDLE_P_H

class moxSplitterHandlePrivate
{
public:
    bool slim = false;
};

#endif
