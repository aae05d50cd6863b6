// Compositions and projects: moxComposerDecode and moxComposerReader::read / readString, with the node
// types of the application's composer and the implementations of the tree's plugins (so that builder
// compositions pass the implementation check and reach their loop ports and twins). The first byte
// picks the form (the text itself, or file bytes: plain UTF-8 or compressed) and whether the text
// replaces the open composition, is inserted into it, or is pasted into it as the copy command does.
// A refused text leaves the open composition as it was; an accepted one, written and read into a fresh
// composition, is written the same again; a decoded file's text compresses to bytes that decode to it.

#include "fuzzCommon.h"

#include <kelvaraComposer/kelvaraComposerFactory>
#include <moxComposer/moxComposerDocument>
#include <moxComposer/moxComposerGraph>
#include <moxComposer/moxComposerReader>
#include <moxComposer/moxComposerScene>
#include <moxComposer/moxComposerWriter>
#include <moxCore/moxPluginManager>
#include <moxLog/moxLogger>

#include <QApplication>

#include <memory>

namespace {

kelvaraComposerFactory *factory = nullptr;

const char *const opened = "<!DOCTYPE mox>\n<mox>\n"
                           " <node x=\"0\" y=\"0\" id=\"0\" type=\"integer\"><value>3</value></node>\n"
                           " <node x=\"100\" y=\"0\" id=\"1\" type=\"logger\"/>\n"
                           " <edge><source node=\"0\" id=\"0\" type=\"output\"/>"
                           "<destination node=\"1\" id=\"0\" type=\"input\"/></edge>\n"
                           "</mox>\n";

// A composition as the composer holds it.
struct Composition
{
    Composition() { scene.setGraph(&graph); }
    ~Composition() { graph.clear(); }

    bool readString(const QString &text, bool append, bool paste = false)
    {
        moxComposerReader r;
        r.setFactory(factory);
        r.setScene(&scene);
        r.setGraph(&graph);
        return r.readString(text, append, paste);
    }
    bool read(const QString &path, bool append)
    {
        moxComposerReader r;
        r.setFactory(factory);
        r.setScene(&scene);
        r.setGraph(&graph);
        return r.read(path, append);
    }
    QString text()
    {
        moxComposerWriter writer;
        writer.setScene(&scene);
        return moxComposerDocumentText(writer.toXML(scene.root(), false));
    }

    moxComposerGraph graph;
    moxComposerScene scene;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::quiet();
    FUZZ_CHECK(fuzz::directory().isValid());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_CONFIG_HOME", fuzz::directory().filePath(QStringLiteral("config")).toLocal8Bit());
    // Never destroyed: Qt's font caches outlive a static application object and would show as leaks.
    new QApplication(*argc, *argv);
    moxLogger::instance()->setLevel(moxLog::Fatal);
    moxComposerReader::setHeadless(true);
    // Every plugin of the tree: the builders' compositions name their implementations.
    moxPluginManager::instance()->setPath(QStringLiteral(KELVARA_PLUGIN_DIR));
    moxPluginManager::instance()->initialize();
    factory = new kelvaraComposerFactory;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    const bool asFile = data[0] & 1;
    const bool append = data[0] & 2;
    // Paste reads text only, as the copy command gives it.
    const bool paste = !asFile && (data[0] & 4);

    if (asFile) {
        QString decoded;
        QString error;
        if (moxComposerDecode(bytes, &decoded, &error) && moxComposerIsCompressed(bytes)) {
            QString again;
            FUZZ_CHECK(moxComposerDecode(moxComposerCompress(decoded), &again, &error));
            FUZZ_CHECK(again == decoded);
        }
    }

    Composition composition;
    FUZZ_CHECK(composition.readString(QString::fromLatin1(opened), false));
    const QString before = composition.text();

    bool accepted = false;
    if (asFile) {
        const QString path =
            fuzz::writeInput(QStringLiteral("composition.xml"), bytes.constData(), size_t(bytes.size()));
        FUZZ_CHECK(!path.isEmpty());
        accepted = composition.read(path, append);
    } else {
        accepted = composition.readString(QString::fromUtf8(bytes), append || paste, paste);
    }
    const QString after = composition.text();
    if (!accepted) {
        FUZZ_CHECK(after == before);
        return 0;
    }

    Composition fresh;
    FUZZ_CHECK(fresh.readString(after, false));
    FUZZ_CHECK(fresh.text() == after);
    return 0;
}
