// editorshots <directory>: renders the text editor (a file with one line changed and saved, dark green,
// and one changed since, red) to text-editor.png, and the settings editor on a small store to
// settings-editor.png. Both files and the store live in a temporary directory; nothing touches the
// user's settings. Run it with QT_QPA_PLATFORM=offscreen. editorshots --show opens both windows instead.

#include <moxGui/moxSettingsEditor>
#include <moxGui/moxSettingsEditorTree>
#include <moxGui/moxTextEditor>

#include <QApplication>
#include <QColor>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QRect>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextStream>

namespace {

// buildTextEditor addresses these lines by number from 0: 2 is the capacity, 3 the efficiency and
// 8 the allowance price. Lines added or removed above them shift the edits.
const char *sample = "[plant]\n"
                     "name = Coal 1\n"
                     "capacity = 450\n"
                     "efficiency = 0.38\n"
                     "emission factor = 0.95\n"
                     "\n"
                     "[market]\n"
                     "spot model = EXP_OU\n"
                     "allowance price = 23.5\n"
                     "horizon = 8760\n";

// Appends text to one line through the editor's own cursor, so the document records it as an edit.
// blockNumber counts from 0 and must exist in the document.
void typeInLine(moxTextEditor &editor, int blockNumber, const QString &text)
{
    QTextCursor cursor(editor.document()->findBlockByNumber(blockNumber));
    cursor.movePosition(QTextCursor::EndOfBlock);
    editor.setTextCursor(cursor);
    editor.insertPlainText(text);
}

// Returns null when the sample cannot be written or opened; otherwise the caller owns the editor.
moxTextEditor *buildTextEditor(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(sample) < 0)
        return nullptr;
    // Closing flushes the text, so that the editor reads the complete file.
    file.close();
    auto *editor = new moxTextEditor;
    editor->setWindowTitle("moxTextEditor");
    editor->resize(520, 300);
    if (!editor->open(path)) {
        delete editor;
        return nullptr;
    }
    // 450 becomes 4500 and, on the next line, 0.38 becomes 0.385.
    typeInLine(*editor, 2, "0");
    typeInLine(*editor, 3, "5");
    // The save splits the edits: the two above count as changed and saved, the one below, 23.5 to
    // 23.50, as changed since. Saving after it would leave no unsaved line to show.
    editor->save();
    typeInLine(*editor, 8, "0");
    return editor;
}

moxSettingsEditor *buildSettingsEditor(const QString &path)
{
    auto *settings = new QSettings(path, QSettings::IniFormat);
    // The values differ in type, among them strings, booleans, lists, a colour, a date and a map,
    // to give the tree varied entries to show.
    settings->setValue("editor/font", QFont("DejaVu Sans Mono", 10).toString());
    settings->setValue("editor/showLineNumbers", true);
    settings->setValue("editor/showRevisions", true);
    settings->setValue("plugins/path", QStringList() << "/opt/kelvara/plugins"
                                                     << "../plugins");
    settings->setValue("kelvaraMainWindow/pos", QPoint(40, 60));
    settings->setValue("kelvaraMainWindow/size", QSize(1100, 550));
    settings->setValue("kelvaraMainWindow/fullScreen", false);
    settings->setValue("kelvaraMainWindow/geometry", QRect(40, 60, 1100, 550));
    settings->setValue("plot/curveColor", QColor(61, 111, 182));
    settings->setValue("plot/lastExport", QDate(2026, 12, 26));
    settings->setValue("recentFileList", QStringList() << "spot.kvr"
                                                       << "portfolio.kvr");
    settings->setValue("distributed/port", 9999);
    QVariantMap map;
    map.insert("host", "cluster");
    settings->setValue("distributed/hosts", map);

    auto *editor = new moxSettingsEditor;
    editor->setWindowTitle("moxSettingsEditor");
    // The store is filled before it is handed over and the tree expanded afterwards, so that
    // expandAll finds the entries.
    editor->tree()->setSettingsObject(settings);
    editor->tree()->expandAll();
    editor->tree()->setCurrentItem(editor->tree()->topLevelItem(0));
    editor->resize(720, 420);
    return editor;
}

// Events are processed between show and grab so that pending layout work is done before the
// picture is taken. Returns false when the image cannot be saved.
bool render(QWidget *widget, const QString &path)
{
    widget->show();
    QApplication::processEvents();
    return widget->grab().save(path);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    // The list includes the program name, so a size of 2 means exactly one argument.
    if (arguments.size() != 2) {
        QTextStream(stderr) << "Usage: editorshots <directory> | --show\n";
        return 2;
    }
    // Deletes its folder when it goes out of scope, which at the normal end of main is after both
    // editors are gone.
    QTemporaryDir work;
    if (!work.isValid()) {
        QTextStream(stderr) << "editorshots: no temporary directory\n";
        return 1;
    }
    moxTextEditor *textEditor = buildTextEditor(work.filePath("plant.ini"));
    moxSettingsEditor *settingsEditor = buildSettingsEditor(work.filePath("store.ini"));
    if (!textEditor || !settingsEditor) {
        QTextStream(stderr) << "editorshots: cannot write the sample files in " << work.path() << "\n";
        return 1;
    }
    int result = 0;
    if (arguments.at(1) == "--show") {
        textEditor->show();
        settingsEditor->show();
        // Blocks until the event loop ends, by default when the last window is closed.
        result = application.exec();
    } else {
        const QDir target(arguments.at(1));
        // A folder that is not there yet is made, as the other demos do.
        if (!QDir().mkpath(target.path())) {
            QTextStream(stderr) << "editorshots: cannot create the folder " << target.path() << "\n";
            delete textEditor;
            delete settingsEditor;
            return 1;
        }
        // The casts give both pairs one type, without which the initializer list could not be
        // deduced.
        for (const auto &shot :
             {qMakePair(static_cast<QWidget *>(textEditor), QString("text-editor.png")),
              qMakePair(static_cast<QWidget *>(settingsEditor), QString("settings-editor.png"))}) {
            const QString path = target.filePath(shot.second);
            if (!render(shot.first, path)) {
                QTextStream(stderr) << "editorshots: cannot write " << path << "\n";
                // Recorded without leaving the loop, so a failure on the first picture still lets
                // the second be tried.
                result = 1;
            }
        }
    }
    delete textEditor;
    delete settingsEditor;
    return result;
}
