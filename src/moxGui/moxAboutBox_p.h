/*
 * An empty data class that moxAboutBox creates and deletes through d.
 */
#ifndef MOXABOUTBOX_P_H
#define MOXABOUTBOX_P_H

class moxAboutBoxPrivate
{
};

#endif
