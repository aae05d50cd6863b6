// moxTextEditorDocument open and save: a file that opens without the decoding flag, with one kind of
// line end (no lone carriage return, no U+2029, U+FDD0 or U+FDD1) and no UTF-8 or big-endian byte-order
// mark, saves back byte for byte.

#include "fuzzCommon.h"

#include <moxGui/moxTextEditorDocument>

#include <QApplication>
#include <QTextCodec>

namespace {

bool startsWith(const QByteArray &bytes, const char *mark, int length)
{
    return bytes.startsWith(QByteArray::fromRawData(mark, length));
}

// One kind of line end and none of the characters the text document keeps for itself.
bool plainLines(const QString &text)
{
    bool crLf = false;
    bool lineFeed = false;
    for (int k = 0; k < text.size(); ++k) {
        const ushort c = text.at(k).unicode();
        if (c == 0x2029 || c == 0xfdd0 || c == 0xfdd1)
            return false;
        if (c == '\r') {
            if (k + 1 >= text.size() || text.at(k + 1) != QLatin1Char('\n'))
                return false;
            crLf = true;
            ++k;
        } else if (c == '\n') {
            lineFeed = true;
        }
    }
    return !(crLf && lineFeed);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::quiet();
    FUZZ_CHECK(fuzz::directory().isValid());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_CONFIG_HOME", fuzz::directory().filePath(QStringLiteral("config")).toLocal8Bit());
    // Never destroyed: Qt's font caches outlive a static application object and would show as leaks.
    new QApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const QString path = fuzz::writeInput(QStringLiteral("text.txt"), bytes.constData(), size);
    FUZZ_CHECK(!path.isEmpty());

    moxTextEditorDocument document;
    FUZZ_CHECK(document.open(path));
    FUZZ_CHECK(document.codec());
    FUZZ_CHECK(document.encodedContent() == document.encodedContent());
    if (document.hasDecodingError())
        return 0;
    if (startsWith(bytes, "\xef\xbb\xbf", 3) || startsWith(bytes, "\xfe\xff", 2) ||
        startsWith(bytes, "\x00\x00\xfe\xff", 4))
        return 0;
    if (!plainLines(document.codec()->toUnicode(bytes)))
        return 0;
    const QString copy = fuzz::directory().filePath(QStringLiteral("saved.txt"));
    FUZZ_CHECK(document.save(copy));
    FUZZ_CHECK(fuzz::readBack(copy) == bytes);
    return 0;
}
