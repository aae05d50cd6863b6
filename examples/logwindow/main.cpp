// A small window holding the log view and the notification bar.
//   moxLogWindow               runs the window; a timer logs a line and posts a message now and then
//   moxLogWindow <file.png>    renders the window once to the image file and exits

#include <moxLog/moxLog>
#include <moxLog/moxLogView>
#include <moxNotification/moxNotificationDisplay>
#include <moxNotification/moxNotify>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("orvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Kelvara"));
    moxLogger::instance()->setLevel(moxLog::Trace);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Kelvara log"));
    auto *layout = new QVBoxLayout(&window);
    auto *display = new moxNotificationDisplay(&window); // first use of the queue: in the GUI thread
    auto *view = new moxLogView(&window);
    layout->addWidget(display);
    layout->addWidget(view);
    window.resize(760, 420);

    moxTrace() << "entering"
               << "moxLogWindow";
    moxDebug() << "plugin directory"
               << QCoreApplication::applicationDirPath() + QStringLiteral("/../plugins");
    moxInfo() << "Composition" << QStringLiteral("spot.xml") << "loaded";
    moxWarn() << "Reference period ends before the last observed price";
    moxError() << "Unable to open" << QStringLiteral("/tmp/missing.grid") << "for reading";
    moxFatal() << "Evaluation stopped";
    moxInfo() << "Evaluation of" << 12 << "nodes done";

    moxNotify(QStringLiteral("Electricity market analysis ready"));
    moxNotify(QStringLiteral("Two plugins could not be loaded"));
    moxNotify(QStringLiteral("Composition evaluated"), 30000);
    moxNotify(QStringLiteral("Project saved"), 2000);
    QCoreApplication::sendPostedEvents();

    // Hide the Debug lines, as a user would by unchecking the button.
    for (QPushButton *button : view->findChildren<QPushButton *>()) {
        if (button->text() == QLatin1String("Debug"))
            button->click();
    }

    window.show();
    QApplication::setActiveWindow(&window);

    if (argc > 1) {
        QCoreApplication::processEvents();
        const QString path = QString::fromLocal8Bit(argv[1]);
        if (!window.grab().save(path)) {
            std::fprintf(stderr, "Unable to write %s\n", argv[1]);
            return 1;
        }
        std::printf("Wrote %s\n", argv[1]);
        return 0;
    }

    int tick = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&tick]() {
        ++tick;
        moxInfo() << "tick" << tick;
        if (tick % 5 == 0)
            moxNotify(QStringLiteral("Tick %1").arg(tick), 2000);
    });
    timer.start(1000);
    return app.exec();
}
