/*
 * Builds the program's main window, passes project files between disk and the tabs, and stores and
 * restores the window's place. The constructor creates the menus and bars, connects their signals
 * to the window's slots and reads the settings last. Opening ends in openProject(path) and writing
 * in save(); in this class these two alone change the stored path and storage type, and only after
 * success. The screen switches keep two toggle buttons in step with the window: a clicked button
 * flips itself, and the window flips the other button when it leaves that button's state.
 */
#include "kelvaraMainWindow.h"
#include "kelvaraMainWindow_p.h"

#include "kelvaraMainWindowBottomBar.h"
#include "kelvaraMainWindowLeftBar.h"
#include "kelvaraMainWindowRightBar.h"
#include "kelvaraMainWindowTitleBar.h"

#include <kelvaraGui/kelvaraComposerTab>
#include <kelvaraGui/kelvaraPortfolioTab>
#include <kelvaraGui/kelvaraTab>
#include <kelvaraGui/kelvaraTabFrame>
#include <moxComposer/moxComposerDocument>
#include <moxCore/moxGlobal.h>
#include <moxGui/moxRecentFilesMenu>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QSettings>
#include <QVBoxLayout>

#include <memory>

// The program's resources live in this static library, beside the window that uses them: registered
// before main, as rcc does for a program, and unregistered at exit.
static int registerResources()
{
    // Q_INIT_RESOURCE declares a function of the global scope and cannot be used inside a
    // namespace, so this wrapper stands outside the one below.
    Q_INIT_RESOURCE(kelvara);
    return 0;
}

static void unregisterResources()
{
    Q_CLEANUP_RESOURCE(kelvara);
}

namespace {

// The single static object ties registration to its constructor and removal to its destructor, so
// the icons and the style sheet can be read once main runs.
struct ResourceCollection
{
    ResourceCollection() { registerResources(); }
    ~ResourceCollection() { unregisterResources(); }
} resourceCollection;

const char *const dialogStyleSheet = "background-color: none ; color: none; background: none;";
// Shown as a filter by the save dialog and compared with the chosen filter in saveProjectAs(), so
// both uses must share this one text.
const char *const asciiFilter = "Ascii project (*.kvr)";

QBoxLayout *tight(QBoxLayout *layout)
{
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// Runs a modal box and returns only when the user has closed it, so a caller's false comes after
// the message.
void critical(const QString &message)
{
    QMessageBox::critical(nullptr, QStringLiteral("Kel Vara"), message, QMessageBox::Ok);
}

} // namespace

kelvaraMainWindow::kelvaraMainWindow(QWidget *parent)
    : QMainWindow(parent, Qt::WindowFlags()), d(new kelvaraMainWindowPrivate)
{
    d->q = this;
    QFont font;
    font.setFamily(font.defaultFamily());
    QApplication::setFont(font);

    // No parent yet: the bar goes into the inner layout, not into QMainWindow's own menu place,
    // and gets its parent when the layouts are attached below.
    d->menuBar = new QMenuBar(nullptr);
    d->menuBar->setFixedHeight(25);

    d->openAction = new QAction(QStringLiteral("Open"), this);
    d->openAction->setShortcut(QKeySequence::Open);
    d->recentFiles = new moxRecentFilesMenu(QStringLiteral("Open recent..."), this);
    d->saveAction = new QAction(QStringLiteral("Save"), this);
    d->saveAction->setShortcut(QKeySequence::Save);
    d->saveAsAction = new QAction(QStringLiteral("Save As..."), this);
    // Platform themes without a desktop give no Save As key; Linux desktops use Ctrl+Shift+S.
    const QKeySequence saveAs(QKeySequence::SaveAs);
    d->saveAsAction->setShortcut(saveAs.isEmpty() ? QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_S) : saveAs);
    d->quitAction = new QAction(QStringLiteral("Quit"), this);
    d->quitAction->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_Q));
    QAction *aboutAction = new QAction(QStringLiteral("About Kelvara"), this);

    d->menu = d->menuBar->addMenu(QStringLiteral("File"));
    d->menu->addAction(d->openAction);
    d->menu->addMenu(d->recentFiles);
    d->menu->addAction(d->saveAction);
    d->menu->addAction(d->saveAsAction);
    d->menu->addSeparator();
    d->menu->addAction(d->quitAction);
    // The pointer is reused, so after the constructor it holds Help; the menu bar owns the File
    // menu and keeps it alive.
    d->menu = d->menuBar->addMenu(QStringLiteral("Help"));
    d->menu->addAction(aboutAction);
    // The shortcuts work while the menus are closed.
    addActions(QList<QAction *>() << d->openAction << d->saveAction << d->saveAsAction << d->quitAction);

    d->tab = new kelvaraTab(this);
    d->titleBar = new kelvaraMainWindowTitleBar;
    d->bottomBar = new kelvaraMainWindowBottomBar;
    d->rightBar = new kelvaraMainWindowRightBar;
    d->leftBar = new kelvaraMainWindowLeftBar;

    QVBoxLayout *inner = new QVBoxLayout;
    tight(inner);
    inner->addWidget(d->menuBar);
    inner->addWidget(d->tab);
    QHBoxLayout *middle = new QHBoxLayout;
    tight(middle);
    middle->addWidget(d->leftBar);
    middle->addLayout(inner);
    middle->addWidget(d->rightBar);
    QWidget *central = new QWidget(this);
    QVBoxLayout *outer = new QVBoxLayout(central);
    tight(outer);
    outer->addWidget(d->titleBar);
    // Attaching middle makes central the parent of the widgets in it and in inner; from then on
    // Qt's parent tree deletes them.
    outer->addLayout(middle);
    outer->addWidget(d->bottomBar);
    setCentralWidget(central);

    connect(qApp, &QCoreApplication::aboutToQuit, this, &QWidget::close);
    // openProject is overloaded: QOverload<> picks the form without arguments, and the bool that
    // triggered sends is dropped.
    connect(d->openAction, &QAction::triggered, this, QOverload<>::of(&kelvaraMainWindow::openProject));
    connect(d->recentFiles, &moxRecentFilesMenu::recentFileTriggered, this,
            QOverload<const QString &>::of(&kelvaraMainWindow::openProject));
    connect(d->saveAction, &QAction::triggered, this, &kelvaraMainWindow::saveProject);
    connect(d->saveAsAction, &QAction::triggered, this, QOverload<>::of(&kelvaraMainWindow::saveProjectAs));
    connect(d->quitAction, &QAction::triggered, this, &kelvaraMainWindow::quit);
    connect(aboutAction, &QAction::triggered, this, &kelvaraMainWindow::about);
    connect(d->titleBar, &kelvaraMainWindowTitleBar::switchMinimizedScreen, this,
            &kelvaraMainWindow::switchMinimizedNormalScreen);
    connect(d->titleBar, &kelvaraMainWindowTitleBar::switchMaximizedScreen, this,
            &kelvaraMainWindow::switchMaximizedNormalScreen);
    connect(d->titleBar, &kelvaraMainWindowTitleBar::quitMainWindow, this, &kelvaraMainWindow::quit);
    connect(d->bottomBar, &kelvaraMainWindowBottomBar::switchFullScreen, this,
            &kelvaraMainWindow::switchFullNormalScreen);
    connect(d->leftBar, &kelvaraMainWindowLeftBar::openProject, this,
            QOverload<>::of(&kelvaraMainWindow::openProject));
    connect(d->leftBar, &kelvaraMainWindowLeftBar::saveProject, this, &kelvaraMainWindow::saveProject);

    setStyleSheet(moxReadFile(QStringLiteral(":kelvara/kelvara.qss")));
    // Qt's ico reader first, the PNG when it cannot.
    QIcon icon(QStringLiteral(":/kelvara/icons/kelvara.ico"));
    if (icon.availableSizes().isEmpty())
        icon = QIcon(QStringLiteral(":/kelvara/icons/kelvara.png"));
    setWindowIcon(icon);
    setWindowTitle(QStringLiteral("Kel Vara"));
    // Last, because it may flip the bottom bar's button and show the window full screen, which
    // needs the bars and the layout in place.
    readSettings();
}

kelvaraMainWindow::~kelvaraMainWindow()
{
    // Frees only the private object; the widgets and actions it points to are deleted through
    // their Qt parents.
    delete d;
}

// Reads the group and keys that writeSettings() stores, so the two must change together. With
// nothing stored the window starts from 600 by 400 at (200, 200), still subject to the clamping.
void kelvaraMainWindow::readSettings()
{
    QSettings settings(QStringLiteral("orvane"), QStringLiteral("Kelvara"));
    settings.beginGroup(QStringLiteral("kelvaraMainWindow"));
    QPoint position = settings.value(QStringLiteral("pos"), QPoint(200, 200)).toPoint();
    QSize size = settings.value(QStringLiteral("size"), QSize(600, 400)).toSize();
    const bool fullScreen = settings.value(QStringLiteral("fullScreen"), false).toBool();
    settings.endGroup();
    // A stored place from another screen, or a size no screen holds (its backing store alone could
    // take gigabytes), is brought inside the screen's available area.
    const QRect place = clampedGeometry(QRect(position, size.isValid() ? size : QSize(600, 400)));
    position = place.topLeft();
    size = place.size();
    move(position);
    resize(size);
    if (fullScreen) {
        // The size stored in full screen is that of the full screen, so two thirds of it becomes
        // the normal size to return to: 1920 by 1080 gives 1280 by 720.
        resize(2 * size.width() / 3, 2 * size.height() / 3);
        // This call and the next both toggle, so they rely on a window in its normal state with
        // the button at "Show fullscreen", as the constructor leaves them.
        d->bottomBar->setIconFullScreen();
        switchFullNormalScreen();
    }
    emit readGeneralSettings();
}

// On an available area of 1920 by 1080 at (0, 0), a 600 by 400 window stored at (1800, 900) comes
// back at (1320, 680) with its size kept.
QRect kelvaraMainWindow::clampedGeometry(const QRect &stored)
{
    QScreen *screen = QGuiApplication::screenAt(stored.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // Without any screen there is nothing to clamp to, and the rectangle goes back as it came.
    if (!screen)
        return stored;
    const QRect available = screen->availableGeometry();
    // The size is settled before the position, so that the upper limits below do not fall under
    // the lower ones. A stored 5000 by 300 becomes 1920 by 300 on a 1920 by 1080 area, and an
    // empty size becomes 1 by 1.
    const QSize size = stored.size().boundedTo(available.size()).expandedTo(QSize(1, 1));
    // Left plus width is used because QRect::right() lies one pixel short of it.
    const int x = qBound(available.left(), stored.left(), available.left() + available.width() - size.width());
    const int y = qBound(available.top(), stored.top(), available.top() + available.height() - size.height());
    return QRect(QPoint(x, y), size);
}

void kelvaraMainWindow::writeSettings()
{
    QSettings settings(QStringLiteral("orvane"), QStringLiteral("Kelvara"));
    settings.beginGroup(QStringLiteral("kelvaraMainWindow"));
    // pos() counts the window frame as move() does, and size() leaves it out as resize() does, so
    // the stored values fit the calls in readSettings().
    settings.setValue(QStringLiteral("pos"), pos());
    settings.setValue(QStringLiteral("size"), size());
    // Only full screen is stored as a state; a maximized window leaves just its position and size.
    settings.setValue(QStringLiteral("fullScreen"), isFullScreen());
    settings.endGroup();
    emit writeGeneralSettings();
}

kelvaraTab *kelvaraMainWindow::tab() const
{
    return d->tab;
}

kelvaraMainWindowTitleBar *kelvaraMainWindow::titleBar() const
{
    return d->titleBar;
}

kelvaraMainWindowLeftBar *kelvaraMainWindow::leftBar() const
{
    return d->leftBar;
}

kelvaraMainWindowRightBar *kelvaraMainWindow::rightBar() const
{
    return d->rightBar;
}

kelvaraMainWindowBottomBar *kelvaraMainWindow::bottomBar() const
{
    return d->bottomBar;
}

QMenuBar *kelvaraMainWindow::mainMenuBar() const
{
    return d->menuBar;
}

moxRecentFilesMenu *kelvaraMainWindow::recentFilesMenu() const
{
    return d->recentFiles;
}

// Empty until a project has been opened or saved; saveProject() tests this to choose Save As.
QString kelvaraMainWindow::projectPath() const
{
    return d->projectPath;
}

moxComposerWriter::Type kelvaraMainWindow::storageType() const
{
    return d->storageType;
}

// The window is the dialog's parent, but a caller that is done with it should delete it, or it
// stays until the window goes.
QFileDialog *kelvaraMainWindow::createOpenDialog()
{
    QFileDialog *dialog = new QFileDialog(this, tr("Open project"), QDir::currentPath(),
                                          QStringLiteral("kelvara project (*.kvr)"));
    // Qt's own dialog takes the style sheet set below; a platform dialog would not.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setStyleSheet(QString::fromLatin1(dialogStyleSheet));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // AnyFile also accepts a typed name that does not exist; openProject(path) checks the file
    // before reading it.
    dialog->setFileMode(QFileDialog::AnyFile);
    return dialog;
}

QFileDialog *kelvaraMainWindow::createSaveDialog()
{
    QFileDialog *dialog = new QFileDialog(this, QStringLiteral("Save project as ..."), QDir::currentPath());
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    // Both filters match the same suffix, so the chosen filter, not the file name, tells the
    // format. The first one, Ascii, is the one selected at the start.
    dialog->setNameFilters(QStringList()
                           << QString::fromLatin1(asciiFilter) << QStringLiteral("Binary project (*.kvr)"));
    dialog->setStyleSheet(QString::fromLatin1(dialogStyleSheet));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // The dialog asks before an existing file is replaced; save() itself does not ask.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog->setFileMode(QFileDialog::AnyFile);
    // A name typed without a suffix gets one: "plant" becomes "plant.kvr".
    dialog->setDefaultSuffix(QStringLiteral("kvr"));
    return dialog;
}

QMessageBox *kelvaraMainWindow::createAboutBox()
{
    QMessageBox *box = new QMessageBox(this);
    box->setWindowTitle(tr("About Kelvara"));
    box->setTextFormat(Qt::RichText);
    box->setText(QStringLiteral("<b><i><u>Kelvara, by the Kelvara developers</u></i></b><br>"
                                "Copyright \u00A9 the Kelvara developers. All rights reserved."));
    box->setIconPixmap(QPixmap(QStringLiteral(":/kelvara/icons/kelvara.png"))
                           .scaled(275, 275, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    return box;
}

void kelvaraMainWindow::openProject()
{
    QFileDialog *dialog = createOpenDialog();
    // Every use makes a new dialog (with its file system model, watcher and thread): it goes when closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Returns at once; the chosen file arrives later in openProject(QString), and a cancelled
    // dialog calls nothing.
    dialog->open(this, SLOT(openProject(QString)));
}

// Works in three steps: test the file, read it into the tabs, then record it as the current
// project. A failure in the first two returns before the path, title, storage type or recent files
// change.
bool kelvaraMainWindow::openProject(const QString &path)
{
    // Only a regular file that opens is handed to the reader: a FIFO or a device would block the
    // window for good; the system's reason goes into the box.
    const QString reason = kelvaraTabFrame::readFailureReason(path);
    if (!reason.isEmpty()) {
        critical(QStringLiteral("Unable to open project ") + path + QStringLiteral(": ") + reason);
        return false;
    }
    const QFileInfo info(path);
    const QStringList graphs = QDir::searchPaths(QStringLiteral("graphs"));
    // The search path holds for the whole process and is set before the read, so that "graphs:"
    // names looked up meanwhile resolve beside the project: for /data/a.kvr, "graphs:x" means
    // /data/x.
    QDir::setSearchPaths(QStringLiteral("graphs"), QStringList() << info.absolutePath());
    if (!d->tab->compositionOpen(path)) {
        // Puts the former folders back, so that lookups still serve the project that was current
        // before the attempt.
        QDir::setSearchPaths(QStringLiteral("graphs"), graphs);
        critical(QStringLiteral("Unable to open project ") + path);
        return false;
    }
    d->recentFiles->addRecentFile(path);
    d->titleBar->setTitle(path);
    d->projectPath = path;
    // A later Save keeps the file's own format: a binary file is written Compressed, any other as
    // PlainText.
    d->storageType = moxIsBinary(path) ? moxComposerWriter::Compressed : moxComposerWriter::PlainText;
    return true;
}

bool kelvaraMainWindow::saveProject()
{
    if (d->projectPath.isEmpty())
        return saveProjectAs();
    return save(d->projectPath, d->storageType);
}

// The dialog is deleted on each way out, and cancelling returns before anything is checked or
// written.
bool kelvaraMainWindow::saveProjectAs()
{
    std::unique_ptr<QFileDialog> dialog(createSaveDialog());
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return false;
    // Any filter other than the Ascii one means Compressed; the current project's storage type
    // plays no part here.
    const moxComposerWriter::Type type = dialog->selectedNameFilter() == QLatin1String(asciiFilter)
                                             ? moxComposerWriter::PlainText
                                             : moxComposerWriter::Compressed;
    return save(dialog->selectedFiles().first(), type);
}

// Asks nothing and keeps the current storage type, which is PlainText before the first open or
// save.
bool kelvaraMainWindow::saveProjectAs(const QString &path)
{
    return save(path, d->storageType);
}

// Path, title and storage type change only once the file is written.
bool kelvaraMainWindow::save(const QString &path, moxComposerWriter::Type type)
{
    // A plant name the project cannot hold shows its own box and writes nothing.
    if (kelvaraPortfolioTab *plants = d->tab->portfolioTab())
        if (!plants->checkPowerPlantNames(kelvaraComposerTab::DataOnly))
            return false;
    if (!d->tab->compositionSave(path, type)) {
        critical(kelvaraTabFrame::unableToWrite(path));
        return false;
    }
    d->storageType = type;
    d->titleBar->setTitle(path);
    d->projectPath = path;
    return true;
}

// The settings are written while the window still has its state; the quit then emits aboutToQuit,
// which closes the window.
void kelvaraMainWindow::quit()
{
    writeSettings();
    QApplication::quit();
}

void kelvaraMainWindow::about()
{
    std::unique_ptr<QMessageBox> box(createAboutBox());
    box->exec();
}

// Leaves the bottom bar's button alone, since a click has already flipped it; a caller without a
// click, such as readSettings(), must flip it itself.
void kelvaraMainWindow::switchFullNormalScreen()
{
    if (isFullScreen()) {
        showNormal();
        return;
    }
    // The maximize button was not clicked, so it is flipped here: it goes from "Unmaximize" back
    // to "Maximize" before full screen begins.
    if (isMaximized()) {
        showNormal();
        d->titleBar->setIconMaximize();
    }
    showFullScreen();
}

// The mirror of switchFullNormalScreen(): the maximize button flips itself on a click, and the
// full-screen button is flipped here when full screen is left for maximized.
void kelvaraMainWindow::switchMaximizedNormalScreen()
{
    if (isMaximized()) {
        showNormal();
        return;
    }
    if (isFullScreen()) {
        showNormal();
        d->bottomBar->setIconFullScreen();
    }
    showMaximized();
}

void kelvaraMainWindow::switchMinimizedNormalScreen()
{
    if (isMinimized())
        showNormal();
    else
        showMinimized();
}

void kelvaraMainWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The offset is taken from the frame's corner because move() places the frame. With the frame
    // at (200, 200) and a press at (350, 210) it is (150, 10); a pointer at (400, 260) then puts
    // the window at (250, 250).
    d->dragOffset = event->globalPos() - frameGeometry().topLeft();
    event->accept();
}

void kelvaraMainWindow::mouseMoveEvent(QMouseEvent *event)
{
    // A null offset means that no drag is under way, as after a release.
    if (d->dragOffset.isNull())
        return;
    move(event->globalPos() - d->dragOffset);
    event->accept();
}

void kelvaraMainWindow::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing another button during a drag leaves the drag running.
    if (event->button() == Qt::LeftButton)
        d->dragOffset = QPoint();
}
