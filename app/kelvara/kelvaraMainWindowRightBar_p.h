#ifndef KELVARAMAINWINDOWRIGHTBAR_P_H
#define KELVARAMAINWINDOWRIGHTBAR_P_H

// Holds nothing yet; kept so the bar can grow without changing its layout in memory.
class kelvaraMainWindowRightBarPrivate
{
};

#endif
