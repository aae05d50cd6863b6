// kelvaraStartup_bench [starts (5)]: the median time of each start-up phase of the GUI program over several
// starts in one process (application object once, plugins, window with generator and tabs, the
// one-second pause, first paint), the opening of examples/kelvara.kvr, the peak memory after each, and
// the memory after 20 openings (resident, and the heap in use where glibc reports it), from the first
// opening and from the second, then the memory and threads per File > Open through its dialog, accepted
// and cancelled. Run it on an X server (the HJB tab's OpenGL views).

#include <kelvaraMainWindow.h>

#include <moxCore/moxAbstractViewFactory>
#include <moxCore/moxPluginManager>

#include <QApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>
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

int threadCount()
{
    return int(QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// File > Open as a user goes through it: the dialog comes up, the example is chosen and accepted (or
// the dialog cancelled), and the window waits until the dialog has gone.
void openThroughDialog(kelvaraMainWindow *window, bool accept)
{
    const QString path = QStringLiteral(KELVARA_SOURCE_DIR "/examples/kelvara.kvr");
    bool done = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QFileDialog *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            dialog = window->findChild<QFileDialog *>();
        if (!dialog || !dialog->isVisible())
            return;
        timer.stop();
        QObject::connect(dialog, &QObject::destroyed, [&done] { done = true; });
        if (accept) {
            dialog->setDirectory(QFileInfo(path).absolutePath());
            dialog->selectFile(path);
            if (QLineEdit *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                name->setText(QFileInfo(path).fileName());
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        } else {
            dialog->reject();
        }
    });
    timer.start(20);
    window->openProject();
    QElapsedTimer wait;
    wait.start();
    // A dialog that is never deleted ends the wait after 10 s.
    while (!done && wait.elapsed() < 10000) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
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
            // As a user opens: File > Open's dialog, the file chosen and accepted (or the dialog
            // cancelled), 20 times each after one of each to warm up.
            for (const bool accept : {true, false}) {
                openThroughDialog(main.get(), accept);
                const long before = memory("VmRSS:");
                const long beforeHeap = heapInUse();
                const int threads = threadCount();
                for (int k = 0; k < 20; ++k)
                    openThroughDialog(main.get(), accept);
                std::printf("%-34s %9s      rss  %.0f kB per opening, heap in use %.0f kB, threads %+d\n",
                            accept ? "20 File > Open, accepted" : "20 File > Open, cancelled", "",
                            (memory("VmRSS:") - before) / 20.0,
                            beforeHeap >= 0 ? (heapInUse() - beforeHeap) / 20.0 : -1.0, threadCount() - threads);
            }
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
