/*
 * Holds the batch managers' common base, which keeps no state beyond its QObject parent.
 */
#include "moxDistributedServerManager.h"

moxDistributedServerManager::moxDistributedServerManager(QObject *parent) : QObject(parent) {}

moxDistributedServerManager::~moxDistributedServerManager() = default;

QString moxDistributedServerManager::protocol()
{
    return QStringLiteral("1.0");
}
