/*
 * Holds the entry limit, which setMaxCount() keeps from going negative.
 */
#ifndef MOXRECENTFILESMENU_P_H
#define MOXRECENTFILESMENU_P_H

class moxRecentFilesMenuPrivate
{
public:
    int maxCount = 8;
};

#endif
