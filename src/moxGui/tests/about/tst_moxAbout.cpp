/*
 * Checks the about form, built from a plugin pointer or from a name that the plugin manager knows,
 * and also the about box and the plugins editor. The helpers read the form back through its
 * QFormLayout by row number, so the tests lean on the row order that formShowsThePlugin() pins
 * down. Links go to a catcher that stands in for the desktop during the whole run, so no browser
 * starts.
 */
#include <moxCore/moxPlugin>
#include <moxCore/moxPluginManager>
#include <moxGui/moxAboutBox>
#include <moxGui/moxAboutPlugin>
#include <moxGui/moxPluginsEditor>

#include <QDesktopServices>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrl>

namespace {

// A plugin handed to the form directly.
class aboutTestPlugin : public moxPlugin
{
    Q_OBJECT

public:
    QString description() const override
    {
        return "<a href=\"https://example.org/mox\">home page</a> of the plugin";
    }
    QString name() const override { return "aboutTestPlugin"; }
    QString version() const override { return "1.0.3"; }
    QString contact() const override { return "mox@example.org"; }
    QStringList authors() const override { return {"Ada", "Brook", "Cyd"}; }
    QStringList dependencies() const override { return {"moxCore"}; }
    bool initialize() override { return true; }
    bool uninitialize() override { return true; }
    QStringList tags() const override { return QStringList(); }
    QStringList types() const override { return QStringList(); }
};

// Takes the URLs that the desktop would open.
class urlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    // setUrlHandler() is given this slot by name and calls it through the meta-object, so it has
    // to stay a slot that takes one QUrl.
    void open(const QUrl &url) { urls << url; }
};

// Row labels and fields of a form.
QStringList rowLabels(const QWidget &form)
{
    QStringList labels;
    auto *layout = qobject_cast<QFormLayout *>(form.layout());
    if (!layout)
        return labels;
    for (int row = 0; row < layout->rowCount(); ++row)
        labels << qobject_cast<QLabel *>(layout->itemAt(row, QFormLayout::LabelRole)->widget())->text();
    return labels;
}

// Rows count from 0 in the order of rowLabels(). The form must have a QFormLayout with a field
// widget in that row.
QWidget *field(const QWidget &form, int row)
{
    return qobject_cast<QFormLayout *>(form.layout())->itemAt(row, QFormLayout::FieldRole)->widget();
}

// A widget that is no QListWidget gives an empty list too, so a test that expects no items checks
// the type separately, as formShowsThePlugin() does for row 5.
QStringList items(QWidget *widget)
{
    QStringList texts;
    auto *list = qobject_cast<QListWidget *>(widget);
    for (int i = 0; list && i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Another kind of widget gives a marker text, so it cannot pass for an empty label where
// formByName() expects one.
QString labelText(QWidget *widget)
{
    auto *label = qobject_cast<QLabel *>(widget);
    return label ? label->text() : QString("(no label)");
}

// Clicks the middle of the first character of the description's link.
void clickLink(QTextBrowser *browser)
{
    QTextCursor cursor(browser->document());
    // Position 1 lies between the first two characters, so three pixels to the left of the cursor
    // is inside the first one.
    cursor.setPosition(1);
    const QPoint at = browser->cursorRect(cursor).center() - QPoint(3, 0);
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

} // namespace

class tst_moxAbout : public QObject
{
    Q_OBJECT

private:
    urlCatcher catcher;

private slots:
    void initTestCase()
    {
        QDesktopServices::setUrlHandler("https", &catcher, "open");
        QDesktopServices::setUrlHandler("http", &catcher, "open");
    }

    void cleanupTestCase()
    {
        // The handlers are global to the process and point at catcher, so they go before it does.
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("http");
        moxPluginManager::instance()->uninitialize();
    }

    void formShowsThePlugin()
    {
        aboutTestPlugin plugin;
        moxAboutPlugin form(&plugin);
        QCOMPARE(rowLabels(form), QStringList({"Name", "Version", "Description", "Authors", "Contact",
                                               "Contributors", "Dependencies"}));
        QCOMPARE(labelText(field(form, 0)), QString("aboutTestPlugin"));
        QCOMPARE(labelText(field(form, 1)), QString("1.0.3"));
        auto *browser = qobject_cast<QTextBrowser *>(field(form, 2));
        QVERIFY(browser);
        QCOMPARE(browser->toPlainText(), QString("home page of the plugin"));
        QCOMPARE(items(field(form, 3)), QStringList({"Ada", "Brook", "Cyd"}));
        QCOMPARE(labelText(field(form, 4)), QString("mox@example.org"));
        QVERIFY(qobject_cast<QListWidget *>(field(form, 5)));
        QCOMPARE(items(field(form, 5)), QStringList());
        QCOMPARE(items(field(form, 6)), QStringList{"moxCore"});
        QVERIFY(form.openExternalLinks());

        // A second setup must replace the rows: 7 again, not 14.
        form.setup(&plugin);
        QCOMPARE(rowLabels(form).size(), 7);
    }

    void linksOpenOutsideWhileAllowed()
    {
        aboutTestPlugin plugin;
        moxAboutPlugin form(&plugin);
        form.resize(500, 600);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *browser = form.findChild<QTextBrowser *>();
        // The list is shared by the whole run, so it starts empty here.
        catcher.urls.clear();
        clickLink(browser);
        QCOMPARE(catcher.urls, QList<QUrl>{QUrl("https://example.org/mox")});

        form.setOpenExternalLinks(false);
        QVERIFY(!form.openExternalLinks());
        QSignalSpy clicked(browser, &QTextBrowser::anchorClicked);
        // The browser now follows the link itself; it has no document for it.
        QTest::ignoreMessage(QtWarningMsg, "QTextBrowser: No document for https://example.org/mox");
        // The signal shows that the click did hit the link; catcher still holds just the URL of
        // the first click.
        clickLink(browser);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(catcher.urls.size(), 1);
    }

    void formWithoutPluginIsEmpty()
    {
        // The cast selects the constructor that takes a plugin pointer.
        moxAboutPlugin form(static_cast<moxPlugin *>(nullptr));
        QVERIFY(!form.layout());
        QVERIFY(form.findChildren<QWidget *>().isEmpty());
        QVERIFY(!form.openExternalLinks());
        // With no child widgets there is nothing to open links from, and the setting reads false
        // even after being turned on.
        form.setOpenExternalLinks(true);
        QVERIFY(!form.openExternalLinks());
    }

    void formByName()
    {
        moxPluginManager *manager = moxPluginManager::instance();
        manager->loadPlugin(MOXGUI_TEST_ABOUT_PLUGIN);
        QVERIFY(manager->plugin("moxGuiTestAboutPlugin"));

        moxAboutPlugin form("moxGuiTestAboutPlugin");
        // The test plugin has no contact and no authors, yet their rows stay, empty, so the count
        // is 7 here as well.
        QCOMPARE(rowLabels(form).size(), 7);
        QCOMPARE(labelText(field(form, 0)), QString("moxGuiTestAboutPlugin"));
        QCOMPARE(labelText(field(form, 1)), QString("2.1"));
        QCOMPARE(labelText(field(form, 4)), QString());
        QCOMPARE(items(field(form, 3)), QStringList());

        moxAboutPlugin unknown("noSuchPlugin");
        QVERIFY(!unknown.layout());
        QVERIFY(unknown.findChildren<QWidget *>().isEmpty());
        QVERIFY(!unknown.openExternalLinks());
    }

    void aboutBoxCarriesTheLogo()
    {
        moxAboutBox box;
        // At a height of 150 the width is 150 * 796 / 466 = 256.2, and the check below allows one
        // pixel for rounding.
        QCOMPARE(box.iconPixmap().height(), 150);
        // 796 by 466, in proportion.
        QVERIFY(qAbs(box.iconPixmap().width() - 256) <= 1);
        QCOMPARE(box.text(), QString());
    }

    void pluginsEditorHoldsOneEmptyTree()
    {
        moxPluginsEditor editor;
        const QList<QTreeWidget *> trees = editor.findChildren<QTreeWidget *>();
        QCOMPARE(trees.size(), 1);
        QCOMPARE(trees.first()->topLevelItemCount(), 0);
        // A default QMargins is all zeros: the tree reaches the editor's edges.
        QCOMPARE(editor.layout()->contentsMargins(), QMargins());
        QCOMPARE(editor.layout()->spacing(), 0);
    }
};

QTEST_MAIN(tst_moxAbout)
#include "tst_moxAbout.moc"
