#ifndef KELVARASTARTUP_H
#define KELVARASTARTUP_H

// The start-up of the GUI program kelvara: application object and identity, splash screen, plugins,
// main window, the projects named on the command line, the event loop, unloading the plugins.

#include <QString>
#include <QStringList>

class QWidget;

class kelvaraStartup
{
public:
    // The whole program; its exit code.
    static int run(int argc, char **argv);

    // "--help", exact and case-sensitive, anywhere in the arguments.
    static bool wantsHelp(int argc, char **argv);
    // An argument that ends in ".kvr" or ".zdq", case-sensitive.
    static bool isProject(const QString &argument);
    // The plugin directories tried in turn: the settings' path, the program's "../plugins", then
    // kelvara_DIR + "/plugins" only when that variable is set and not empty.
    static QString installationPlugins();
    // Shows and raises the window; one smaller than 1200 x 750 in either dimension gets exactly that.
    static void showWithoutProject(QWidget *window);
};

#endif
