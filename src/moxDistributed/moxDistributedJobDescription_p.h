#ifndef MOXDISTRIBUTEDJOBDESCRIPTION_P_H
#define MOXDISTRIBUTEDJOBDESCRIPTION_P_H

// A job description as the batch managers read it, the checks of the values that reach a command
// line, and the generated job script.

#include <QFlags>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class moxDistributedJobDescription
{
public:
    // The values a manager puts into a command line, checked before any tool runs.
    enum Check
    {
        CpuModel = 0x1,    // "properties"/"cpu_model": [A-Za-z0-9_.-]+
        Cluster = 0x2,     // "properties"/"cluster": [A-Za-z0-9_.-]+
        Queue = 0x4,       // "queue": [A-Za-z0-9_.@-]+
        Walltime = 0x8,    // "walltime": h:m:s
        Counts = 0x10,     // "resources"/"nodes" and "cores": decimal digits
        Application = 0x20 // the program of "application", when there is no "script"
    };
    Q_DECLARE_FLAGS(Checks, Check)

    // Invalid JSON reads as an empty description.
    explicit moxDistributedJobDescription(const QString &text);

    bool has(const QString &key) const { return m_object.contains(key); }
    QString text(const QString &key) const { return m_object.value(key).toString(); }
    QVariantMap resources() const { return m_object.value(QStringLiteral("resources")).toMap(); }
    QVariantMap properties() const { return m_object.value(QStringLiteral("properties")).toMap(); }
    bool hasScript() const { return has(QStringLiteral("script")); }
    bool hasApplication() const { return has(QStringLiteral("application")); }

    // "nodes" or "cores" of "resources" as an integer; missing or not a number: 0.
    int count(const QString &key) const;
    // The same value as text, unchanged (missing: empty).
    QString countText(const QString &key) const { return resources().value(key).toString(); }

    // The words of "application": at runs of white space, or at every single blank keeping empty parts.
    QStringList applicationWords(bool keepEmpty) const;
    // "script" and "options" as command words.
    QStringList scriptWords() const;
    QStringList optionWords() const;

    // True when every checked value that is present is acceptable; otherwise logs at Error level the
    // operation and the key of the first refused value, and returns false.
    bool accept(Checks checks, const char *operation) const;

private:
    QVariantMap m_object;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(moxDistributedJobDescription::Checks)

// A job id given to a deletion tool: one word that cannot be read as an option.
bool moxDistributedAcceptJobId(const QString &jobId, const char *operation);

// Writes a new generated job script, "#!/bin/bash" and mpirun with the application's program from
// the script directory and its arguments, each word shell-quoted. The file is created owner-only;
// executable for the owner too when asked. Returns its path, or logs the Warn line and returns empty.
QString moxDistributedWriteScript(const QStringList &applicationWords, bool ownerExecutable);

// One word for a POSIX shell, in single quotes.
QString moxDistributedShellQuote(const QString &word);

#endif
