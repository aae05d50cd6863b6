#ifndef MOXCOMPOSERNODELEAFIMPLEMENTATION_P_H
#define MOXCOMPOSERNODELEAFIMPLEMENTATION_P_H

#include <QLatin1String>
#include <QString>

// The object a Data, Process or View leaf is bound to, and the rule by which a name replaces it.
// Pointer is Object * where the leaf owns the object, a QPointer where a factory does.
template <typename Object, typename Pointer = Object *> class moxComposerNodeLeafImplementation
{
public:
    QString currentImplementation() const { return object ? object->identifier() : QString(); }

    // Empty name or "Choose implementation": null, the current object stays. The current name:
    // the current object. Otherwise makeNew drops the current object and returns the new one.
    template <typename MakeNew> Object *replace(const QString &implementation, MakeNew makeNew)
    {
        changed = false;
        if (implementation.isEmpty() || implementation == QLatin1String("Choose implementation"))
            return nullptr;
        if (object && object->identifier() == implementation)
            return object;
        object = makeNew();
        changed = true;
        return object;
    }

    Pointer object{};
    bool changed = false;
};

#endif // MOXCOMPOSERNODELEAFIMPLEMENTATION_P_H
