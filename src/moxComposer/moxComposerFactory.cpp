#include "moxComposerFactory.h"
#include "moxComposerNodeAnySource.h"
#include "moxComposerNodeAnyTag.h"
#include "moxComposerNodeArrayData.h"
#include "moxComposerNodeArrayDataExtractor.h"
#include "moxComposerNodeArrayDataOperatorModifier.h"
#include "moxComposerNodeArrayDataOperatorModifierAll.h"
#include "moxComposerNodeArrayScalar.h"
#include "moxComposerNodeArrayScalarCopy.h"
#include "moxComposerNodeArrayScalarExtractor.h"
#include "moxComposerNodeArrayScalarOperatorBinary.h"
#include "moxComposerNodeArrayScalarOperatorModifier.h"
#include "moxComposerNodeArrayScalarOperatorModifierAll.h"
#include "moxComposerNodeArrayScalarReader.h"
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
#include "moxComposerNodeMetaScalarArray.h"
#include "moxComposerNodeMetaVector3DArray.h"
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

    if (moxComposerNode *node = createArrayData(type))
        return node;

    if (moxComposerNode *node = createArrayScalar(type))
        return node;
    if (moxComposerNode *node = createArrayMeta(type))
        return node;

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

// Data arrays; "array_data_replace" is the set node's other name.
moxComposerNode *moxComposerFactory::createArrayData(const QString &type)
{
    if (type == QLatin1String("array_data"))
        return new moxComposerNodeArrayData;
    if (type == QLatin1String("array_data_extractor"))
        return new moxComposerNodeArrayDataExtractor;
    if (type == QLatin1String("array_data_extractor_subarray"))
        return new moxComposerNodeArrayDataExtractorSubArray;
    if (type == QLatin1String("array_data_extractor_array_part"))
        return new moxComposerNodeArrayDataExtractorArrayPart;
    if (type == QLatin1String("array_data_insert"))
        return new moxComposerNodeArrayDataOperatorInsert;
    if (type == QLatin1String("array_data_set") || type == QLatin1String("array_data_replace"))
        return new moxComposerNodeArrayDataOperatorSet;
    if (type == QLatin1String("array_data_append"))
        return new moxComposerNodeArrayDataOperatorAppend;
    if (type == QLatin1String("array_data_prepend"))
        return new moxComposerNodeArrayDataOperatorPrepend;
    return nullptr;
}

// Scalar arrays in registration order; "array_scalar_replace" is the set node's other name.
moxComposerNode *moxComposerFactory::createArrayScalar(const QString &type)
{
    if (type == QLatin1String("array_scalar"))
        return new moxComposerNodeArrayScalar;
    if (type == QLatin1String("array_scalar_copy"))
        return new moxComposerNodeArrayScalarCopy;
    if (type == QLatin1String("array_scalar_reader"))
        return new moxComposerNodeArrayScalarReader;
    if (type == QLatin1String("array_scalar_extractor"))
        return new moxComposerNodeArrayScalarExtractor;
    if (type == QLatin1String("array_scalar_extractor_subarray"))
        return new moxComposerNodeArrayScalarExtractorSubArray;
    if (type == QLatin1String("array_scalar_extractor_array_part"))
        return new moxComposerNodeArrayScalarExtractorArrayPart;
    if (type == QLatin1String("array_scalar_insert"))
        return new moxComposerNodeArrayScalarOperatorInsert;
    if (type == QLatin1String("array_scalar_set") || type == QLatin1String("array_scalar_replace"))
        return new moxComposerNodeArrayScalarOperatorSet;
    if (type == QLatin1String("array_scalar_append"))
        return new moxComposerNodeArrayScalarOperatorAppend;
    if (type == QLatin1String("array_scalar_prepend"))
        return new moxComposerNodeArrayScalarOperatorPrepend;
    if (type == QLatin1String("array_scalar_all_add"))
        return new moxComposerNodeArrayScalarOperatorModifierAllAdd;
    if (type == QLatin1String("array_scalar_all_substract"))
        return new moxComposerNodeArrayScalarOperatorModifierAllSubstract;
    if (type == QLatin1String("array_scalar_all_mult"))
        return new moxComposerNodeArrayScalarOperatorModifierAllMult;
    if (type == QLatin1String("array_scalar_all_divide"))
        return new moxComposerNodeArrayScalarOperatorModifierAllDivide;
    if (type == QLatin1String("array_scalar_sum"))
        return new moxComposerNodeArrayScalarOperatorSum;
    if (type == QLatin1String("array_scalar_substract"))
        return new moxComposerNodeArrayScalarOperatorSubstract;
    if (type == QLatin1String("array_scalar_mult"))
        return new moxComposerNodeArrayScalarOperatorMult;
    if (type == QLatin1String("array_scalar_divide"))
        return new moxComposerNodeArrayScalarOperatorDivide;
    if (type == QLatin1String("array_scalar_sum_array_scalar"))
        return new moxComposerNodeArrayScalarOperatorBinarySum;
    if (type == QLatin1String("array_scalar_substract_array_scalar"))
        return new moxComposerNodeArrayScalarOperatorBinarySubstract;
    return nullptr;
}

// Meta arrays; replace is tested before the extractor.
moxComposerNode *moxComposerFactory::createArrayMeta(const QString &type)
{
    if (type == QLatin1String("meta_scalar_array"))
        return new moxComposerNodeMetaScalarArray;
    if (type == QLatin1String("meta_scalar_array_append"))
        return new moxComposerNodeMetaScalarArrayAppend;
    if (type == QLatin1String("meta_scalar_array_replace"))
        return new moxComposerNodeMetaScalarArrayReplace;
    if (type == QLatin1String("meta_scalar_array_extractor"))
        return new moxComposerNodeMetaScalarArrayExtractor;
    if (type == QLatin1String("meta_vector3D_array"))
        return new moxComposerNodeMetaVector3DArray;
    if (type == QLatin1String("meta_vector3D_array_append"))
        return new moxComposerNodeMetaVector3DArrayAppend;
    if (type == QLatin1String("meta_vector3D_array_extractor"))
        return new moxComposerNodeMetaVector3DArrayExtractor;
    return nullptr;
}
