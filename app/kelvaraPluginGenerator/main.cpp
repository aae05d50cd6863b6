/*
 * Runs the generator on the console or opens its window, as the command line decides. The parser
 * is told its usage lines, flags and options before it reads the arguments, and the flags then
 * choose which application object is created. On the console the values go into a generator whose
 * outcome becomes the exit code; with the window, the event loop supplies it. The compiled-in
 * templates are registered before either path and released after both.
 */
#include "kelvaraOptionParser.h"
#include "kelvaraPluginGenerator.h"
#include "kelvaraPluginGeneratorMainWindow.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QDebug>
#include <QString>
#include <QStringList>
#include <QByteArrayList>

#include <memory>

namespace {
// Turns an option that was not given into an empty string, so the optional prefix and root can be
// passed on without a null check.
QString valueOf(const kelvaraOptionParser &options, const char *name)
{
    const char *value = options.getValue(name);
    return value ? QString::fromLocal8Bit(value) : QString("");
}

int runConsole(const kelvaraOptionParser &options)
{
    // A null value means the option was not given; the prefix and root are not checked because
    // they may be left out.
    if (!options.getValue("output") || !options.getValue("name") || !options.getValue("type") ||
        !options.getValue("class")) {
        options.printUsage();
        return 1;
    }

    // Silences the lines written in this function; the usage text above and the exit code do not
    // depend on it.
    const bool quiet = options.getFlag("quiet");
    if (!quiet) {
        qDebug() << "output = " << options.getValue("output");
        qDebug() << "name = " << options.getValue("name");
        qDebug() << "class = " << options.getValue("class");
        qDebug() << "type = " << options.getValue("type");
    }

    kelvaraPluginGenerator generator;
    generator.setOutputDirectory(valueOf(options, "output"));
    generator.setPrefix(valueOf(options, "prefix"));
    generator.setRoot(valueOf(options, "root"));
    generator.setType(valueOf(options, "type"));
    const bool succeeded = generator.run();

    if (!quiet) {
        if (succeeded)
            qDebug() << "Generation succeeded.";
        else
            qDebug() << "Plugin generation: Generation failed.";
    }
    // The reasons were written above; a script must not take a failed generation for a skeleton.
    return succeeded ? 0 : 1;
}
} // namespace

int main(int argc, char **argv)
{
    Q_INIT_RESOURCE(template);

    // argc may be 0 or argv[0] null, so a fixed name stands ready for the usage line.
    const QByteArray program =
        argc > 0 && argv[0] ? QByteArray(argv[0]) : QByteArray("kelvaraPluginGenerator");
    const QByteArray usage = "Usage: " + program +
                             " --help | --console --output path --name pluginName --class className "
                             "--type typeName [--prefix prefix] [--root rootName] [--quiet]";
    // The nine types, a few to a line under the option's description.
    const QStringList types = kelvaraPluginGenerator::types();
    // Nine types give three lines, from i = 0, 3 and 6. The first two end in a comma; for the
    // last, 6 + 3 < 9 is false, so it ends in a full stop.
    QByteArrayList typeLines;
    for (int i = 0; i < types.size(); i += 3)
        typeLines << "                      " + types.mid(i, 3).join(", ").toLatin1() +
                         (i + 3 < types.size() ? "," : ".");

    // The parser keeps the usage lines by reference: they live until main returns.
    kelvaraOptionParser options;
    options.addUsage(usage.constData());
    options.addUsage("");
    options.addUsage("Without --console the generator's window opens.");
    options.addUsage("");
    options.addUsage("--help                Displays this message.");
    options.addUsage("--console             Generates on the console instead of opening the window.");
    options.addUsage("--output [path]       Output directory for the plugin skeleton.");
    options.addUsage("--name [pluginName]   Name of the plugin.");
    options.addUsage("--class [className]   Abstract class name of the plugin.");
    options.addUsage("--type [typeName]     Type to use for the plugin, one of:");
    for (const QByteArray &line : typeLines)
        options.addUsage(line.constData());
    options.addUsage("--prefix [prefix]     Prefix of the plugin name, in lower case in the name.");
    options.addUsage("--root [rootName]     Rest of the plugin name; the folder and classes take the name.");
    options.addUsage("--quiet               Process quietly (non gui generation only).");
    options.setFlag("help");
    options.setFlag("console");
    options.setOption("output");
    options.setOption("name");
    options.setOption("class");
    options.setOption("type");
    options.setFlag("quiet");
    options.setOption("prefix");
    options.setOption("root");
    // Parsed before an application object exists, because the flags decide which kind to create.
    options.processCommandArgs(argc, argv);

    int result = 0;
    if (options.getFlag("help") || options.getFlag("console")) {
        // Neither mode needs a display.
        QCoreApplication application(argc, argv);
        // Help wins when both flags are given, and the exit code stays 0.
        if (options.getFlag("help"))
            options.printUsage();
        else
            result = runConsole(options);
    } else {
        QApplication application(argc, argv);
        // Created after the application and so destroyed before it, as widgets require.
        auto window = std::make_unique<kelvaraPluginGeneratorMainWindow>();
        window->show();
        result = application.exec();
    }

    // By now the blocks above have ended, so the generator or window that used the templates is
    // gone.
    Q_CLEANUP_RESOURCE(template);
    return result;
}
