/*
 * State of a node: pointers to its ports, kept by direction, its title, and label texts looked up
 * by port number.
 */
#ifndef MOXCOMPOSERNODE_P_H
#define MOXCOMPOSERNODE_P_H

#include <QHash>
#include <QList>
#include <QString>

class moxComposerTransmitter;

class moxComposerNodePrivate
{
public:
    QList<moxComposerTransmitter *> emitters;
    QList<moxComposerTransmitter *> receivers;
    QString titleHint;
    QHash<int, QString> inputLabelHints;
    QHash<int, QString> outputLabelHints;
};

#endif // MOXCOMPOSERNODE_P_H
