// The node library view: its entries from a factory, the note entry, tag filters, the drag data
// and a node made from it; writes shots/library.png.

#include "sceneFixtures.h"

#include <moxComposer/moxComposerFactoryView>
#include <moxGui/moxItem>
#include <moxGui/moxItemList>
#include <moxGui/moxItemView>
#include <moxGui/moxSplitter>
#include <moxGui/moxTagCloud>
#include <moxGui/moxTagController>
#include <moxGui/moxTagScope>

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QMimeData>
#include <QSplitter>
#include <QUrl>

namespace {

// Tables of the test's own: a name twice, one without description, a type with a blank.
class tstFactory : public moxComposerFactory
{
public:
    // The other three tables are hashes keyed by these names, so both Alpha rows share one
    // description, tag list and type. The repeat shows that the list keeps one row per name given,
    // not one per distinct name.
    QStringList nodes() override { return {"Alpha", "Beta", "Alpha", "Gamma"}; }
    QHash<QString, QString> descriptions() override { return {{"Alpha", "<p>a</p>"}, {"Beta", "<p>b</p>"}}; }
    QHash<QString, QStringList> tags() override
    {
        return {{"Alpha", {"number"}}, {"Beta", {"loop"}}, {"Gamma", {"string", "number"}}};
    }
    // The blank in "do while" matters once the type becomes the path of a drag URL, where it has
    // to come back decoded.
    QHash<QString, QString> types() override { return {{"Alpha", "integer"}, {"Beta", "do while"}, {"Gamma", "string"}}; }
};

// Collects the texts of the rows on show, in row order. A tag filter hides rows and leaves them in
// the list, so the list's own count() would not show its effect.
QStringList listed(moxComposerFactoryView &view)
{
    QStringList names;
    moxItemList *list = view.view()->list();
    for (int i = 0; i < list->count(); ++i) {
        if (!list->item(i)->isHidden())
            names << list->item(i)->text();
    }
    return names;
}

QStringList names(moxComposerFactory &factory)
{
    return factory.nodes();
}

// Asks the list for the data that dragging this one row would carry. Missing data, a text/plain
// format or more than one format gives an empty QUrl. The path of that empty URL is empty too, so
// a test expecting an empty path must compare the whole URL as well.
QUrl dragged(moxComposerFactoryView &view, int row)
{
    moxItemList *list = view.view()->list();
    // The caller of mimeData() owns the result, hence the scoped pointer.
    QScopedPointer<QMimeData> data(list->mimeData({list->item(row)}));
    if (!data || data->hasFormat(QStringLiteral("text/plain")) || data->formats().count() != 1)
        return QUrl();
    return data->urls().value(0);
}

} // namespace

class tst_factoryView : public QObject
{
    Q_OBJECT

private slots:
    // Checks the view before it has a factory: the list is empty, so even the Note entry only
    // appears with setFactory().
    void assembly()
    {
        moxComposerFactoryView view;
        // With no QObject parent, the controller is not covered by Qt's parent-child deletion.
        QVERIFY(!view.controller()->parent());
        QCOMPARE(view.cloud()->fontSize(), 14);
        QCOMPARE(view.cloud()->fontRange(), 10);
        QVERIFY(view.controller()->isUnion());
        auto *splitter = view.findChild<moxSplitter *>();
        QVERIFY(splitter && splitter->isSlim());
        QCOMPARE(splitter->orientation(), Qt::Vertical);
        QCOMPARE(splitter->widget(0), static_cast<QWidget *>(view.cloud()));
        QCOMPARE(splitter->widget(1), static_cast<QWidget *>(view.view()));
        // In a vertical splitter the sizes are heights, so the cloud above the list starts closed.
        QCOMPARE(splitter->sizes().first(), 0);
        QCOMPARE(view.view()->list()->count(), 0);
    }

    // Covers row order, missing descriptions and drag URLs. Rows 0 to 3 follow nodes(), and Note
    // is appended as row 4.
    void entries()
    {
        moxComposerFactoryView view;
        tstFactory factory;
        view.setFactory(&factory);
        QCOMPARE(listed(view), QStringList({"Alpha", "Beta", "Alpha", "Gamma", "Note"}));
        const QList<moxItem *> items = view.view()->list()->items();
        // Gamma has no key in descriptions(), which gives an empty text and keeps the row.
        QCOMPARE(items.at(3)->description(), QString());
        QCOMPARE(items.at(4)->description(),
                 QStringLiteral("<p>Notes help to identify and annotate some parts of a composition.</p>"));
        QCOMPARE(items.at(4)->tags(), QStringList{"note"});
        QCOMPARE(items.at(4)->kind(), QStringLiteral("note"));
        QCOMPARE(dragged(view, 4), QUrl(QStringLiteral("note:")));
        QCOMPARE(dragged(view, 4).path(), QString());
        QCOMPARE(dragged(view, 1).path(), QStringLiteral("do while"));
        // A second setFactory() adds to the list without clearing it: 5 rows and 5 more make 10.
        view.setFactory(&factory);
        QCOMPARE(listed(view).count(), 10);
    }

    // Emits the scope's signals in place of a user picking tags. As a union, "number" shows both
    // Alphas and Gamma and "note" shows Note, while Beta has only "loop" and is hidden. An
    // intersection would show nothing, as no entry carries both tags.
    void unionFilter()
    {
        moxComposerFactoryView view;
        tstFactory factory;
        view.setFactory(&factory);
        emit view.scope()->tagAdded(QStringLiteral("number"));
        emit view.scope()->tagAdded(QStringLiteral("note"));
        QCOMPARE(listed(view), QStringList({"Alpha", "Alpha", "Gamma", "Note"}));
    }

    // Rows and nodes() share their order, so one index serves both. The loop stops at
    // names.count() and so leaves out the Note row behind them.
    void everyFrameworkTypeDragsAndCreates()
    {
        moxComposerFactoryView view;
        tstScene f;
        view.setFactory(&f.factory);
        const QHash<QString, QString> types = f.factory.types();
        const QStringList names = f.factory.nodes();
        for (int row = 0; row < names.count(); ++row) {
            const QUrl url = dragged(view, row);
            QCOMPARE(url.scheme(), QStringLiteral("node"));
            QCOMPARE(url.path(), types.value(names.at(row)));
        }
        // A node made from the drag data of "do while" and of "integer".
        for (const QString &type : {QStringLiteral("do while"), QStringLiteral("integer")}) {
            // Goes back from type to name. An unknown type gives an empty name and row -1, which
            // the next check catches before the row is used.
            const int row = names.indexOf(types.key(type));
            QVERIFY(row >= 0);
            const QUrl url = dragged(view, row);
            moxComposerSceneNode *node = f.create(url.path());
            QVERIFY(node);
            QCOMPARE(node->wrapee()->type(), type);
        }
    }

    void shot()
    {
        // The scope's switch needs a GL context: the picture comes from the run on an X server.
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            QSKIP("needs an X server");
        moxComposerFactoryView view;
        moxComposerFactory factory;
        view.setFactory(&factory);
        view.resize(320, 520);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The list, the cloud opened above it, then an entry's description page.
        view.findChild<moxSplitter *>()->setSizes({160, 360});
        QTest::qWait(50);
        // Twice the view's width of 320, for two pictures side by side: the second render() is
        // placed at x 320.
        QImage image(640, 520, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        view.render(&painter, QPoint(0, 0));
        moxItemList *list = view.view()->list();
        // Emits the click signal directly, so no mouse event or window position is involved.
        emit list->QListWidget::itemClicked(list->item(names(factory).indexOf(QStringLiteral("Case"))));
        QTest::qWait(800);
        view.render(&painter, QPoint(320, 0));
        // Painting on the image has to end before it is saved.
        painter.end();
        QDir().mkpath(QStringLiteral(KELVARA_SHOTS_DIR));
        QVERIFY(image.save(QStringLiteral(KELVARA_SHOTS_DIR "/library.png")));
    }
};

QTEST_MAIN(tst_factoryView)
#include "tst_factoryView.moc"
