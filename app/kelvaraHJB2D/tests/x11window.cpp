// kelvaraX11Window <pid> [<picture.png> [<window title>]]: waits (up to 600 s) for the process's window
// (the one of that title when one is given), lets it paint, saves what it shows to the picture when one
// is named, then asks the window to close as a user would.
// Prints "mapped after <ms> ms" (from its own start, polling every 20 ms) once the window is shown.
// Exit 0 when the window was found and closed, 1 otherwise. ./run.sh uses it under xvfb-run, and
// bench/hjb2d/compare.py to time the window.

#include "x11Window.h"

#include <QElapsedTimer>
#include <QThread>

#include <cstdio>

#include <signal.h>

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "Usage: kelvaraX11Window <pid> [<picture.png> [<window title>]]\n");
        return 1;
    }
    const qint64 pid = QByteArray(argv[1]).toLongLong();
    const QByteArray title = argc > 3 ? QByteArray(argv[3]) : QByteArray();
    X11Connection x11;
    if (!x11.isValid()) {
        std::fprintf(stderr, "kelvaraX11Window: no X display\n");
        return 1;
    }
    QElapsedTimer clock;
    clock.start();
    xcb_window_t window = 0;
    while (!(window = x11.processWindow(pid, title))) {
        if (clock.elapsed() > 600000 || ::kill(pid_t(pid), 0) != 0) {
            std::fprintf(stderr, "kelvaraX11Window: process %lld shows no window\n", pid);
            return 1;
        }
        QThread::msleep(20);
    }
    std::printf("mapped after %lld ms\n", static_cast<long long>(clock.elapsed()));
    std::fflush(stdout);
    // The surfaces are drawn after the window is mapped.
    QThread::sleep(3);
    if (argc > 2 && argv[2][0] != '\0') {
        const QImage picture = x11.image(window);
        if (picture.isNull() || !picture.save(QString::fromLocal8Bit(argv[2]), "PNG"))
            std::fprintf(stderr, "kelvaraX11Window: the window could not be saved to %s\n", argv[2]);
    }
    // A request that arrives while the program is busy drawing can go unanswered: ask again, as a user
    // clicks again, until the window is gone.
    for (int attempt = 0; attempt < 40 && x11.processWindow(pid, title) == window; ++attempt) {
        x11.requestClose(window);
        QThread::msleep(500);
    }
    if (x11.processWindow(pid, title) == window) {
        std::fprintf(stderr, "kelvaraX11Window: the window of process %lld does not close\n", pid);
        return 1;
    }
    return 0;
}
