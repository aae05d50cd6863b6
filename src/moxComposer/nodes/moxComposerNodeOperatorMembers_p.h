#ifndef MOXCOMPOSERNODEOPERATORMEMBERS_P_H
#define MOXCOMPOSERNODEOPERATORMEMBERS_P_H

// The members that operator nodes write alike, from tables: the label hints of their ports and,
// for a node that owns nothing beyond its record d, the destructor.

#include <QString>

#include <initializer_list>

// The label of a port: its entry of the table, the fallback for any other position.
inline QString moxComposerPortLabel(std::initializer_list<const char *> labels, int port,
                                    const char *fallback)
{
    return QString::fromLatin1(port >= 0 && port < int(labels.size()) ? labels.begin()[port] : fallback);
}

// The same with the table's last entry as the fallback.
inline QString moxComposerPortLabel(std::initializer_list<const char *> labels, int port)
{
    return moxComposerPortLabel(labels, port, labels.begin()[labels.size() - 1]);
}

// A table of labels as one macro argument (the parentheses keep its commas from the macros below).
#define MOX_COMPOSER_LABELS(...) (std::initializer_list<const char *>{__VA_ARGS__})

#define MOX_COMPOSER_LABEL_HINTS(Class, Inputs, Outputs)                                                     \
    QString Class::inputLabelHint(int port)                                                                  \
    {                                                                                                        \
        return moxComposerPortLabel(Inputs, port);                                                           \
    }                                                                                                        \
    QString Class::outputLabelHint(int port)                                                                 \
    {                                                                                                        \
        return moxComposerPortLabel(Outputs, port);                                                          \
    }

#define MOX_COMPOSER_OPERATOR_MEMBERS(Class, Inputs, Outputs)                                                \
    Class::~Class()                                                                                          \
    {                                                                                                        \
        delete d;                                                                                            \
    }                                                                                                        \
    MOX_COMPOSER_LABEL_HINTS(Class, Inputs, Outputs)

// The same for a class template over the item type T.
#define MOX_COMPOSER_TEMPLATE_LABEL_HINTS(Class, Inputs, Outputs)                                            \
    template <typename T> QString Class<T>::inputLabelHint(int port)                                         \
    {                                                                                                        \
        return moxComposerPortLabel(Inputs, port);                                                           \
    }                                                                                                        \
    template <typename T> QString Class<T>::outputLabelHint(int port)                                        \
    {                                                                                                        \
        return moxComposerPortLabel(Outputs, port);                                                          \
    }

#define MOX_COMPOSER_TEMPLATE_OPERATOR_MEMBERS(Class, Inputs, Outputs)                                       \
    template <typename T> Class<T>::~Class()                                                                 \
    {                                                                                                        \
        delete d;                                                                                            \
    }                                                                                                        \
    MOX_COMPOSER_TEMPLATE_LABEL_HINTS(Class, Inputs, Outputs)

// A member node of an operator base: its type string, title hint and the call of the base's
// operation (the trailing arguments) that is its run.
#define MOX_COMPOSER_OPERATOR_NODE_MEMBERS(Name, Type, Title, ...)                                           \
    Name::Name() {}                                                                                          \
    Name::~Name() {}                                                                                         \
    QString Name::type()                                                                                     \
    {                                                                                                        \
        return QStringLiteral(Type);                                                                         \
    }                                                                                                        \
    QString Name::titleHint()                                                                                \
    {                                                                                                        \
        return QStringLiteral(Title);                                                                        \
    }                                                                                                        \
    void Name::run()                                                                                         \
    {                                                                                                        \
        __VA_ARGS__;                                                                                         \
    }

#endif // MOXCOMPOSERNODEOPERATORMEMBERS_P_H
