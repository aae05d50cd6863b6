#ifndef I_H
#define I_H

// QThread's sleep for the start-up's pause in the GUI thread.

#include <QThread>

class I : public QThread
{
public:
    static void sleep(unsigned long seconds) { QThread::sleep(seconds); }
};

#endif
