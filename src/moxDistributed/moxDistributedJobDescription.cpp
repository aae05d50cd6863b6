/*
 * Reads a JSON job description, checks the values meant for a command line, and builds the job
 * script. The constructor parses the text into a map, or leaves the map empty when the text is too
 * long; acceptSize tells that case apart from a description that is merely empty. accept applies
 * the checks its caller selects and logs the first refusal, so it belongs before any use of the
 * words and counts in a command. The script functions take the application words, put the script
 * directory before the program and quote each word.
 */
#include "moxDistributedJobDescription_p.h"

#include "moxDistributedWaits_p.h"

#include <moxJson/moxJson>
#include <moxLog/moxLog>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>

namespace {

// Anchoring makes the pattern cover the whole text: "\d+" accepts "12" but not "12;x", which a
// plain search would let through.
bool matches(const QString &pattern, const QString &text)
{
    const QRegularExpression expression(QRegularExpression::anchoredPattern(pattern));
    return expression.match(text).hasMatch();
}

const QString namePattern = QStringLiteral("[A-Za-z0-9_.-]+");

// A program below the server's directory: relative, and never through "..".
bool acceptableProgram(const QString &program)
{
    if (program.isEmpty() || program.startsWith(QLatin1Char('/')))
        return false;
    // Only a whole segment counts, so "a..b/run" passes while "bin/../run" is refused.
    return !program.split(QLatin1Char('/')).contains(QStringLiteral(".."));
}

// Names the key but not the value, so the refused text itself stays out of the log.
void refuse(const char *operation, const QString &key)
{
    moxError() << operation << "refused job description value of" << key;
}

bool hasControl(const QString &text)
{
    // This category covers U+0000 to U+001F and U+007F to U+009F, so a tab counts too.
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

// The key of the first key or text below the value that holds a control character (a NUL, a line
// end, an escape...): bash drops NULs of a script it reads, and a terminal or a log line reads the
// others. Empty when there is none; "key" itself when the value's own text holds one. The parser
// bounds the nesting, and so the recursion.
QString controlIn(const QString &key, const QVariant &value)
{
    if (value.type() == QVariant::Map) {
        const QVariantMap map = value.toMap();
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
            // Reports the enclosing key, because the offending one would carry its control
            // character into the log line.
            if (hasControl(it.key()))
                return key;
            const QString found = controlIn(it.key(), it.value());
            if (!found.isEmpty())
                return found;
        }
        return QString();
    }
    // Items have no key of their own and are reported under that of their list.
    if (value.type() == QVariant::List) {
        for (const QVariant &item : value.toList()) {
            const QString found = controlIn(key, item);
            if (!found.isEmpty())
                return found;
        }
        return QString();
    }
    return value.type() == QVariant::String && hasControl(value.toString()) ? key : QString();
}

} // namespace

moxDistributedJobDescription::moxDistributedJobDescription(const QString &text)
{
    // A character takes at least one byte: only a text within the bound in characters is encoded.
    m_size = text.size() > maximumSize ? text.size() : text.toUtf8().size();
    // Beyond the bound the map stays empty, and m_size is what tells acceptSize why. For example,
    // 40000 two-byte characters are within the bound as characters but make 80000 bytes, and are
    // not parsed.
    if (m_size <= maximumSize)
        m_object = moxJson::parse(text).toMap();
}

bool moxDistributedJobDescription::acceptSize(const char *operation) const
{
    if (m_size <= maximumSize)
        return true;
    moxError() << operation << "refused job description of more than" << maximumSize << "bytes";
    return false;
}

int moxDistributedJobDescription::count(const QString &key) const
{
    // The conversion fails for text that is no whole number or does not fit an int: "4" gives 4,
    // "4x" gives 0.
    bool ok = false;
    const int value = resources().value(key).toString().toInt(&ok);
    return ok ? value : 0;
}

QStringList moxDistributedJobDescription::applicationWords(bool keepEmpty) const
{
    const QString application = text(QStringLiteral("application"));
    // With two blanks in "run  a", keepEmpty gives "run", "" and "a"; otherwise the words are
    // "run" and "a".
    if (keepEmpty)
        return application.split(QLatin1Char(' '));
    return application.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

QStringList moxDistributedJobDescription::scriptWords() const
{
    // Double quotes group words here, so a "b c" gives two words; no shell takes part.
    return QProcess::splitCommand(text(QStringLiteral("script")));
}

QStringList moxDistributedJobDescription::optionWords() const
{
    return QProcess::splitCommand(text(QStringLiteral("options")));
}

bool moxDistributedJobDescription::accept(Checks checks, const char *operation) const
{
    // Runs whatever checks are selected. "description" is the name reported when the offender is a
    // top-level key.
    const QString control = controlIn(QStringLiteral("description"), m_object);
    if (!control.isEmpty()) {
        refuse(operation, control);
        return false;
    }
    // Named locals, because each Rule keeps only a reference to its map.
    const QVariantMap properties = this->properties();
    const QVariantMap resources = this->resources();
    struct Rule
    {
        Check check;
        const QVariantMap &object;
        QString key;
        QString pattern;
    };
    // The patterns judge form, not range: as a walltime "120:5:0" passes and "5:00" does not.
    const Rule rules[] = {
        {CpuModel, properties, QStringLiteral("cpu_model"), namePattern},
        {Cluster, properties, QStringLiteral("cluster"), namePattern},
        {Queue, m_object, QStringLiteral("queue"), QStringLiteral("[A-Za-z0-9_.@-]+")},
        {Walltime, m_object, QStringLiteral("walltime"), QStringLiteral("\\d+:\\d{1,2}:\\d{1,2}")},
        {Counts, resources, QStringLiteral("nodes"), QStringLiteral("\\d+")},
        {Counts, resources, QStringLiteral("cores"), QStringLiteral("\\d+")},
    };
    for (const Rule &rule : rules) {
        // An absent key passes, so a caller that needs a value must test for it separately.
        if (!checks.testFlag(rule.check) || !rule.object.contains(rule.key))
            continue;
        const QVariant value = rule.object.value(rule.key);
        // Only texts (numbers read as their text) can pass; objects, lists and booleans cannot.
        if (value.type() != QVariant::String || !matches(rule.pattern, value.toString())) {
            refuse(operation, rule.key);
            return false;
        }
    }
    if (checks.testFlag(Application) && !hasScript() && hasApplication()) {
        // Both ways of splitting must give an acceptable program, since their first words can
        // differ: " /bin/x" starts with an empty word in one and with "/bin/x" in the other.
        const QString program = applicationWords(true).value(0);
        if (!acceptableProgram(program) || !acceptableProgram(applicationWords(false).value(0))) {
            refuse(operation, QStringLiteral("application"));
            return false;
        }
    }
    return true;
}

bool moxDistributedAcceptJobId(const QString &jobId, const char *operation)
{
    // The first character class leaves out the hyphen that the second allows: "12[3].srv-1"
    // passes, "-f" is refused.
    if (matches(QStringLiteral("[A-Za-z0-9][A-Za-z0-9_.@\\[\\]-]*"), jobId))
        return true;
    refuse(operation, QStringLiteral("job id"));
    return false;
}

QString moxDistributedShellQuote(const QString &word)
{
    QString quoted = word;
    // Nothing can be escaped inside single quotes, so each quote closes them, adds an escaped
    // quote and opens them again: it's becomes 'it'\''s'. An empty word becomes '' and remains an
    // argument.
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString moxDistributedJobCommand(const QStringList &applicationWords)
{
    QStringList words = applicationWords;
    // Only the program gets the directory, and before quoting, so that both form one word. With
    // directory /d, the words run and 4 give mpirun '/d/run' '4'.
    if (!words.isEmpty())
        words.first() = moxDistributedWaits::scriptDirectory() + QLatin1Char('/') + words.first();
    QString command = QStringLiteral("mpirun");
    for (const QString &word : qAsConst(words))
        command += QLatin1Char(' ') + moxDistributedShellQuote(word);
    return command;
}

QString moxDistributedWriteScript(const QStringList &applicationWords)
{
    const QString directory = moxDistributedWaits::scriptDirectory();
    QTemporaryFile file(directory + QStringLiteral("/moxDistributedServerScript-XXXXXX.sh"));
    // The file must outlive this object, so whoever receives the path has to remove it.
    file.setAutoRemove(false);
    if (!file.open()) {
        moxWarn() << "unable to open script for writing";
        return QString();
    }
    const QByteArray bytes =
        (QStringLiteral("#!/bin/bash\n") + moxDistributedJobCommand(applicationWords)).toUtf8();
    // The flush brings out errors that buffering would hide until the close. On failure the
    // partial file is removed explicitly, as auto-removal is off.
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    const QString path = file.fileName();
    file.close();
    if (!written) {
        moxWarn() << "unable to open script for writing";
        QFile::remove(path);
        return QString();
    }
    return path;
}
