/*
 * Answers its queries with one exact, case-sensitive search over a list taken from argc and argv
 * or from QCoreApplication.
 */
#include "moxDistributedArguments.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// Gives 1 or more when found, otherwise -1, so callers test for > 0.
int indexOf(const QStringList &arguments, const QString &value)
{
    for (int i = 1; i < arguments.size(); ++i)
        if (arguments.at(i) == value)
            return i;
    return -1;
}

// The next argument is returned whatever it looks like: in "app -a -b" the key "-a" gives "-b",
// and "-b", being last, gives a null string.
QString valueAfter(const QStringList &arguments, const QString &key)
{
    const int index = indexOf(arguments, key);
    return index > 0 && index + 1 < arguments.size() ? arguments.at(index + 1) : QString();
}

// A null argv gives an empty list.
QStringList toList(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc && argv; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace

bool moxApplicationArgumentsContain(int argc, char **argv, QString value)
{
    return indexOf(toList(argc, argv), value) > 0;
}

QString moxApplicationArgumentsValue(int argc, char **argv, QString key)
{
    return valueAfter(toList(argc, argv), key);
}

bool moxApplicationArgumentsContain(QCoreApplication *, QString value)
{
    return indexOf(QCoreApplication::arguments(), value) > 0;
}

QString moxApplicationArgumentsValue(QCoreApplication *, QString key)
{
    return valueAfter(QCoreApplication::arguments(), key);
}
