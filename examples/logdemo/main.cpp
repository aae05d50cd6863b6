// Shows the leveled logger: lines on standard error and in the application's log file.

#include <moxLog/moxLog>
#include <moxLog/moxLogPath>

#include <QCoreApplication>

#include <cstdio>

// Attaches the console and a file to the shared logger, logs lines before and after lowering the
// threshold to debug, then detaches the file and prints its path.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("orvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Kelvara"));

    const QString logFile = moxLogPath(&app);
    moxLogger *logger = moxLogger::instance();
    logger->attachConsole();
    logger->attachFile(logFile);

    moxDebug() << "not shown: the default level is Info";
    moxInfo() << "Kelvara logging demonstration";
    moxWarn() << "a warning names its file" << logFile;
    logger->setLevel(QStringLiteral("debug"));
    // The level is read back from the logger, so the line shows what setLevel really set.
    moxDebug() << "shown once the level is" << moxLogLevel2String(logger->level()).trimmed();
    moxError() << "an error line";

    logger->detachFile(logFile);
    std::printf("Log file: %s\n", qPrintable(logFile));
    return 0;
}
