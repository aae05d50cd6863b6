#include "kelvaraOptionParser.h"
#include "kelvaraPluginGenerator.h"
#include "kelvaraPluginGeneratorMainWindow.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QDebug>
#include <QString>

#include <memory>

namespace {
QString valueOf(const kelvaraOptionParser &options, const char *name)
{
    const char *value = options.getValue(name);
    return value ? QString::fromLocal8Bit(value) : QString("");
}

int runConsole(const kelvaraOptionParser &options)
{
    if (!options.getValue("output") || !options.getValue("name") || !options.getValue("type") ||
        !options.getValue("class")) {
        options.printUsage();
        return 1;
    }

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
    // A failed generation has been reported above; it is no usage error.
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    Q_INIT_RESOURCE(template);

    const QByteArray program =
        argc > 0 && argv[0] ? QByteArray(argv[0]) : QByteArray("kelvaraPluginGenerator");
    const QByteArray usage =
        "Usage: " + program +
        " --help | --console | [--output path --name pluginName --class className --type typeName";

    kelvaraOptionParser options;
    options.addUsage(usage.constData());
    options.addUsage("");
    options.addUsage("--help                Displays this message.");
    options.addUsage("--output [path]       Output directory for the plugin skeleton.");
    options.addUsage("--name [pluginName]   Name of the plugin.");
    options.addUsage("--class [className]   Abstrat class name of the plugin.");
    options.addUsage("--type [typeName]     Type to use for the plugin.");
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
    options.processCommandArgs(argc, argv);

    int result = 0;
    if (options.getFlag("help") || options.getFlag("console")) {
        // Neither mode needs a display.
        QCoreApplication application(argc, argv);
        if (options.getFlag("help"))
            options.printUsage();
        else
            result = runConsole(options);
    } else {
        QApplication application(argc, argv);
        auto window = std::make_unique<kelvaraPluginGeneratorMainWindow>();
        window->show();
        result = application.exec();
    }

    Q_CLEANUP_RESOURCE(template);
    return result;
}
