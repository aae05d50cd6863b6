// finderdemo <folder>: renders to PNG files in <folder> (run it with QT_QPA_PLATFORM=offscreen)
//   finder.png   a host window wiring tool bar, path bar, side view and finder under the finder style sheet,
//                on a small sample tree, with one bookmark and the tree view selected after a step back;
//   plugin.png   the plugin form of a sample plugin;
//   aboutbox.png an about box with the framework's logo.
// finderdemo --show opens the same windows on the display, the finder on the home directory.

#include <moxCore/moxGlobal>
#include <moxCore/moxPlugin>
#include <moxGui/moxAboutBox>
#include <moxGui/moxAboutPlugin>
#include <moxGui/moxFinder>
#include <moxGui/moxFinderPathBar>
#include <moxGui/moxFinderSideView>
#include <moxGui/moxFinderToolBar>
#include <moxGui/moxSearchField>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QSettings>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTextStream>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds a finder window out of separate widgets, connects them to one another, and either shows
// it or grabs it to image files along with an about box and a plugin form. The build functions
// return bare pointers, and main deletes the windows before it returns. For the pictures, main
// first makes a small tree in a temporary folder, then moves the widgets with go, lets
// waitForListing run the event loop until rows appear, and only then calls save. The exit code
// gathers the results of the saves.
class samplePlugin : public moxPlugin
{
public:
    QString description() const override
    {
        return "Simulates spot price paths of the <b>exponential Ornstein-Uhlenbeck</b> model. "
               "See <a href=\"https://example.org/mox\">the framework's pages</a>.";
    }
    QString name() const override { return "sampleSpotPlugin"; }
    QString version() const override { return "0.1.0"; }
    QString contact() const override { return "mox@example.org"; }
    QStringList authors() const override { return {"A. Author", "B. Author", "C. Author"}; }
    QStringList dependencies() const override { return {"moxCore", "moxLog"}; }
    bool initialize() override { return true; }
    bool uninitialize() override { return true; }
    QStringList tags() const override { return {"spot"}; }
    QStringList types() const override { return {"sampleSpot"}; }
};

// Holds plain pointers and frees nothing. The layouts and the splitter make the other four widgets
// descendants of window, so deleting window deletes them too.
struct finderWindow
{
    QWidget *window = nullptr;
    moxFinder *finder = nullptr;
    moxFinderSideView *side = nullptr;
    moxFinderPathBar *pathBar = nullptr;
    moxFinderToolBar *toolBar = nullptr;
};

// The wiring the finder widgets leave to their host.
finderWindow buildFinderWindow()
{
    finderWindow w;
    w.window = new QWidget;
    w.window->setWindowTitle("moxFinder");
    // Set on the host window, the style sheet reaches the widgets placed in it. The leading colon
    // makes it a Qt resource path, so the file must be compiled into a linked resource.
    w.window->setStyleSheet(moxReadFile(":moxGui/moxFinder.qss"));
    auto *layout = new QVBoxLayout(w.window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // This row has no parent yet. Its widgets become children of the window when addLayout nests
    // it in the main layout.
    auto *top = new QHBoxLayout;
    w.toolBar = new moxFinderToolBar;
    top->addWidget(w.toolBar);
    auto *search = new moxSearchField;
    search->setPlaceholderText("Search");
    search->setText("report");
    search->setFixedWidth(180);
    top->addWidget(search);
    top->setContentsMargins(0, 0, 6, 0);
    layout->addLayout(top);

    auto *splitter = new QSplitter;
    w.side = new moxFinderSideView;
    w.finder = new moxFinder;
    splitter->addWidget(w.side);
    splitter->addWidget(w.finder);
    splitter->setSizes({200, 600});
    layout->addWidget(splitter, 1);
    w.pathBar = new moxFinderPathBar;
    layout->addWidget(w.pathBar);

    // Each source is connected to the other three, which makes 4 * 3 = 12 connections. The tests
    // skip the widget itself, so a change is not sent straight back to its sender. The string form
    // of connect is needed because the list holds QObject pointers, which know no changed signal.
    // Qt matches these strings at run time, so a renamed signal or slot gives a warning and not a
    // compile error.
    QList<QObject *> sources = {w.side, w.pathBar, w.toolBar, w.finder};
    for (QObject *source : sources) {
        if (source != w.finder)
            QObject::connect(source, SIGNAL(changed(QString)), w.finder, SLOT(setPath(QString)));
        if (source != w.side)
            QObject::connect(source, SIGNAL(changed(QString)), w.side, SLOT(setPath(QString)));
        if (source != w.pathBar)
            QObject::connect(source, SIGNAL(changed(QString)), w.pathBar, SLOT(setPath(QString)));
        // The tool bar records the places the user went to, not its own steps.
        if (source != w.toolBar)
            QObject::connect(source, SIGNAL(changed(QString)), w.toolBar, SLOT(setPath(QString)));
    }
    QObject::connect(w.toolBar, &moxFinderToolBar::listView, w.finder, &moxFinder::switchToListView);
    QObject::connect(w.toolBar, &moxFinderToolBar::treeView, w.finder, &moxFinder::switchToTreeView);
    QObject::connect(w.toolBar, &moxFinderToolBar::showHiddenFiles, w.finder, &moxFinder::onShowHiddenFiles);
    QObject::connect(w.finder, &moxFinder::bookmarked, w.side, &moxFinderSideView::addBookmark);
    w.window->resize(820, 480);
    return w;
}

// Goes to path as a click in the side view would.
void go(const finderWindow &w, const QString &path)
{
    // Four direct calls, so the step does not depend on setPath emitting changed. The tool bar is
    // included because its back button needs the place among those it has recorded.
    w.finder->setPath(path);
    w.side->setPath(path);
    w.pathBar->setPath(path);
    w.toolBar->setPath(path);
}

// The window has no parent, so the caller must delete it.
QWidget *buildPluginWindow(moxPlugin *plugin)
{
    auto *window = new moxAboutPlugin(plugin);
    window->setWindowTitle("moxAboutPlugin");
    window->resize(520, 560);
    return window;
}

moxAboutBox *buildAboutBox()
{
    auto *box = new moxAboutBox;
    box->setWindowTitle("About mox");
    box->setText("<b>mox</b> framework");
    box->setInformativeText("The framework of Kelvara.");
    box->setStandardButtons(QMessageBox::Ok);
    return box;
}

// Stops at the first failure and returns false, leaving what it has made so far. The folders come
// first, as opening a file does not create its folder; mkpath also makes parents, so
// "Projects/portfolio" is enough to have "Projects".
bool makeSampleTree(const QString &root)
{
    QDir dir(root);
    for (const char *folder : {"Projects/market.2026", "Projects/portfolio", "Reports", "Data"})
        if (!dir.mkpath(folder))
            return false;
    for (const char *file : {"Projects/market.2026/prices.csv", "Projects/market.2026/model.kvr",
                             "Projects/notes.txt", "Projects/hjb2d.xml", "Reports/summary.pdf"}) {
        QFile out(dir.filePath(file));
        // "sample\n" is 7 bytes, and write returns the number of bytes accepted or -1, so a short
        // write counts as a failure too.
        if (!out.open(QIODevice::WriteOnly) || out.write("sample\n") != 7)
            return false;
    }
    return true;
}

// Lets the file-system model list path before the shot is taken.
void waitForListing(moxFinder *finder, const QString &path)
{
    // Takes the model from the finder's descendants in the object tree; the loop below relies on
    // one being there.
    auto *model = finder->findChild<QFileSystemModel *>();
    QElapsedTimer timer;
    timer.start();
    // QFileSystemModel reads folders in a worker thread and adds the rows through events, so the
    // loop must process events and not just sleep. A folder with nothing to list keeps rowCount at
    // 0 and uses up the full 5 seconds, after which the function goes on without reporting it.
    while (model->rowCount(model->index(path)) == 0 && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // The model sorts after a short delay.
    timer.restart();
    while (timer.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

bool save(QWidget *window, const QString &file)
{
    // No format is passed, so Qt takes it from the file name's suffix.
    if (!window->grab().save(file)) {
        QTextStream(stderr) << "Unable to write " << file << "\n";
        return false;
    }
    QTextStream(stdout) << file << "\n";
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("orvane");
    QCoreApplication::setApplicationName("finderdemo");
    const QStringList args = app.arguments();
    // Two entries are the program name and one argument. QApplication has already taken out
    // options it knows, such as -platform.
    if (args.size() != 2) {
        QTextStream(stderr) << "Usage: finderdemo <folder> | --show\n";
        return 2;
    }
    // Declared ahead of the windows, as the plugin form is given its address and must not outlive
    // it.
    samplePlugin plugin;

    if (args.at(1) == "--show") {
        finderWindow w = buildFinderWindow();
        go(w, QDir::homePath());
        QWidget *pluginWindow = buildPluginWindow(&plugin);
        moxAboutBox *box = buildAboutBox();
        w.window->show();
        pluginWindow->show();
        box->show();
        const int code = app.exec();
        // Widgets must be destroyed while the QApplication still exists, hence the deletes before
        // main returns.
        delete box;
        delete pluginWindow;
        delete w.window;
        return code;
    }

    const QString folder = args.at(1);
    // Removes the folder and its contents when main returns, on the early error returns as well.
    QTemporaryDir scratch;
    if (!scratch.isValid() || !QDir().mkpath(folder)) {
        QTextStream(stderr) << "Unable to prepare " << folder << "\n";
        return 1;
    }
    // The shots leave the user's settings alone.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch.filePath("config"));
    const QString root = scratch.filePath("home");
    if (!makeSampleTree(root)) {
        QTextStream(stderr) << "Unable to make the sample tree in " << root << "\n";
        return 1;
    }

    // Built after the settings path is changed, because QSettings::setPath does not affect
    // QSettings objects that already exist.
    finderWindow w = buildFinderWindow();
    w.side->addBookmark(root + "/Projects/market.2026");
    w.side->addBookmark(root + "/Reports");
    w.window->show();
    go(w, root);
    go(w, root + "/Projects");
    waitForListing(w.finder, root + "/Projects");
    bool ok = save(w.window, folder + "/finder-list.png");

    // A step into a folder and one back, then the tree view.
    go(w, root + "/Projects/market.2026");
    // By now go has visited root, Projects and market.2026, so one step back leads to Projects.
    // The click acts at once, and the tool bar's changed signal carries the path to the other
    // three widgets. The names "back" and "treeView" must match the object names of the tool bar's
    // buttons.
    w.toolBar->findChild<QToolButton *>("back")->click();
    w.toolBar->findChild<QToolButton *>("treeView")->click();
    waitForListing(w.finder, root + "/Projects");
    // save stands left of && so that it runs even when an earlier picture failed; ok stays false
    // from then on.
    ok = save(w.window, folder + "/finder-tree.png") && ok;

    QWidget *pluginWindow = buildPluginWindow(&plugin);
    pluginWindow->show();
    // Delivers the pending show and layout events before the window is grabbed.
    QCoreApplication::processEvents();
    ok = save(pluginWindow, folder + "/plugin.png") && ok;
    moxAboutBox *box = buildAboutBox();
    box->show();
    QCoreApplication::processEvents();
    ok = save(box, folder + "/aboutbox.png") && ok;
    delete box;
    delete pluginWindow;
    delete w.window;
    return ok ? 0 : 1;
}
