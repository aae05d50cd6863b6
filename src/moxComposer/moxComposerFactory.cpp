#include "moxComposerFactory.h"
#include "moxComposerNodeAnySource.h"
#include "moxComposerNodeAnyTag.h"
#include "moxComposerNodeBoolean.h"
#include "moxComposerNodeComposite.h"
#include "moxComposerNodeControlCase.h"
#include "moxComposerNodeControlDoWhile.h"
#include "moxComposerNodeControlFor.h"
#include "moxComposerNodeControlForEach.h"
#include "moxComposerNodeControlIf.h"
#include "moxComposerNodeControlMap.h"
#include "moxComposerNodeControlWhile.h"
#include "moxComposerNodeControllerRunRank.h"
#include "moxComposerNodeData.h"
#include "moxComposerNodeE.h"
#include "moxComposerNodeFile.h"
#include "moxComposerNodeInteger.h"
#include "moxComposerNodeLogger.h"
#include "moxComposerNodePi.h"
#include "moxComposerNodeProcess.h"
#include "moxComposerNodeReal.h"
#include "moxComposerNodeString.h"
#include "moxComposerNodeStringList.h"
#include "moxComposerNodeView.h"

moxComposerFactory::moxComposerFactory() : QObject(nullptr) {}

moxComposerFactory::~moxComposerFactory() {}

moxComposerNode *moxComposerFactory::create(const QString &type)
{
    if (type == QLatin1String("composite"))
        return new moxComposerNodeComposite;

    if (type == QLatin1String("pi"))
        return new moxComposerNodePi;
    if (type == QLatin1String("e"))
        return new moxComposerNodeE;
    if (type == QLatin1String("ControllerRunRank"))
        return new moxComposerNodeControllerRunRank;
    // Without rows of their own, but a composition holding them must read back.
    if (type == QLatin1String("AnyTag"))
        return new moxComposerNodeAnyTag;
    if (type == QLatin1String("AnySource"))
        return new moxComposerNodeAnySource;

    if (type == QLatin1String("boolean"))
        return new moxComposerNodeBoolean;
    if (type == QLatin1String("integer"))
        return new moxComposerNodeInteger;
    if (type == QLatin1String("real"))
        return new moxComposerNodeReal;
    if (type == QLatin1String("string"))
        return new moxComposerNodeString;
    if (type == QLatin1String("file"))
        return new moxComposerNodeFile;
    if (type == QLatin1String("stringList"))
        return new moxComposerNodeStringList;

    if (type == QLatin1String("case"))
        return new moxComposerNodeControlCase;
    if (type == QLatin1String("do while"))
        return new moxComposerNodeControlDoWhile;
    if (type == QLatin1String("if"))
        return new moxComposerNodeControlIf;
    if (type == QLatin1String("for"))
        return new moxComposerNodeControlFor;
    if (type == QLatin1String("foreach"))
        return new moxComposerNodeControlForEach;
    if (type == QLatin1String("map"))
        return new moxComposerNodeControlMap;
    if (type == QLatin1String("while"))
        return new moxComposerNodeControlWhile;

    if (type == QLatin1String("logger"))
        return new moxComposerNodeLogger;
    if (type == QLatin1String("data"))
        return new moxComposerNodeData;
    if (type == QLatin1String("process"))
        return new moxComposerNodeProcess;
    if (type == QLatin1String("view"))
        return new moxComposerNodeView;

    return nullptr;
}
