// The generator window, offscreen: the form, the warnings as the values arrive, the preview, and
// generation from the button and from Ctrl+G. Message boxes are read and closed by a timer.

#include "kelvaraPluginGeneratorMainWindow.h"

#include <QtTest>
#include <QtWidgets>

// Drives the generator's main window with simulated keys and clicks and checks its widgets,
// message boxes and generated files. The tests create their own windows and reach the widgets by
// object name through child, with type, clear and click standing in for the user. A modal message
// box blocks the call that opened it, so actions that may open one go through boxesOf, which reads
// and closes it from a timer. An empty list from boxesOf means that no box appeared, which is how
// the tests recognise a generation without complaint.
class tst_window : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void form();
    void warningsAsValuesArrive();
    void preview();
    void promptKeepsType();
    void emptiedPrefixIsAccepted();
    void generateTwice();
    void shortcut();
    void about();
    void quit_data();
    void quit();

private:
    // Runs the action and returns "title: text" of each message box it opened, closing them.
    QStringList boxesOf(const std::function<void()> &action);
    // Gives null when no child has this type and name. The helpers use the result unchecked, so
    // renaming a widget in the window means renaming it here.
    template <typename T> T *child(QObject *parent, const char *name) { return parent->findChild<T *>(name); }
    void type(QMainWindow &window, const char *field, const QString &text);
    void clear(QMainWindow &window, const char *field);
    QString preview(QMainWindow &window) { return child<QLabel>(&window, "outputNameLabel")->text(); }
    void click(QMainWindow &window)
    {
        // Returns only when the button's handler is done, including any box it opened. Outside
        // boxesOf such a box would wait for a user.
        QTest::mouseClick(child<QPushButton>(&window, "generatePushButton"), Qt::LeftButton);
    }
};

void tst_window::initTestCase()
{
    // Registers the resource collection named template by hand, as Qt requires when resources are
    // linked in from a static library.
    Q_INIT_RESOURCE(template);
}

QStringList tst_window::boxesOf(const std::function<void()> &action)
{
    QStringList boxes;
    QTimer timer;
    timer.setInterval(10);
    // Runs inside the event loop of the open box while action is still blocked. The timer is
    // declared after boxes and so destroyed before it, which keeps the captured reference valid.
    connect(&timer, &QTimer::timeout, [&boxes]() {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // A tick may come before a box is open or shown; the next one, 10 ms later, tries again.
        if (!box || !box->isVisible())
            return;
        boxes << box->windowTitle() + ": " + box->text();
        // Adds an extra entry, so that a box with other buttons fails the caller's comparison.
        if (box->standardButtons() != QMessageBox::Ok)
            boxes << "unexpected buttons";
        // Ends the box and lets action go on. If action opens another box, a later tick reads that
        // one, so the list keeps the order of appearance.
        box->done(QMessageBox::Ok);
    });
    timer.start();
    action();
    return boxes;
}

void tst_window::type(QMainWindow &window, const char *field, const QString &text)
{
    // Sends one key at a time, so the window sees each intermediate text, and adds to what the
    // field already holds.
    QTest::keyClicks(child<QLineEdit>(&window, field), text);
}

void tst_window::clear(QMainWindow &window, const char *field)
{
    QLineEdit *edit = child<QLineEdit>(&window, field);
    // Selects all and deletes with keys, as a user would. Unlike QLineEdit::clear, this also emits
    // textEdited.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
}

void tst_window::form()
{
    kelvaraPluginGeneratorMainWindow window;
    QCOMPARE(window.objectName(), QString("kelvaraPluginGeneratorMainWindow"));
    QCOMPARE(window.windowTitle(), QString("Plugin generator"));
    QCOMPARE(window.size(), QSize(463, 287));
    QVERIFY(window.statusBar());

    QStringList entries;
    QComboBox *combo = child<QComboBox>(&window, "pluginTypeCombo");
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i);
    // The order matters beyond this test: others choose by index, where 0 is the prompt, 1 Data, 2
    // Process and 3 View.
    QCOMPARE(entries, QStringList({"Choose a type ...", "Data", "Process", "View", "HJBAbstractSpotExtractor",
                                   "HJBAbstractEmissionExtractor", "HJBAbstractWealthExtractor",
                                   "HJBAbstractControlExtractor", "HJBAbstractDiscreteScheme",
                                   "HJBAbstractInitialConditions"}));

    QCOMPARE(child<QLabel>(&window, "outputPathLabel")->buddy(), child<QWidget>(&window, "pathLineEdit"));
    QCOMPARE(child<QLabel>(&window, "pluginTypeLabel")->buddy(), static_cast<QWidget *>(combo));
    QCOMPARE(child<QLabel>(&window, "rootLabel")->buddy(), child<QWidget>(&window, "rootLineEdit"));
    QCOMPARE(child<QToolButton>(&window, "pathToolButton")->text(), QString("..."));
    QCOMPARE(child<QLabel>(&window, "outputNameLabel")->text(), QString());

    QAction *generate = child<QAction>(&window, "generateAction");
    QCOMPARE(generate->shortcut(), QKeySequence("Ctrl+G"));
    const QList<QAction *> file = child<QMenu>(&window, "menuFile")->actions();
    // The separator counts as an action, hence three entries for two commands.
    QCOMPARE(file.size(), 3);
    QCOMPARE(file.at(0), generate);
    QVERIFY(file.at(1)->isSeparator());
    QCOMPARE(file.at(2)->text(), QString("Quit"));
    QCOMPARE(child<QMenu>(&window, "menuHelp")->actions().first()->text(), QString("About"));

    // Runs only on request: the variable holds the file name under which a picture of the filled
    // form is saved.
    if (qEnvironmentVariableIsSet("KELVARA_SCREENSHOT")) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        type(window, "pathLineEdit", "/home/developer/plugins");
        combo->setCurrentIndex(2);
        type(window, "prefixLineEdit", "Ab");
        type(window, "rootLineEdit", "SpotModel");
        QVERIFY(window.grab().save(qEnvironmentVariable("KELVARA_SCREENSHOT")));
    }
}

void tst_window::warningsAsValuesArrive()
{
    QTemporaryDir out;
    kelvaraPluginGeneratorMainWindow window;
    window.show();
    // A failed QCOMPARE leaves only this lambda. The failure is recorded, but the test goes on
    // with the next step.
    auto expect = [&](const QString &text) {
        QCOMPARE(boxesOf([&]() { click(window); }), QStringList{"Plugin generation: " + text});
    };
    // Each click reports just the first missing value, in the order directory, type, prefix, root.
    // The steps below fill in one at a time and expect the next warning.
    expect("Specify a valid output directory.");
    // A directory that does not exist is refused like an empty field, not created.
    type(window, "pathLineEdit", out.filePath("missing"));
    expect("Specify a valid output directory.");
    clear(window, "pathLineEdit");
    type(window, "pathLineEdit", out.path());
    expect("Specify a plugin type.");
    child<QComboBox>(&window, "pluginTypeCombo")->setCurrentIndex(2);
    expect("Specify a prefix.");
    type(window, "prefixLineEdit", "ab");
    expect("Specify a root name.");
    // The refused clicks must have written nothing.
    QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    type(window, "rootLineEdit", "Spot");
    QCOMPARE(boxesOf([&]() { click(window); }), QStringList());
    // Success is reported in the status bar and opens no box.
    QCOMPARE(window.statusBar()->currentMessage(), QString("Generation succeeded"));
    QVERIFY(QFile::exists(out.path() + "/abSpot/abSpot.h"));
}

void tst_window::preview()
{
    QTemporaryDir out;
    {
        kelvaraPluginGeneratorMainWindow window;
        type(window, "pathLineEdit", out.path());
        child<QComboBox>(&window, "pluginTypeCombo")->setCurrentIndex(2);
        type(window, "prefixLineEdit", "Ab");
        type(window, "rootLineEdit", "Spot");
        // The typed "Ab" becomes "ab" in the folder name, while the generated function checked
        // below is createAbSpot with a capital.
        QCOMPARE(preview(window), out.path() + "/abSpot");
        QCOMPARE(boxesOf([&]() { click(window); }), QStringList());
        QFile header(out.path() + "/abSpot/abSpot.h");
        QVERIFY(header.open(QIODevice::ReadOnly));
        QVERIFY(header.readAll().contains("moxAbstractProcess *createAbSpot(void);"));
    }
    kelvaraPluginGeneratorMainWindow window;
    type(window, "rootLineEdit", "Spot");
    // With no directory and no prefix only the separator and the root remain, and no type is
    // needed for the preview.
    QCOMPARE(preview(window), QString("/Spot"));
    // A value holding a placeholder is shown as typed.
    type(window, "prefixLineEdit", "%1");
    // Filling a pattern with successive arg() calls would take the typed "%1" for a place to fill
    // and put a later value there.
    QCOMPARE(preview(window), QString("/%1Spot"));
}

void tst_window::promptKeepsType()
{
    QTemporaryDir out;
    kelvaraPluginGeneratorMainWindow window;
    type(window, "pathLineEdit", out.path());
    QComboBox *combo = child<QComboBox>(&window, "pluginTypeCombo");
    // Chooses Data and then goes back to the prompt, which must not undo the choice.
    combo->setCurrentIndex(1);
    combo->setCurrentIndex(0);
    type(window, "prefixLineEdit", "ab");
    type(window, "rootLineEdit", "Spot");
    QCOMPARE(boxesOf([&]() { click(window); }), QStringList());
    QFile header(out.path() + "/abSpot/abSpot.h");
    QVERIFY(header.open(QIODevice::ReadOnly));
    // The base class shows that Data was still in effect, although the combo box displays the
    // prompt.
    QVERIFY(header.readAll().contains("public moxAbstractData"));
}

void tst_window::emptiedPrefixIsAccepted()
{
    QTemporaryDir out;
    kelvaraPluginGeneratorMainWindow window;
    type(window, "pathLineEdit", out.path());
    child<QComboBox>(&window, "pluginTypeCombo")->setCurrentIndex(3);
    // Typing and deleting a character makes the prefix emptied rather than untouched. An untouched
    // one gets the warning "Specify a prefix." in warningsAsValuesArrive.
    type(window, "prefixLineEdit", "x");
    clear(window, "prefixLineEdit");
    // "Spot" alone would be the spot model's class.
    type(window, "rootLineEdit", "SpotView");
    QCOMPARE(boxesOf([&]() { click(window); }), QStringList());
    // With an empty prefix the root alone names the folder and the files.
    QVERIFY(QFile::exists(out.path() + "/SpotView/SpotViewPlugin.h"));
}

void tst_window::generateTwice()
{
    QTemporaryDir out;
    kelvaraPluginGeneratorMainWindow window;
    type(window, "pathLineEdit", out.path());
    child<QComboBox>(&window, "pluginTypeCombo")->setCurrentIndex(2);
    type(window, "prefixLineEdit", "ab");
    type(window, "rootLineEdit", "Spot");
    QCOMPARE(boxesOf([&]() { click(window); }), QStringList());
    // Has to be announced before the click that causes it. Qt Test also fails the test if the
    // message never comes.
    QTest::ignoreMessage(QtWarningMsg, "kelvaraPluginGenerator: unable to create target directory.");
    // The folder from the first click is still there, so the same values now fail.
    QCOMPARE(boxesOf([&]() { click(window); }), QStringList{"Plugin generation: Generation failed."});
}

void tst_window::shortcut()
{
    QTemporaryDir out;
    kelvaraPluginGeneratorMainWindow window;
    window.show();
    window.activateWindow();
    // Qt delivers shortcuts only in the active window, so the key must not be sent before
    // activation has arrived.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The empty form gives the same first warning as the button does.
    QCOMPARE(boxesOf([&]() { QTest::keyClick(&window, Qt::Key_G, Qt::ControlModifier); }),
             QStringList{"Plugin generation: Specify a valid output directory."});
    type(window, "pathLineEdit", out.path());
    child<QComboBox>(&window, "pluginTypeCombo")->setCurrentIndex(1);
    type(window, "prefixLineEdit", "ab");
    type(window, "rootLineEdit", "Spot");
    // The closed message box handed the activation back; wait for it.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(boxesOf([&]() { QTest::keyClick(&window, Qt::Key_G, Qt::ControlModifier); }), QStringList());
    QVERIFY(QFile::exists(out.path() + "/abSpot/abSpot.h"));
}

void tst_window::about()
{
    kelvaraPluginGeneratorMainWindow window;
    // Triggering the action blocks until the box closes. The text is compared with its markup, as
    // text() returns it unrendered.
    QCOMPARE(boxesOf([&]() { child<QAction>(&window, "aboutAction")->trigger(); }),
             QStringList{
                 "kelvaraPluginGenerator v0.1.0: <b>kelvaraPluginGenerator</b> aims at helping developer "
                 "generate a template to be used as a starting point for the development of new plugins."});
}

void tst_window::quit_data()
{
    QTest::addColumn<bool>("menu");
    QTest::newRow("button") << false;
    QTest::newRow("menu") << true;
}

void tst_window::quit()
{
    QFETCH(bool, menu);
    kelvaraPluginGeneratorMainWindow window;
    window.show();
    // Queued so that it runs once exec has started; quitting before the loop runs would have no
    // effect on it.
    QTimer::singleShot(0, &window, [&]() {
        if (menu)
            child<QAction>(&window, "quitAction")->trigger();
        else
            QTest::mouseClick(child<QPushButton>(&window, "quitPushButton"), Qt::LeftButton);
    });
    // Ends the loop with another code when quitting did not.
    QTimer::singleShot(10000, qApp, []() { qApp->exit(7); });
    // Quitting ends the loop with 0, the fallback timer with 7, so a window that ignores the
    // request fails here instead of hanging.
    QCOMPARE(qApp->exec(), 0);
}

// Provides a full QApplication, which widgets need.
QTEST_MAIN(tst_window)
#include "tst_window.moc"
