#ifndef KELVARAMAINWINDOW_H
#define KELVARAMAINWINDOW_H

// The only window of the GUI program: the four bars around the menus and the analysis tabs, project
// files, the window's settings and states, and the drag by its bars.

#include <moxComposer/moxComposerWriter>

#include <QMainWindow>
#include <QString>

class QFileDialog;
class QMenuBar;
class QMessageBox;
class kelvaraMainWindowBottomBar;
class kelvaraMainWindowLeftBar;
class kelvaraMainWindowPrivate;
class kelvaraMainWindowRightBar;
class kelvaraMainWindowTitleBar;
class kelvaraTab;
class moxRecentFilesMenu;

class kelvaraMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit kelvaraMainWindow(QWidget *parent = nullptr);
    ~kelvaraMainWindow() override;

    // The stored place and size are brought inside the available area of the screen they fall on.
    void readSettings();
    void writeSettings();
    // A window rectangle moved and shrunk to lie within the available area of its screen (the primary
    // one when no screen holds its corner).
    static QRect clampedGeometry(const QRect &stored);

    kelvaraTab *tab() const;
    kelvaraMainWindowTitleBar *titleBar() const;
    kelvaraMainWindowLeftBar *leftBar() const;
    kelvaraMainWindowRightBar *rightBar() const;
    kelvaraMainWindowBottomBar *bottomBar() const;
    QMenuBar *mainMenuBar() const;
    moxRecentFilesMenu *recentFilesMenu() const;
    QString projectPath() const;
    moxComposerWriter::Type storageType() const;

    // The dialogs of Open, Save As and About, not yet run.
    QFileDialog *createOpenDialog();
    QFileDialog *createSaveDialog();
    QMessageBox *createAboutBox();

public slots:
    void openProject();
    // False, with a box and nothing changed, when the project cannot be read.
    bool openProject(const QString &path);
    // Save As while the project has no path; false, with a box, when the file cannot be written.
    bool saveProject();
    // False when cancelled or when the file cannot be written.
    bool saveProjectAs();
    bool saveProjectAs(const QString &path);
    void quit();
    void about();
    void switchFullNormalScreen();
    void switchMinimizedNormalScreen();
    void switchMaximizedNormalScreen();

signals:
    void readGeneralSettings();
    void writeGeneralSettings();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    bool save(const QString &path, moxComposerWriter::Type type);

    Q_DISABLE_COPY(kelvaraMainWindow)
    kelvaraMainWindowPrivate *d;
};

#endif
