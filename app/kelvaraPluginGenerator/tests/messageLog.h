#ifndef MESSAGELOG_H
#define MESSAGELOG_H

// Collects the lines written to Qt's message output from install() on (QTest installs its own
// handler when the test starts, so install() belongs in initTestCase()).

#include <QString>
#include <QStringList>
#include <QtGlobal>

class MessageLog
{
public:
    void install() { previous = qInstallMessageHandler(&MessageLog::handle); }
    void uninstall() { qInstallMessageHandler(previous); }

    static QStringList &lines()
    {
        static QStringList collected;
        return collected;
    }

    static void clear() { lines().clear(); }

private:
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        lines() << QString(type == QtWarningMsg ? "W " : "D ") + message;
    }

    QtMessageHandler previous = nullptr;
};

#endif
