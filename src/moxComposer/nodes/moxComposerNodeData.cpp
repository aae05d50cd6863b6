#include "moxComposerNodeData.h"
#include "moxComposerNodeData_p.h"

#include <moxLog/moxLog>

moxComposerNodeData::moxComposerNodeData() : d(new moxComposerNodeDataPrivate)
{
    appendReceiver(&d->string);
    appendReceiver(&d->dataIn);
    appendReceiver(&d->vector);
    appendEmitter(&d->dataOut);
}

moxComposerNodeData::~moxComposerNodeData()
{
    delete d;
}

QString moxComposerNodeData::type()
{
    return QStringLiteral("data");
}

QString moxComposerNodeData::titleHint()
{
    return QStringLiteral("Data");
}

QString moxComposerNodeData::inputLabelHint(int port)
{
    switch (port) {
    case 0:
        return QStringLiteral("string");
    case 1:
        return QStringLiteral("data");
    case 2:
        return QStringLiteral("vector");
    default:
        return moxComposerNodeLeafData::inputLabelHint(port);
    }
}

QString moxComposerNodeData::outputLabelHint(int port)
{
    if (port == 0)
        return QStringLiteral("data");
    return moxComposerNodeLeafData::outputLabelHint(port);
}

bool moxComposerNodeData::isAbstractData() const
{
    return true;
}

QString moxComposerNodeData::abstractDataType() const
{
    return QStringLiteral("moxAbstractData");
}

void moxComposerNodeData::run()
{
    // Taken on every run, not only after a change: a change followed by a placeholder choice
    // clears the flag while the former object is already gone. The output lets go of a former
    // object, which the leaf base has deleted.
    if (data() != d->data) {
        d->data = data();
        d->dataOut.setData(nullptr);
    }
    if (!d->data) {
        moxWarn() << "no data, abort " << currentImplementation();
        return;
    }
    if (!d->string.isEmpty()) {
        if (QString *text = d->string.data())
            d->data->setParameter(*text);
    }
    if (!d->vector.isEmpty()) {
        if (moxVectorReal *vector = d->vector.data())
            d->data->setParameter(moxVectorReal(*vector));
    }
    d->data->update();
    d->dataOut.setData(d->data);
}
