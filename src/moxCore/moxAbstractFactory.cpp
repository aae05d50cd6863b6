#include "moxAbstractFactory.h"

#include <QCoreApplication>

moxAbstractFactory::moxAbstractFactory() : QObject(nullptr)
{
    // Without an application object there is no aboutToQuit: the factory then lives until exit.
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &moxAbstractFactory::clear);
}

moxAbstractFactory::~moxAbstractFactory() {}

void moxAbstractFactory::clear()
{
    delete this;
}
