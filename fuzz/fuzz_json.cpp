// moxJson and the job descriptions of the batch managers; the first byte picks the reader, the rest is
// UTF-8 text. JSON: an accepted text serialises to a text that parses, and serialising that again gives
// the same bytes. Job description: a description accept() takes has every checked value matching its
// pattern. Shell quoting: the quoted word reads back, in a POSIX shell's quoting rules, as one word
// equal to it.

#include "fuzzCommon.h"

#include <moxDistributed/moxDistributedJobDescription_p.h>
#include <moxJson/moxJson>

#include <QRegularExpression>
#include <QStringList>
#include <QVariantMap>

namespace {

bool fullMatch(const QString &pattern, const QString &text)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text).hasMatch();
}

void json(const QString &text)
{
    bool ok = false;
    const QVariant value = moxJson::parse(text, ok);
    if (!ok) {
        FUZZ_CHECK(!value.isValid());
        return;
    }
    const QByteArray first = moxJson::serialize(value);
    bool again = false;
    const QVariant back = moxJson::parse(QString::fromUtf8(first), again);
    FUZZ_CHECK(again);
    FUZZ_CHECK(moxJson::serialize(back) == first);
}

// A present value under key passes only as text matching the pattern.
void checkValue(const QVariantMap &object, const QString &key, const QString &pattern)
{
    if (!object.contains(key))
        return;
    const QVariant value = object.value(key);
    FUZZ_CHECK(value.type() == QVariant::String);
    FUZZ_CHECK(fullMatch(pattern, value.toString()));
}

bool programBelow(const QString &program)
{
    return !program.isEmpty() && !program.startsWith(QLatin1Char('/')) &&
           !program.split(QLatin1Char('/')).contains(QStringLiteral(".."));
}

void jobDescription(const QString &text)
{
    const moxDistributedJobDescription description(text);
    const moxDistributedJobDescription::Checks all =
        moxDistributedJobDescription::CpuModel | moxDistributedJobDescription::Cluster |
        moxDistributedJobDescription::Queue | moxDistributedJobDescription::Walltime |
        moxDistributedJobDescription::Counts | moxDistributedJobDescription::Application;
    if (!description.accept(all, "fuzz"))
        return;
    const QVariantMap object = moxJson::parse(text).toMap();
    const QVariantMap properties = object.value(QStringLiteral("properties")).toMap();
    const QVariantMap resources = object.value(QStringLiteral("resources")).toMap();
    checkValue(properties, QStringLiteral("cpu_model"), QStringLiteral("[A-Za-z0-9_.-]+"));
    checkValue(properties, QStringLiteral("cluster"), QStringLiteral("[A-Za-z0-9_.-]+"));
    checkValue(object, QStringLiteral("queue"), QStringLiteral("[A-Za-z0-9_.@-]+"));
    checkValue(object, QStringLiteral("walltime"), QStringLiteral("\\d+:\\d{1,2}:\\d{1,2}"));
    checkValue(resources, QStringLiteral("nodes"), QStringLiteral("\\d+"));
    checkValue(resources, QStringLiteral("cores"), QStringLiteral("\\d+"));
    if (!description.hasScript() && description.hasApplication()) {
        FUZZ_CHECK(programBelow(description.applicationWords(true).value(0)));
        FUZZ_CHECK(programBelow(description.applicationWords(false).value(0)));
    }
    // A count that reads is the text's number.
    for (const QString &key : {QStringLiteral("nodes"), QStringLiteral("cores")}) {
        if (resources.contains(key))
            FUZZ_CHECK(description.count(key) == description.countText(key).toInt());
    }
}

// The words a POSIX shell makes of text that holds only quoting and no expansion: single quotes, and
// backslashes outside them. False for anything else a shell would treat specially.
bool shellWords(const QString &text, QStringList *words)
{
    QString word;
    bool inWord = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\'')) {
            const int end = text.indexOf(QLatin1Char('\''), i + 1);
            if (end < 0)
                return false;
            word += text.mid(i + 1, end - i - 1);
            inWord = true;
            i = end;
        } else if (c == QLatin1Char('\\')) {
            if (i + 1 >= text.size())
                return false;
            word += text.at(++i);
            inWord = true;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')) {
            if (inWord)
                *words << word;
            word.clear();
            inWord = false;
        } else {
            if (QStringLiteral("|&;<>()$`\"*?[#~=%").contains(c))
                return false;
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        *words << word;
    return true;
}

void shellQuote(const QString &word)
{
    const QString quoted = moxDistributedShellQuote(word);
    QStringList words;
    FUZZ_CHECK(shellWords(quoted, &words));
    FUZZ_CHECK(words.size() == 1);
    FUZZ_CHECK(words.first() == word);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    switch (data[0] % 3) {
    case 0:
        json(text);
        break;
    case 1:
        jobDescription(text);
        break;
    default:
        shellQuote(text);
        break;
    }
    return 0;
}
