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

    // The longest description a manager reads, in bytes of UTF-8.
    static constexpr int maximumSize = 65536;

    // Invalid JSON reads as an empty description, and so does a text beyond the size bound.
    explicit moxDistributedJobDescription(const QString &text);

    // False, with an Error line naming the operation and the size, for a text beyond the bound.
    bool acceptSize(const char *operation) const;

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

    // True when every checked value that is present is acceptable and no key or text anywhere in
    // the description holds a control character; otherwise logs at Error level the operation and
    // the key of the first refused value, and returns false.
    bool accept(Checks checks, const char *operation) const;

private:
    QVariantMap m_object;
    qint64 m_size = 0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(moxDistributedJobDescription::Checks)

// A job id given to a deletion tool: one word that cannot be read as an option.
bool moxDistributedAcceptJobId(const QString &jobId, const char *operation);

// The command line of a generated job: mpirun with the application's program from the script
// directory and its arguments, each word shell-quoted.
QString moxDistributedJobCommand(const QStringList &applicationWords);

// Writes a new generated job script, "#!/bin/bash" and the job's command line, in a file created
// owner-only. Returns its path, or logs the Warn line and returns empty.
QString moxDistributedWriteScript(const QStringList &applicationWords);

// One word for a POSIX shell, in single quotes.
QString moxDistributedShellQuote(const QString &word);

#endif
