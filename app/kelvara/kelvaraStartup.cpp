/*
 * Runs the GUI program from the command line to the exit code. run() answers --help and checks the
 * X display before an application object exists, then loads the plugins behind a splash screen,
 * creates the window, opens the project arguments and enters the event loop. Without plugins it
 * ends with 1 and makes no window.
 */
#include "kelvaraStartup.h"

#include "I.h"
#include "kelvaraMainWindow.h"

#include <moxCore/moxPluginManager>
#include <moxLog/moxLogger>

#include <QApplication>
#include <QDebug>
#include <QScreen>
#include <QSplashScreen>

#include <xcb/xcb.h>

#include <clocale>
#include <cstring>
#include <memory>

namespace {

const char *const usage = "Usage: kelvara [<file.zdq>]";

// Qt's X platform aborts without a display, and the HJB tab's OpenGL views need one.
bool haveXDisplay()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // Another platform, such as "offscreen", needs no X server and passes at once; an unset
    // variable is treated like xcb.
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return true;
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    // xcb reports a failed connection through an error state on the returned object, so the state
    // is tested, and the object is released in either case.
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const bool connected = connection && xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return connected;
}

// The program never shows the composer's log view: while it runs, warnings and errors ("Solves not
// converged" among them) go to standard error.
struct ConsoleLog
{
    ConsoleLog()
    {
        moxLogger::instance()->setLevel(moxLog::Warn);
        moxLogger::instance()->attachConsole();
    }
    ~ConsoleLog() { moxLogger::instance()->detachConsole(); }
};

} // namespace

bool kelvaraStartup::wantsHelp(int argc, char **argv)
{
    for (int i = 0; i < argc; ++i)
        if (argv[i] && std::strcmp(argv[i], "--help") == 0)
            return true;
    return false;
}

bool kelvaraStartup::isProject(const QString &argument)
{
    // The test is case-sensitive and looks at the name only, not at the file.
    return argument.endsWith(QLatin1String(".kvr")) || argument.endsWith(QLatin1String(".zdq"));
}

QString kelvaraStartup::installationPlugins()
{
    const QString root = qEnvironmentVariable("kelvara_DIR");
    return root.isEmpty() ? QString() : root + QStringLiteral("/plugins");
}

// One short side is enough to set both: a 1300 by 700 window becomes 1200 by 750.
void kelvaraStartup::showWithoutProject(QWidget *window)
{
    window->show();
    window->raise();
    if (window->width() < 1200 || window->height() < 750)
        window->resize(1200, 750);
}

int kelvaraStartup::run(int argc, char **argv)
{
    // Before the application object, so that the answer needs no display and touches nothing.
    if (wantsHelp(argc, argv)) {
        qDebug().noquote() << usage;
        return 1;
    }
    if (!haveXDisplay()) {
        qDebug().noquote() << "kelvara needs an X display for its OpenGL views (DISPLAY is not set or "
                              "cannot be opened); run it under xvfb-run -a without one.";
        return 1;
    }

    QApplication application(argc, argv);
    // After the application object, whose constructor takes the locale from the environment; C
    // number functions then use a decimal point.
    std::setlocale(LC_NUMERIC, "C");
    const ConsoleLog console;
    QCoreApplication::setApplicationName(QStringLiteral("Kelvara"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    QCoreApplication::setOrganizationName(QStringLiteral("orvane"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("orvane.com"));

    QSplashScreen splash{QPixmap(), Qt::WindowFlags()};
    splash.setPixmap(QPixmap(QStringLiteral(":kelvara/icons/kelvara.png")));
    splash.show();
    splash.showMessage(QObject::tr("Loading plugins..."), Qt::AlignBottom | Qt::AlignHCenter, Qt::white);
    // The event loop is not running yet, so the splash screen is painted by this call.
    QApplication::processEvents();

    moxPluginManager *plugins = moxPluginManager::instance();
    plugins->initialize();
    plugins->setPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../plugins"));
    plugins->initialize();
    // The folder beside the executable's own comes first; the one named by the environment is
    // tried only when that gave no plugins.
    if (plugins->plugins().isEmpty() && !installationPlugins().isEmpty()) {
        plugins->setPath(installationPlugins());
        plugins->initialize();
    }
    if (plugins->plugins().isEmpty()) {
        qDebug().noquote() << "Unable to load plugins";
        return 1;
    }

    std::unique_ptr<kelvaraMainWindow> window(new kelvaraMainWindow(nullptr));
    I::sleep(1);

    int opened = 0;
    const QStringList arguments = QCoreApplication::arguments();
    // The list starts with the program's name, which the suffix test normally skips.
    for (const QString &argument : arguments) {
        if (!isProject(argument))
            continue;
        window->show();
        window->raise();
        // The shift adds up: three projects move the window by 0, 30 and 60 pixels, 90 in total.
        window->move(window->pos() + QPoint(30 * opened, 30 * opened));
        window->openProject(argument);
        // Counts attempts, so a project that fails to open still keeps showWithoutProject() from
        // running.
        ++opened;
    }
    if (opened == 0)
        showWithoutProject(window.get());
    splash.finish(window.get());

    const int result = application.exec();
    // The tabs and the generator hold objects of the plugins: they go first.
    window.reset();
    plugins->uninitialize();
    return result;
}
