// The scalar-array reader node (moxComposerNodeArrayScalarReader) on the spot-price text, as a file and
// as literal text (the first byte picks the form): a refused text leaves the published array as it was;
// an accepted one publishes as many values as its count says.

#include "arrayFixtures.h"
#include "fuzzCommon.h"

#include <moxComposer/moxComposerFactory>
#include <moxComposer/moxComposerNodeArrayScalarReader>
#include <moxLog/moxLogger>

#include <climits>

namespace {

moxComposerFactory *factory = nullptr;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The count of the file form: its first word; -1 when it is not a whole number of int's range.
long long fileCount(const QByteArray &bytes)
{
    int start = 0;
    while (start < bytes.size() && isBlank(bytes.at(start)))
        ++start;
    int end = start;
    while (end < bytes.size() && !isBlank(bytes.at(end)))
        ++end;
    bool ok = false;
    const int count = bytes.mid(start, end - start).toInt(&ok, 10);
    return ok ? count : -1;
}

// The count of the literal form: its first line that holds more than spaces.
long long contentCount(const QString &text)
{
    for (QByteArray line : text.toLatin1().split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.count(' ') == line.size())
            continue;
        bool ok = false;
        const qulonglong count = line.trimmed().toULongLong(&ok, 10);
        return ok && count <= qulonglong(INT_MAX) ? (long long)count : -1;
    }
    return -1;
}

QVector<double> valuesOf(moxComposerNode *node)
{
    QVector<double> values;
    if (moxContainerVector<double> *array = publishedArray<double>(node, 0)) {
        for (long long i = 0; i < array->count(); ++i)
            values << (*array)[i];
    }
    return values;
}

bool sameValues(const QVector<double> &a, const QVector<double> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (!(a.at(i) == b.at(i) || (a.at(i) != a.at(i) && b.at(i) != b.at(i))))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::quiet();
    FUZZ_CHECK(fuzz::directory().isValid());
    moxLogger::instance()->setLevel(moxLog::Fatal);
    factory = new moxComposerFactory;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    const bool asFile = data[0] & 1;

    std::unique_ptr<moxComposerNodeArrayScalarReader> node(
        static_cast<moxComposerNodeArrayScalarReader *>(factory->create("array_scalar_reader")));
    FUZZ_CHECK(node);
    QString text = QStringLiteral("2\n42\n43");
    moxComposerTransmitterEmitter<QString> out;
    out.setData(&text);
    FUZZ_CHECK(link(&out, input(node.get(), 0)));
    node->run();
    const QVector<double> before = valuesOf(node.get());
    FUZZ_CHECK(sameValues(before, {42.0, 43.0}));

    long long count = -1;
    if (asFile) {
        text = fuzz::writeInput(QStringLiteral("prices.txt"), bytes.constData(), size_t(bytes.size()));
        FUZZ_CHECK(!text.isEmpty());
        // The file is opened in text mode, in which Qt drops every carriage return.
        count = fileCount(QByteArray(bytes).replace('\r', QByteArray()));
    } else {
        text = QString::fromLatin1(bytes);
        // A literal text that names an existing file is read as that file.
        if (QFileInfo::exists(text))
            return 0;
        count = contentCount(text);
    }
    // The published array is the node's own, which a read replaces in place.
    const bool read = node->open(text);
    const QVector<double> after = valuesOf(node.get());
    if (!read) {
        FUZZ_CHECK(sameValues(after, before));
        return 0;
    }
    FUZZ_CHECK(count >= 0);
    FUZZ_CHECK(after.size() == count);
    return 0;
}
