/*
 * Holds one pattern per editable type that has a fixed text form. The constructor fills them and
 * pattern() picks one by type; the delegate and its static conversion each use their own instance.
 */
#ifndef MOXSETTINGSEDITORVARIANTDELEGATE_P_H
#define MOXSETTINGSEDITORVARIANTDELEGATE_P_H

#include <QRegExp>
#include <QVariant>

class moxSettingsEditorVariantDelegatePrivate
{
public:
    moxSettingsEditorVariantDelegatePrivate();

    // The validator pattern of type; empty when the type has none.
    QRegExp pattern(QVariant::Type type) const;

    QRegExp boolExp;
    QRegExp byteArrayExp;
    QRegExp charExp;
    QRegExp colorExp;
    QRegExp dateExp;
    QRegExp dateTimeExp;
    QRegExp doubleExp;
    QRegExp pointExp;
    QRegExp rectExp;
    QRegExp signedIntegerExp;
    QRegExp sizeExp;
    QRegExp timeExp;
    QRegExp unsignedIntegerExp;
};

#endif
