#ifndef KELVARATABFIELDS_P_H
#define KELVARATABFIELDS_P_H

// The fields of an analysis tab kept as texts, as its line edits would hold them, with the getters'
// conversions and a record of the setter calls in order.

#include "kelvaraTabFrame.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cmath>
#include <limits>

class kelvaraTabFields
{
public:
    QString text(const QString &name) const { return fields.value(name); }

    // A text that is no number gives 0.
    double real(const QString &name) const { return fields.value(name).toDouble(); }

    int integer(const QString &name) const { return fields.value(name).toInt(); }

    // The number in the field truncated toward zero; 0 when it is no number or out of range.
    int truncated(const QString &name) const
    {
        const double value = real(name);
        if (!std::isfinite(value) || std::fabs(value) >= 2147483648.0)
            return 0;
        return static_cast<int>(value);
    }

    long long truncated64(const QString &name) const
    {
        const QString field = fields.value(name).trimmed();
        bool ok = false;
        const long long whole = field.toLongLong(&ok);
        if (ok)
            return whole;
        const double value = field.toDouble();
        if (!std::isfinite(value) || std::fabs(value) >= 9.2233720368547758e18)
            return 0;
        return static_cast<long long>(value);
    }

    void setText(const char *setter, const QString &name, const QString &value)
    {
        fields.insert(name, value);
        record(setter, value);
    }

    void setReal(const char *setter, const QString &name, double value)
    {
        setText(setter, name, kelvaraTabFrame::realText(value));
    }

    void setInteger(const char *setter, const QString &name, long long value)
    {
        setText(setter, name, QString::number(value));
    }

    // Past maxCalls entries the older half goes, so that the record does not grow with every opening.
    void record(const char *setter, const QString &argument = QString())
    {
        if (calls.size() >= maxCalls)
            calls.erase(calls.begin(), calls.begin() + maxCalls / 2);
        calls.append(QLatin1String(setter) + QLatin1Char('(') + argument + QLatin1Char(')'));
    }

    static const int maxCalls = 4096;

    QHash<QString, QString> fields;
    QStringList calls;
};

#endif
