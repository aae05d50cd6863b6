/*
 * Checks the item list, the two card delegates and the view that slides between a list page and a
 * description page. The helpers at the top paint one card into an image, probe its pixels, fetch
 * the slide animation in progress and click on a row. The tests go from the item's fields through
 * drag data and HTML stripping to painted colours and animated page changes. Several tests come in
 * pairs, where a function ending in _data fills a table and its partner runs once for each row.
 * The slide tests need the event loop, because an animation only moves on and finishes while
 * events are being processed.
 */
#include <moxGui/moxItem>
#include <moxGui/moxItemDarkDelegate>
#include <moxGui/moxItemDesc>
#include <moxGui/moxItemList>
#include <moxGui/moxItemListDelegate>
#include <moxGui/moxItemView>

#include <QMimeData>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>

namespace {

// The card of the list's first item, painted by the list's current delegate into a 200 x 80 image.
QImage card(moxItemList &list)
{
    // The magenta fill marks what the delegate leaves unpainted, which is how
    // foreignItemPaintsNothing tells an empty card from a painted one. The list needs at least one
    // row, since index (0, 0) is what gets painted.
    QImage image(200, 80, QImage::Format_ARGB32);
    image.fill(QColor(255, 0, 255));
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 200, 80);
    option.font = list.font();
    painter.setFont(list.font());
    list.itemDelegate()->paint(&painter, option, list.model()->index(0, 0));
    return image;
}

// Compares channel by channel with a tolerance of 1, because a gradient is rounded to whole colour
// values. A pixel of 221, 220, 219 is near 220, 220, 220, while 222 in one channel is not. Alpha
// is not compared.
bool near(QRgb pixel, const QColor &color)
{
    return qAbs(qRed(pixel) - color.red()) <= 1 && qAbs(qGreen(pixel) - color.green()) <= 1 &&
           qAbs(qBlue(pixel) - color.blue()) <= 1;
}

// True when some pixel of the rectangle has exactly this colour.
bool holds(const QImage &image, const QRect &rect, const QColor &color)
{
    // QRect's bottom() and right() are the last row and column inside the rectangle, so the loops
    // must include them. A rectangle at y 5 with height 20 covers the rows 5 to 24.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixel(x, y) == color.rgb())
                return true;
    return false;
}

// True when at least one pixel is further from the background than near() allows. Rounding
// differences of 1 therefore do not count as something painted.
bool differs(const QImage &image, const QRect &rect, const QColor &background)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (!near(image.pixel(x, y), background))
                return true;
    return false;
}

// Finds the group through the view's child objects, so it depends on the view being an ancestor of
// the group. It gives null when there is no group, which the click test uses to check that a
// finished slide leaves none behind.
QParallelAnimationGroup *runningSlide(moxItemView &view)
{
    return view.findChild<QParallelAnimationGroup *>();
}

// visualItemRect() answers in viewport coordinates, so the click has to go to the viewport and not
// to the list widget. For the same reason it still hits the row while the list is moving during a
// slide.
void clickItem(moxItemList *list, int row)
{
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

} // namespace

// Each private slot is a test that QTest calls by itself. The tests build their own lists and
// views, so none depends on what another one left behind.
class tst_moxItemView : public QObject
{
    Q_OBJECT

private slots:
    void itemKeepsItsFields()
    {
        const moxItem item("Add", "<p>Adds</p>", {"math", "number"}, "node", "moxComposerNodeAdd");
        const moxItem copy(item);
        QCOMPARE(copy.name(), QString("Add"));
        QCOMPARE(copy.text(), QString("Add"));
        QCOMPARE(copy.description(), QString("<p>Adds</p>"));
        QCOMPARE(copy.tags(), (QStringList{"math", "number"}));
        QCOMPARE(copy.kind(), QString("node"));
        QCOMPARE(copy.type(), QString("moxComposerNodeAdd"));
        // moxItem's type() gives a string and hides the integer type() of QListWidgetItem. The
        // cast reaches the base function, which must still report 0, the standard item type,
        // whatever the string says.
        QCOMPARE(static_cast<const QListWidgetItem &>(copy).type(), 0);
        const moxItem bare("Note");
        QVERIFY(bare.description().isEmpty() && bare.tags().isEmpty() && bare.kind().isEmpty());
    }

    // Adds one item with each number of arguments and one as a ready moxItem. Both count() and
    // items() must agree after the additions and again after clear(), so the list's two ways of
    // reporting its contents cannot drift apart.
    void listAddsAndClears()
    {
        moxItemList list;
        list.addItem("a");
        list.addItem("b", "d");
        list.addItem("c", "d", {"t"});
        list.addItem("e", "d", {"t"}, "node", "T");
        list.addItem(moxItem("f", "g", {}, "note", ""));
        QCOMPARE(list.count(), 5);
        QCOMPARE(list.items().size(), 5);
        QCOMPARE(list.items().at(4)->kind(), QString("note"));
        QCOMPARE(list.item(3)->text(), QString("e"));
        QCOMPARE(list.frameShape(), QFrame::NoFrame);
        QVERIFY(list.dragEnabled());
        QCOMPARE(list.verticalScrollMode(), QAbstractItemView::ScrollPerPixel);
        list.clear();
        QCOMPARE(list.count(), 0);
        QVERIFY(list.items().isEmpty());
    }

    // The url column is the kind, a colon and the type. The second row has an empty type, which
    // must still give a valid URL with a scheme and an empty path, "note:".
    void itemDragsAsOneUrl_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QString>("path");
        QTest::newRow("node") << "node"
                              << "moxComposerNodeAdd"
                              << "node:moxComposerNodeAdd"
                              << "node"
                              << "moxComposerNodeAdd";
        QTest::newRow("note") << "note" << QString() << "note:"
                              << "note" << QString();
    }

    void itemDragsAsOneUrl()
    {
        QFETCH(QString, kind);
        QFETCH(QString, type);
        QFETCH(QString, url);
        QFETCH(QString, scheme);
        QFETCH(QString, path);
        moxItemList list;
        list.addItem("x", "", {}, kind, type);
        // A second item goes into the same drag to show that only the first one becomes a URL. For
        // the first table row the result is node:moxComposerNodeAdd, with no trace of node:Other.
        list.addItem("y", "", {}, "node", "Other");
        QCOMPARE(list.mimeTypes(), QStringList{"text/uri-list"});
        // The caller owns the returned object, so the scoped pointer deletes it even when a check
        // below ends the test early.
        QScopedPointer<QMimeData> data(list.mimeData({list.item(0), list.item(1)}));
        QVERIFY(data);
        QCOMPARE(data->formats(), QStringList{"text/uri-list"});
        QCOMPARE(data->urls().size(), 1);
        const QUrl dragged = data->urls().first();
        QCOMPARE(dragged.toString(), url);
        QCOMPARE(dragged.scheme(), scheme);
        QCOMPARE(dragged.path(), path);
        // In the text/uri-list format each line ends with a carriage return and a line feed, so
        // the raw bytes are the URL plus those two characters.
        QCOMPARE(data->data("text/uri-list"), (url + "\r\n").toUtf8());
    }

    void foreignItemsGiveNoDragData()
    {
        moxItemList list;
        auto *foreign = new QListWidgetItem("plain");
        // The qualified call reaches the base class function, which takes an item pointer and puts
        // a plain QListWidgetItem into the list. The list owns the item from here on.
        list.QListWidget::addItem(foreign);
        list.addItem("mine", "", {}, "node", "T");
        // The first item decides: with a foreign item in front there is no drag data, although a
        // proper moxItem follows. An empty selection gives null as well.
        QVERIFY(!list.mimeData({foreign, list.item(1)}));
        QVERIFY(!list.mimeData({}));

        QSignalSpy clicked(&list, qOverload<const QString &>(&moxItemList::itemClicked));
        // Emitting the base signal by hand stands in for a click on the row. The list must pass it
        // on as its own string signal for a moxItem and stay silent for the foreign item.
        emit list.QListWidget::itemClicked(foreign);
        QCOMPARE(clicked.count(), 0);
        emit list.QListWidget::itemClicked(list.item(1));
        QCOMPARE(clicked.count(), 1);
    }

    // The expected texts are those of a strict XML reader that joins the character data and stops
    // at the first error, keeping what it has read so far. In "<p>abc<b>def</p>ghi" the tag </p>
    // does not match the open <b>, so "abcdef" remains and "ghi" is lost. Tags add no space, which
    // is why "Sum" and "of" run together.
    void unhtmlize_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        QTest::newRow("well-formed") << "<p>Adds <b>two</b> numbers.</p>"
                                     << "Adds two numbers.";
        QTest::newRow("document") << "<html><body><h1>Sum</h1><p>of a &amp; b</p></body></html>"
                                  << "Sumof a & b";
        QTest::newRow("cut at a wrong end tag") << "<p>abc<b>def</p>ghi"
                                                << "abcdef";
        // XML predefines only amp, lt, gt, quot and apos. An undeclared nbsp is therefore an
        // error, and the text ends before it.
        QTest::newRow("cut at an HTML entity") << "<p>a&nbsp;b</p>"
                                               << "a";
        QTest::newRow("cut at a second root") << "<p>a</p><p>b</p>"
                                              << "a";
        QTest::newRow("cut at an open tag") << "<p>a<br>b</p>"
                                            << "ab";
        // Text outside a root element is not well-formed XML, so the reader fails before it has
        // collected anything and the result is empty.
        QTest::newRow("plain text") << "just text"
                                    << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("CDATA") << "<p><![CDATA[<x>]]></p>"
                               << "<x>";
        // Each entity repeats the one before it ten times: b has 10 characters, c 100, d 1000, e
        // 10000 and f 100000. The row expects an empty text instead of the full expansion.
        QTest::newRow("entity bomb stops")
            << "<!DOCTYPE a [<!ENTITY b \"bbbbbbbbbb\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
               "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">"
               "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">]><a>&f;</a>"
            << "";
    }

    void unhtmlize()
    {
        QFETCH(QString, html);
        QFETCH(QString, text);
        QCOMPARE(moxItemListDelegateUnhtmlize(html), text);
    }

    // gradient0, gradient03 and gradient1 are the background colours at 0, 0.3 and 1 of the card's
    // height. The tag text has no column because its colour is the same for both delegates.
    void cardsShowTheTableColours_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("gradient0");
        QTest::addColumn<QColor>("gradient03");
        QTest::addColumn<QColor>("gradient1");
        QTest::addColumn<QColor>("topLine");
        QTest::addColumn<QColor>("name");
        QTest::addColumn<QColor>("description");
        QTest::addColumn<QColor>("bottomLine");
        QTest::newRow("light") << false << QColor(247, 247, 247) << QColor(240, 240, 240)
                               << QColor(220, 220, 220) << QColor(255, 255, 255) << QColor(0, 0, 0)
                               << QColor(160, 160, 164) << QColor(128, 128, 128);
        QTest::newRow("dark") << true << QColor(39, 39, 39) << QColor(32, 32, 32) << QColor(16, 16, 16)
                              << QColor(45, 45, 45) << QColor(192, 192, 192) << QColor(128, 128, 128)
                              << QColor(0, 0, 0);
    }

    void cardsShowTheTableColours()
    {
        QFETCH(bool, dark);
        QFETCH(QColor, gradient0);
        QFETCH(QColor, gradient03);
        QFETCH(QColor, gradient1);
        QFETCH(QColor, topLine);
        QFETCH(QColor, name);
        QFETCH(QColor, description);
        QFETCH(QColor, bottomLine);
        moxItemList list;
        QFont font = list.font();
        // A fixed pixel size keeps the text at the same height whatever the default font of the
        // machine is, so that it falls into the rectangles probed below.
        font.setPixelSize(14);
        list.setFont(font);
        // Letters made of straight strokes can fill whole pixels, which gives holds() a pixel in
        // the exact pen colour. Thin curves might leave only blended edge pixels.
        list.addItem("HIIH", "<p>HIIH HIIH</p>", {"HIIH"}, "node", "T");
        if (dark) {
            list.setDark();
            QVERIFY(qobject_cast<moxItemDarkDelegate *>(list.itemDelegate()));
        } else {
            QVERIFY(qobject_cast<moxItemListDelegate *>(list.itemDelegate()));
        }
        const QImage image = card(list);
        // Column 150 lies to the right of the short texts and to the left of the arrow, so it
        // shows the bare background. Row 24 is 0.3 of the height of 80, and row 78 is the last one
        // above the bottom line. There the light gradient has come down from 240 to a little over
        // 220, within near()'s tolerance.
        QVERIFY(near(image.pixel(150, 0), gradient0));
        // The two lines are drawn in one solid colour, so they are compared exactly and not with
        // near().
        QCOMPARE(image.pixel(150, 1), topLine.rgb());
        QVERIFY(near(image.pixel(150, 24), gradient03));
        QVERIFY(near(image.pixel(150, 78), gradient1));
        QCOMPARE(image.pixel(150, 79), bottomLine.rgb());
        QVERIFY(holds(image, QRect(5, 5, 190, 20), name));
        QVERIFY(holds(image, QRect(5, 30, 170, 20), description));
        QVERIFY(holds(image, QRect(25, 55, 160, 20), QColor("#6a769d")));
        // The arrow at the right, the tags symbol at the start of the tags row.
        QVERIFY(differs(image, QRect(186, 33, 9, 14), image.pixel(150, 40)));
        QVERIFY(differs(image, QRect(5, 55, 15, 16), image.pixel(150, 62)));
        QCOMPARE(list.itemDelegate()->sizeHint(QStyleOptionViewItem(), list.model()->index(0, 0)),
                 QSize(100, 80));
    }

    // A plain QListWidgetItem lacks the fields of a moxItem, so the delegate must leave the whole
    // card in the magenta that card() filled in.
    void foreignItemPaintsNothing()
    {
        moxItemList list;
        list.QListWidget::addItem(new QListWidgetItem("plain"));
        const QImage image = card(list);
        QVERIFY(!differs(image, image.rect(), QColor(255, 0, 255)));
    }

    void clickSlidesTheDescriptionInAndBackSlidesTheListBack()
    {
        moxItemView view;
        view.list()->addItem("one", "<p>first</p>");
        view.list()->addItem("two", "<p>second</p>");
        view.resize(300, 400);
        view.show();
        // Clicks and page positions need a window that is on screen with its final size. The
        // expected offsets of 300 below are the width set here.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy finished(&view, &moxItemView::animationFinished);
        QCOMPARE(view.currentIndex(), 0);

        clickItem(view.list(), 0);
        // The slide starts inside the click itself, so it can be checked before the event loop
        // runs again. The same holds for the group and its start values.
        QVERIFY(view.isSliding());
        QParallelAnimationGroup *group = runningSlide(view);
        QVERIFY(group);
        QCOMPARE(group->animationCount(), 2);
        for (int i = 0; i < 2; ++i) {
            auto *animation = qobject_cast<QPropertyAnimation *>(group->animationAt(i));
            QCOMPARE(animation->duration(), 500);
            QCOMPARE(animation->easingCurve().type(), QEasingCurve::OutBack);
        }
        // The list leaves to the left while the page comes in from the right.
        auto *incoming = qobject_cast<QPropertyAnimation *>(group->animationAt(1));
        QCOMPARE(incoming->targetObject(), view.desc());
        QCOMPARE(incoming->startValue().toPoint(), QPoint(300, 0));
        QCOMPARE(incoming->endValue().toPoint(), QPoint(0, 0));

        // During the slide: a slide request is ignored, a click still replaces the text.
        QMetaObject::invokeMethod(&view, "slideInPrev");
        clickItem(view.list(), 1);
        // The slide takes 500 milliseconds, so 3000 leaves room for a slow machine. wait() reports
        // a signal that arrives from now on, which is why it also works for the way back, when the
        // spy already holds one.
        QVERIFY(finished.wait(3000));
        // A little more event processing gives a second animationFinished or a pending deletion of
        // the group the chance to show up before the checks below.
        QTest::qWait(50);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(view.currentIndex(), 1);
        QVERIFY(!view.isSliding());
        QVERIFY(view.desc()->browser()->toPlainText().contains("second"));
        QVERIFY(!view.list()->isVisible());
        // The page that slid out must be hidden and back at the origin, not left at its end
        // position outside the view.
        QCOMPARE(view.list()->pos(), QPoint(0, 0));
        QVERIFY(!runningSlide(view));

        view.desc()->backButton()->click();
        QVERIFY(view.isSliding());
        auto *back = qobject_cast<QPropertyAnimation *>(runningSlide(view)->animationAt(1));
        QCOMPARE(back->startValue().toPoint(), QPoint(-300, 0));
        QVERIFY(finished.wait(3000));
        QCOMPARE(view.currentIndex(), 0);
        QCOMPARE(view.desc()->pos(), QPoint(0, 0));
    }

    // The view has two pages, 0 and 1. The direction follows the slot and not the page numbers:
    // when next wraps from page 1 to page 0, the page still comes in from the right at (300, 0).
    // Prev mirrors next, from the left or, in vertical mode, from below.
    void slideDirections_data()
    {
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QPoint>("incomingStart");
        // The incoming page starts one page away: right of the view for next, above it for next vertical.
        QTest::newRow("next") << false << false << 0 << "slideInNext" << QPoint(300, 0);
        QTest::newRow("next vertical") << true << false << 0 << "slideInNext" << QPoint(0, -400);
        QTest::newRow("prev vertical") << true << false << 1 << "slideInPrev" << QPoint(0, 400);
        QTest::newRow("next wraps") << false << true << 1 << "slideInNext" << QPoint(300, 0);
        QTest::newRow("prev wraps") << false << true << 0 << "slideInPrev" << QPoint(-300, 0);
    }

    void slideDirections()
    {
        QFETCH(bool, vertical);
        QFETCH(bool, wrap);
        QFETCH(int, from);
        QFETCH(QString, slot);
        QFETCH(QPoint, incomingStart);
        moxItemView view;
        view.resize(300, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.setCurrentIndex(from);
        // The slots are called by name, as the table supplies the slide slot as a string. Mode and
        // wrap must be set before the slide, because the start position and the target page depend
        // on them.
        QMetaObject::invokeMethod(&view, "setVerticalMode", Q_ARG(bool, vertical));
        QMetaObject::invokeMethod(&view, "setWrap", Q_ARG(bool, wrap));
        QMetaObject::invokeMethod(&view, qPrintable(slot));
        QParallelAnimationGroup *group = runningSlide(view);
        QVERIFY(group);
        QCOMPARE(qobject_cast<QPropertyAnimation *>(group->animationAt(1))->startValue().toPoint(),
                 incomingStart);
        // Creating the spy after the slide has begun loses nothing, since the animation cannot
        // finish until wait() runs the event loop.
        QSignalSpy finished(&view, &moxItemView::animationFinished);
        QVERIFY(finished.wait(3000));
        // With two pages the other one is 1 - from, whichever direction was taken.
        QCOMPARE(view.currentIndex(), 1 - from);
    }

    // Wrap is left at its default here. Prev on page 0 and next on page 1 must start no animation
    // and keep the current page.
    void withoutWrapTheEndsDoNothing()
    {
        moxItemView view;
        QMetaObject::invokeMethod(&view, "slideInPrev");
        QVERIFY(!view.isSliding());
        view.setCurrentIndex(1);
        QMetaObject::invokeMethod(&view, "slideInNext");
        QVERIFY(!view.isSliding());
        QCOMPARE(view.currentIndex(), 1);
    }

    void setDarkChangesOnlyTheList()
    {
        moxItemView view;
        // Sheet and palette are read before the switch, so the comparison does not depend on what
        // their values are.
        const QString sheet = view.desc()->styleSheet();
        const QPalette palette = view.desc()->palette();
        view.setDark();
        QVERIFY(qobject_cast<moxItemDarkDelegate *>(view.list()->itemDelegate()));
        QCOMPARE(view.desc()->styleSheet(), sheet);
        QCOMPARE(view.desc()->palette(), palette);
    }
};

// The macro supplies main() with the application object that widgets need. The class with Q_OBJECT
// is defined in a source file, so its moc code has to be included after it.
QTEST_MAIN(tst_moxItemView)
#include "tst_moxItemView.moc"
