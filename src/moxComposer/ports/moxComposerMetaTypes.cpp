/*
 * Registers with Qt's meta-type system the value and pointer types that ports exchange, and turns
 * type ids and addresses into text. Registration runs by itself at load time, so later code can
 * look the types up by name without an explicit call.
 */
#include "moxComposerMetaTypes.h"

#include <moxContainer/moxAbstractContainerWrapper.h>
#include <moxMath/moxMatrixSquared.h>
#include <moxMath/moxQuaternion.h>
#include <moxMath/moxVector.h>
#include <moxMath/moxVector3D.h>

#include <QTextStream>

void moxComposerRegisterMetaTypes()
{
    qRegisterMetaType<moxVector3DReal>("moxVector3DReal");
    qRegisterMetaType<moxVector3DReal *>("moxVector3DReal*");
    qRegisterMetaType<moxQuaternionReal>("moxQuaternionReal");
    qRegisterMetaType<moxQuaternionReal *>("moxQuaternionReal*");
    qRegisterMetaType<moxMatrixSquareReal>("moxMatrixSquareReal");
    qRegisterMetaType<moxMatrixSquareReal *>("moxMatrixSquareReal*");
    qRegisterMetaType<moxMatrixReal>("moxMatrixReal");
    qRegisterMetaType<moxMatrixReal *>("moxMatrixReal*");
    qRegisterMetaType<moxVectorReal>("moxVectorReal");
    qRegisterMetaType<moxVectorReal *>("moxVectorReal*");
    qRegisterMetaType<moxVectorInteger>("moxVectorInteger");
    qRegisterMetaType<moxVectorInteger *>("moxVectorInteger*");
    qRegisterMetaType<moxAbstractData>("moxAbstractData");
    qRegisterMetaType<moxAbstractData *>("moxAbstractData*");
    qRegisterMetaType<moxAbstractContainerWrapper *>("moxAbstractContainerWrapper*");
    // These pointer types need no name argument, because Q_DECLARE_METATYPE in the header already
    // gives them one.
    qRegisterMetaType<bool *>();
    qRegisterMetaType<int *>();
    qRegisterMetaType<qlonglong *>();
    qRegisterMetaType<double *>();
    qRegisterMetaType<QString *>();
    qRegisterMetaType<QStringList *>();
}

Q_CONSTRUCTOR_FUNCTION(moxComposerRegisterMetaTypes)

namespace moxComposerValue {

QString typeName(int type)
{
    // Qt returns a null name for an id it does not know, which becomes an empty string here.
    const char *name = QMetaType::typeName(type);
    return name ? QString::fromLatin1(name) : QString();
}

// QTextStream writes a pointer in hexadecimal with its base, so address 255 reads 0xff.
QString pointerText(const void *p)
{
    QString text;
    QTextStream stream(&text);
    stream << p;
    stream.flush();
    return text;
}

} // namespace moxComposerValue
