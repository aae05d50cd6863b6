#ifndef MOXLOGDESTINATION_H
#define MOXLOGDESTINATION_H

// Receives the finished lines of the logger.

class QString;

class moxLogDestination
{
public:
    virtual ~moxLogDestination();
    virtual void write(const QString &line) = 0;
};

#endif
