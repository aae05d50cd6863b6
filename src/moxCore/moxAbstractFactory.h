#ifndef MOXABSTRACTFACTORY_H
#define MOXABSTRACTFACTORY_H

// Base of the data, process and view factories: a parentless QObject that deletes itself
// when the application is about to quit.

#include <QObject>

class moxAbstractFactory : public QObject
{
    Q_OBJECT

public:
    moxAbstractFactory();
    ~moxAbstractFactory() override;

private slots:
    void clear();
};

#endif
