#include "moxDistributedJobDescription_p.h"

#include "moxDistributedWaits_p.h"

#include <moxJson/moxJson>
#include <moxLog/moxLog>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>

namespace {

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
    return !program.split(QLatin1Char('/')).contains(QStringLiteral(".."));
}

void refuse(const char *operation, const QString &key)
{
    moxError() << operation << "refused job description value of" << key;
}

} // namespace

moxDistributedJobDescription::moxDistributedJobDescription(const QString &text)
    : m_object(moxJson::parse(text).toMap())
{
}

int moxDistributedJobDescription::count(const QString &key) const
{
    bool ok = false;
    const int value = resources().value(key).toString().toInt(&ok);
    return ok ? value : 0;
}

QStringList moxDistributedJobDescription::applicationWords(bool keepEmpty) const
{
    const QString application = text(QStringLiteral("application"));
    if (keepEmpty)
        return application.split(QLatin1Char(' '));
    return application.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

QStringList moxDistributedJobDescription::scriptWords() const
{
    return QProcess::splitCommand(text(QStringLiteral("script")));
}

QStringList moxDistributedJobDescription::optionWords() const
{
    return QProcess::splitCommand(text(QStringLiteral("options")));
}

bool moxDistributedJobDescription::accept(Checks checks, const char *operation) const
{
    const QVariantMap properties = this->properties();
    const QVariantMap resources = this->resources();
    struct Rule
    {
        Check check;
        const QVariantMap &object;
        QString key;
        QString pattern;
    };
    const Rule rules[] = {
        {CpuModel, properties, QStringLiteral("cpu_model"), namePattern},
        {Cluster, properties, QStringLiteral("cluster"), namePattern},
        {Queue, m_object, QStringLiteral("queue"), QStringLiteral("[A-Za-z0-9_.@-]+")},
        {Walltime, m_object, QStringLiteral("walltime"), QStringLiteral("\\d+:\\d{1,2}:\\d{1,2}")},
        {Counts, resources, QStringLiteral("nodes"), QStringLiteral("\\d+")},
        {Counts, resources, QStringLiteral("cores"), QStringLiteral("\\d+")},
    };
    for (const Rule &rule : rules) {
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
    if (matches(QStringLiteral("[A-Za-z0-9][A-Za-z0-9_.@\\[\\]-]*"), jobId))
        return true;
    refuse(operation, QStringLiteral("job id"));
    return false;
}

QString moxDistributedShellQuote(const QString &word)
{
    QString quoted = word;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString moxDistributedWriteScript(const QStringList &applicationWords, bool ownerExecutable)
{
    const QString directory = moxDistributedWaits::scriptDirectory();
    QTemporaryFile file(directory + QStringLiteral("/moxDistributedServerScript-XXXXXX.sh"));
    file.setAutoRemove(false);
    if (!file.open()) {
        moxWarn() << "unable to open script for writing";
        return QString();
    }
    QStringList words = applicationWords;
    if (!words.isEmpty())
        words.first() = directory + QLatin1Char('/') + words.first();
    QString content = QStringLiteral("#!/bin/bash\nmpirun");
    for (const QString &word : qAsConst(words))
        content += QLatin1Char(' ') + moxDistributedShellQuote(word);
    const QByteArray bytes = content.toUtf8();
    bool written = file.write(bytes) == bytes.size() && file.flush();
    if (written && ownerExecutable)
        written =
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString path = file.fileName();
    file.close();
    if (!written) {
        moxWarn() << "unable to open script for writing";
        QFile::remove(path);
        return QString();
    }
    return path;
}
