// kelvaraStartup_bench [starts (5)]: the median time of each start-up phase of the GUI program over several
// starts in one process (application object once, plugins, window with generator and tabs, the
// one-second pause, first paint), the opening of examples/kelvara.kvr, the peak memory after each, and
// the memory after 20 openings (resident, and the heap in use where glibc reports it), from the first
// opening and from the second. Run it on an X server (the HJB tab's OpenGL views).

#include <kelvaraMainWindow.h>

#include <moxCore/moxAbstractViewFactory>
#include <moxCore/moxPluginManager>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <vector>

namespace {

// VmHWM (peak) or VmRSS of this process in kB.
long memory(const char *key)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').first().toLong();
    return -1;
}

// Bytes the allocator has handed out and not got back, in kB; -1 where it does not say.
long heapInUse()
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 info = mallinfo2();
    return long((info.uordblks + info.hblkhd) / 1024);
#else
    return -1;
#endif
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void report(const char *phase, const std::vector<double> &ms)
{
    std::printf("%-34s %9.1f ms   peak %7ld kB\n", phase, median(ms), memory("VmHWM:"));
}

} // namespace

int main(int argc, char **argv)
{
    QElapsedTimer clock;
    clock.start();
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName("Kelvara");
    QCoreApplication::setOrganizationName("orvane");
    const int starts = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    std::printf("kelvaraStartup: %d starts, medians\n", starts);
    report("application object (once)", {double(clock.nsecsElapsed()) / 1e6});

    std::vector<double> plugins, window, pause, paint, open;
    for (int i = 0; i < starts; ++i) {
        clock.restart();
        moxPluginManager::instance()->setPath(QCoreApplication::applicationDirPath() + "/../plugins");
        moxPluginManager::instance()->initialize();
        plugins.push_back(clock.nsecsElapsed() / 1e6);

        clock.restart();
        std::unique_ptr<kelvaraMainWindow> main(new kelvaraMainWindow);
        window.push_back(clock.nsecsElapsed() / 1e6);

        clock.restart();
        QThread::sleep(1);
        pause.push_back(clock.nsecsElapsed() / 1e6);

        clock.restart();
        main->resize(1200, 750);
        main->show();
        if (!QTest::qWaitForWindowExposed(main.get()))
            std::fprintf(stderr, "the window was not exposed\n");
        QApplication::processEvents();
        paint.push_back(clock.nsecsElapsed() / 1e6);

        clock.restart();
        main->openProject(QStringLiteral(KELVARA_SOURCE_DIR "/examples/kelvara.kvr"));
        open.push_back(clock.nsecsElapsed() / 1e6);
        if (i + 1 == starts) {
            report("plugins", plugins);
            report("window, generator and tabs", window);
            report("pause", pause);
            report("first paint", paint);
            report("open examples/kelvara.kvr", open);
            const long first = memory("VmRSS:");
            const long firstHeap = heapInUse();
            std::printf("%-34s %9s      rss  %7ld kB\n", "after the first opening", "", first);
            long second = 0;
            long secondHeap = 0;
            for (int k = 0; k < 20; ++k) {
                main->openProject(QStringLiteral(KELVARA_SOURCE_DIR "/examples/kelvara.kvr"));
                if (k == 0) {
                    second = memory("VmRSS:");
                    secondHeap = heapInUse();
                }
            }
            const long last = memory("VmRSS:");
            const long lastHeap = heapInUse();
            std::printf("%-34s %9s      rss  %7ld kB (peak %ld kB), %.0f kB per opening\n",
                        "after 20 more openings", "", last, memory("VmHWM:"), (last - first) / 20.0);
            std::printf("%-34s %9s      rss  %.0f kB per opening after the second\n", "", "",
                        (last - second) / 19.0);
            if (firstHeap >= 0)
                std::printf("%-34s %9s      heap in use %.0f kB per opening, %.0f kB after the second\n", "",
                            "", (lastHeap - firstHeap) / 20.0, (lastHeap - secondHeap) / 19.0);
        }
        // The window holds objects of the plugins: it goes first.
        main.reset();
        moxPluginManager::instance()->uninitialize();
        // The panels' views stay in the view factory under their names: free them for the next start.
        for (const QString &name : moxAbstractViewFactory::instance()->viewNames())
            moxAbstractViewFactory::instance()->remove(name);
    }
    return 0;
}
