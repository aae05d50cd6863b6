#ifndef MOXCOMPOSERNODEOPERATORMACROS_H
#define MOXCOMPOSERNODEOPERATORMACROS_H

// The class shapes of the operator node families (square matrix, 3D vector, quaternion, vectors),
// declared once.

#include "moxComposerNodeLeaf.h"

#include <QString>

// A value or extractor node: ports, label hints and run of its own, state in Name##Private.
#define MOX_COMPOSER_VALUE_NODE(Name)                                                                        \
    class Name##Private;                                                                                     \
    class Name : public moxComposerNodeLeaf                                                                  \
    {                                                                                                        \
    public:                                                                                                  \
        Name();                                                                                              \
        ~Name() override;                                                                                    \
        QString type() override;                                                                             \
        QString titleHint() override;                                                                        \
        QString inputLabelHint(int port) override;                                                           \
        QString outputLabelHint(int port) override;                                                          \
        void run() override;                                                                                 \
                                                                                                             \
    private:                                                                                                 \
        Name##Private *d;                                                                                    \
    };

// An operator base: label hints, its record d, and the protected operation (the trailing
// arguments) that its member nodes call from their run.
#define MOX_COMPOSER_OPERATOR_BASE(Name, ...)                                                                \
    class Name##Private;                                                                                     \
    class Name : public moxComposerNodeLeaf                                                                  \
    {                                                                                                        \
    public:                                                                                                  \
        ~Name() override;                                                                                    \
        QString inputLabelHint(int port) override;                                                           \
        QString outputLabelHint(int port) override;                                                          \
                                                                                                             \
    protected:                                                                                               \
        Name();                                                                                              \
        __VA_ARGS__;                                                                                         \
        Name##Private *d;                                                                                    \
    };

// A member node: type string, title hint and run over its base.
#define MOX_COMPOSER_OPERATOR_NODE(Name, Base)                                                               \
    class Name : public Base                                                                                 \
    {                                                                                                        \
    public:                                                                                                  \
        Name();                                                                                              \
        ~Name() override;                                                                                    \
        QString type() override;                                                                             \
        QString titleHint() override;                                                                        \
        void run() override;                                                                                 \
    };

#endif // MOXCOMPOSERNODEOPERATORMACROS_H
