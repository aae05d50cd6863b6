#ifndef CLOSINGRUN_H
#define CLOSINGRUN_H

// A whole run of the program, whose result window is closed, once shown, as a user closes it.

#include "hjb2dTestTools.h"
#include "x11Window.h"

#include <QThread>

// Runs kelvaraHJB2D like runProgram; windowSize, when given, receives the size of the window shown
// (empty when the run showed none).
inline ProgramRun runProgramClosingWindow(const QStringList &arguments, const QString &workDir,
                                          QSize *windowSize = nullptr, int timeoutMs = 240000)
{
    QProcess process;
    process.setProcessEnvironment(programEnvironment(workDir));
    process.setWorkingDirectory(workDir);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(programPath(), arguments);
    ProgramRun run;
    X11Connection x11;
    QElapsedTimer clock;
    clock.start();
    // Asked again every half second while it stays open (a request can arrive while it is busy drawing).
    QElapsedTimer sinceRequest;
    xcb_window_t shown = 0;
    if (windowSize)
        *windowSize = QSize();
    while (!process.waitForFinished(100)) {
        if (process.state() == QProcess::NotRunning)
            break;
        if (clock.elapsed() > timeoutMs) {
            process.kill();
            process.waitForFinished();
            run.output = QStringLiteral("<no end within the time-out%1> ")
                             .arg(!x11.isValid() ? QStringLiteral(", no X connection")
                                                 : shown ? QStringLiteral(", window asked to close")
                                                         : QStringLiteral(", no window found"));
            break;
        }
        if (!x11.isValid()) {
            x11.open();
            continue;
        }
        if (shown && sinceRequest.elapsed() < 500)
            continue;
        if (const xcb_window_t window = x11.processWindow(process.processId())) {
            if (windowSize && !shown)
                *windowSize = x11.size(window);
            shown = window;
            x11.requestClose(window);
            sinceRequest.start();
        }
    }
    run.crashed = process.exitStatus() == QProcess::CrashExit;
    run.exitCode = process.exitCode();
    run.output += QString::fromLocal8Bit(process.readAll());
    return run;
}

#endif
