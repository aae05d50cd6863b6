#ifndef MOXDISTRIBUTEDARGUMENTS_H
#define MOXDISTRIBUTEDARGUMENTS_H

// Looks at a program's command line; the first argument, the program name, is never looked at.

#include <QString>

class QCoreApplication;

// True when an argument from the second on equals the value exactly.
bool moxApplicationArgumentsContain(int argc, char **argv, QString value);
// The argument after the first one (from the second on) equal to the key; empty when there is none.
QString moxApplicationArgumentsValue(int argc, char **argv, QString key);
// The same over the process's own arguments; the pointer is not used.
bool moxApplicationArgumentsContain(QCoreApplication *application, QString value);
QString moxApplicationArgumentsValue(QCoreApplication *application, QString key);

#endif
