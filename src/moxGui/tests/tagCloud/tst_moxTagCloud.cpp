/*
 * Checks a tag cloud at three levels: the moxTag values, the hasher that sorts counts into
 * buckets, and the widget that turns tags into HTML links of different font sizes. The tag list
 * and the displayed document are separate state: adding, sorting and clearing change the list, and
 * render brings the document up to date. Expected HTML is built by small helpers and compared as
 * exact text, so spacing and attribute order matter. The last tests activate links by mouse and
 * keyboard and expect the tag's text back unchanged.
 */
#include <moxGui/moxTag>
#include <moxGui/moxTagCloud>
#include <moxGui/moxTagCloudHasher>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

// Lets data rows hold a list of tags, since QTest stores column values as QVariant. The macro has
// to stand outside any namespace.
Q_DECLARE_METATYPE(QList<moxTag>)

namespace {

// Builds one expected link; the text serves both as the href and as the visible words.
QString link(const QString &text, const QString &title, int size, const QString &color, const QString &item)
{
    // The five arguments are filled in by one call and thus in one pass, so a marker inside the
    // text stays as it is. The row whose text is %2 therefore spells out its HTML. The closing
    // space separates neighbouring links.
    return QString("<a href=\"tag://%1\" title=\"%2\" style=\"font-size: %3px; text-decoration: none; %4\" "
                   "item=\"%5\">%1</a> ")
        .arg(text, title, QString::number(size), color, item);
}

QString cloudHtml(const QStringList &links)
{
    // Joined with nothing between, because link already ends in a space.
    return "<div align=\"justify\">\n" + links.join("") + "</div>\n";
}

const QString defaultColor = "color: #6a769d;";

// The hrefs of the document's links, in document order.
QStringList hrefs(const QTextDocument *document)
{
    QStringList list;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString href = it.fragment().charFormat().anchorHref();
            // One link can be split into several fragments with the same href, so repeats in a row
            // count once. Two neighbouring tags with equal text would also come out as one entry.
            if (!href.isEmpty() && (list.isEmpty() || list.last() != href))
                list << href;
        }
    return list;
}

QStringList texts(const QList<moxTag> &tags)
{
    QStringList list;
    for (const moxTag &tag : tags)
        list << tag.text();
    return list;
}

// A point of the viewport over the link with this href.
QPoint linkPoint(moxTagCloud &cloud, const QString &href)
{
    // Tries every second pixel, row by row, in viewport coordinates as anchorAt expects. It finds
    // a link only where the laid-out text is visible in the viewport, and (-1, -1) means there was
    // no hit.
    for (int y = 1; y < cloud.viewport()->height(); y += 2)
        for (int x = 1; x < cloud.viewport()->width(); x += 2)
            if (cloud.anchorAt(QPoint(x, y)) == href)
                return QPoint(x, y);
    return QPoint(-1, -1);
}

} // namespace

class tst_moxTagCloud : public QObject
{
    Q_OBJECT

private slots:
    void tagStoresNullTextsAsEmpty()
    {
        moxTag tag(QString(), 3, {"a"}, QString());
        QVERIFY(!tag.text().isNull());
        QVERIFY(!tag.color().isNull());
        tag.setText("x");
        tag.setColor("red");
        const moxTag copy(tag);
        // Changing the source after the copy shows that the copy holds its own text; setting a
        // null text must again leave an empty one.
        tag.setText(QString());
        QCOMPARE(copy.text(), QString("x"));
        QCOMPARE(copy.color(), QString("red"));
        QCOMPARE(copy.items(), QStringList{"a"});
        QCOMPARE(copy.count(), 3);
        QVERIFY(!tag.text().isNull());
        QVERIFY(tag.text().isEmpty());
    }

    // The rows are rendered with average size 14 and range 10, which gives sizes from 9 in bucket
    // 0 to 18 in bucket 9.
    void html_data()
    {
        QTest::addColumn<QList<moxTag>>("tags");
        QTest::addColumn<QString>("expected");

        // Only the first item of a tag reaches the item attribute, so {"B", "C"} yields "B". The
        // title is singular for a count of 1.
        QTest::newRow("counts 1 and 20 at 9 and 18 px")
            << QList<moxTag>{moxTag("alpha", 1, {"A"}), moxTag("beta", 20, {"B", "C"})}
            << cloudHtml({link("alpha", "1 item", 9, defaultColor, "A"),
                          link("beta", "20 items", 18, defaultColor, "B")});
        // Counts 1 to 20 over 10 buckets give a width of 2, so 1 and 2 share bucket 0, and 19 and
        // 20 share bucket 9.
        QTest::newRow("counts 2 and 19 share the end buckets")
            << QList<moxTag>{moxTag("a", 1), moxTag("b", 2), moxTag("c", 19), moxTag("d", 20)}
            << cloudHtml({link("a", "1 item", 9, defaultColor, ""), link("b", "2 items", 9, defaultColor, ""),
                          link("c", "19 items", 18, defaultColor, ""),
                          link("d", "20 items", 18, defaultColor, "")});
        // Counts 0 to 7 over 10 buckets give a width of 0.8. Count 7 lands at 7 / 0.8 = 8.75,
        // which is bucket 8, hence 9 + 8 = 17 px.
        QTest::newRow("0 and 7 items, colours with and without #")
            << QList<moxTag>{moxTag("zero", 0, {}, "red"), moxTag("seven", 7, {"S"}, "#00ff00")}
            << cloudHtml({link("zero", "0 items", 9, "color: #red;", ""),
                          link("seven", "7 items", 17, "color: #00ff00;", "S")});
        QTest::newRow("empty item attribute") << QList<moxTag>{moxTag("lonely", 4)}
                                              << cloudHtml({link("lonely", "4 items", 9, defaultColor, "")});
        // The marker in the text takes the title, which comes next.
        QTest::newRow("text holding %2") << QList<moxTag>{moxTag("%2", 1, {"x"})}
                                         << cloudHtml({"<a href=\"tag://1 item\" title=\"1 item\" "
                                                       "style=\"font-size: 9px; text-decoration: none; "
                                                       "color: #6a769d;\" item=\"x\">1 item</a> "});
        // When the smallest and largest count are equal, both tags lie at offset 0 and so in
        // bucket 0, at 9 px.
        QTest::newRow("same counts: base size") << QList<moxTag>{moxTag("a", 5), moxTag("b", 5)}
                                                << cloudHtml({link("a", "5 items", 9, defaultColor, ""),
                                                              link("b", "5 items", 9, defaultColor, "")});
    }

    void html()
    {
        QFETCH(QList<moxTag>, tags);
        QFETCH(QString, expected);
        // html is static and takes the sizes as arguments, so no widget is involved here.
        QCOMPARE(moxTagCloud::html(tags, 14, 10), expected);
    }

    void renderShowsTheHtmlInListOrder()
    {
        moxTagCloud cloud;
        cloud.setFontSize(14);
        cloud.setFontRange(10);
        cloud.addTag("b", 2);
        cloud.addTag("a", 1, {"x"});
        cloud.addTag("C", 3, {}, "red");
        cloud.render();
        // Neither name nor count decides the order, only the order of the addTag calls. The plain
        // text below keeps the space that follows each link, the last one included.
        QCOMPARE(hrefs(cloud.document()), (QStringList{"tag://b", "tag://a", "tag://C"}));
        QCOMPARE(cloud.toPlainText(), QString("b a C "));
    }

    void badSettingsWriteMessages_data()
    {
        QTest::addColumn<int>("average");
        QTest::addColumn<int>("range");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("small");
        QTest::addColumn<int>("large");
        QTest::newRow("range 0") << 14 << 0
                                 << QStringList{"FontSizeRange must be non-zero and non-negative.",
                                                "moxTagCloudHasher: Must have at least one bucket."}
                                 << 14 << 14;
        QTest::newRow("average 0") << 0 << 10
                                   << QStringList{"AverageFontSize must be non-zero and non-negative."} << -4
                                   << 5;
        // Negative settings read back as 0, so the second html call in the test works with 0 and 0
        // and gives both tags size 0.
        QTest::newRow("negative settings stored as 0")
            << -3 << -5
            << QStringList{"AverageFontSize must be non-zero and non-negative.",
                           "FontSizeRange must be non-zero and non-negative.",
                           "moxTagCloudHasher: Must have at least one bucket."}
            << 0 << 0;
    }

    void badSettingsWriteMessages()
    {
        QFETCH(int, average);
        QFETCH(int, range);
        QFETCH(QStringList, messages);
        QFETCH(int, small);
        QFETCH(int, large);
        moxTagCloud cloud;
        cloud.setFontSize(average);
        cloud.setFontRange(range);
        cloud.addTag("s", 1);
        cloud.addTag("l", 20);
        // Registered after the setters have run, so the messages have to come from render. A
        // message that is registered but never written fails the test.
        for (const QString &message : messages)
            QTest::ignoreMessage(QtDebugMsg, qPrintable(message));
        cloud.render();
        // Bad settings are reported, yet the links are still produced.
        QCOMPARE(hrefs(cloud.document()), (QStringList{"tag://s", "tag://l"}));
        const QList<moxTag> tags = cloud.tags();
        // The html call below builds its own hasher, which reports the missing buckets a second
        // time. The earlier registration was used up by render, so the message is announced again.
        if (range == 0 || range < 0)
            QTest::ignoreMessage(QtDebugMsg, "moxTagCloudHasher: Must have at least one bucket.");
        QCOMPARE(moxTagCloud::html(tags, cloud.fontSize(), cloud.fontRange()),
                 cloudHtml({link("s", "1 item", small, defaultColor, ""),
                            link("l", "20 items", large, defaultColor, "")}));
    }

    void hasherBuckets_data()
    {
        QTest::addColumn<int>("buckets");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<QList<int>>("expected");
        // The width is (20 - 1 + 1) / 10 = 2. Count 3 gives (3 - 1) / 2 = 1, and count 20 gives 19
        // / 2 = 9.5, cut to 9, so the largest count stays inside the last bucket.
        QTest::newRow("width 2") << 10 << 1 << 20 << QList<int>{1, 2, 3, 19, 20} << QList<int>{0, 0, 1, 9, 9};
        // Equal bounds still leave a width of (5 - 5 + 1) / 10 = 0.1, so nothing is divided by
        // zero.
        QTest::newRow("one count") << 10 << 5 << 5 << QList<int>{5} << QList<int>{0};
        // Three counts over ten buckets give a width of 0.3, so the results skip buckets: 1 / 0.3
        // is cut to 3 and 2 / 0.3 to 6.
        QTest::newRow("fewer counts than buckets")
            << 10 << 0 << 2 << QList<int>{0, 1, 2} << QList<int>{0, 3, 6};
    }

    void hasherBuckets()
    {
        QFETCH(int, buckets);
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(QList<int>, counts);
        QFETCH(QList<int>, expected);
        const moxTagCloudHasher hasher(buckets, min, max);
        for (int i = 0; i < counts.size(); ++i)
            QCOMPARE(hasher.bucket(moxTag("t", counts.at(i))), expected.at(i));
    }

    void hasherWithoutBucketsPutsAllIntoBucketZero()
    {
        QTest::ignoreMessage(QtDebugMsg, "moxTagCloudHasher: Must have at least one bucket.");
        const moxTagCloudHasher hasher(0, 1, 20);
        // An infinite width turns any finite offset into 0 on division, which is why both counts
        // land in bucket 0.
        QVERIFY(qIsInf(hasher.width()));
        QCOMPARE(hasher.bucket(moxTag("t", 20)), 0);
        QCOMPARE(hasher.bucket(moxTag("t", 1)), 0);
    }

    void sortOnlyOnSort_data()
    {
        // The enum values travel as int, which needs no metatype declaration, and are cast back in
        // the test.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("expected");
        // Names compare by character code, so capital "B" comes before "a". The num rows follow
        // the counts c 1, B 5 and a 9.
        QTest::newRow("alpha asc") << int(moxTagCloud::Alpha) << int(moxTagCloud::Asc)
                                   << QStringList{"B", "a", "c"};
        QTest::newRow("alpha desc") << int(moxTagCloud::Alpha) << int(moxTagCloud::Desc)
                                    << QStringList{"c", "a", "B"};
        QTest::newRow("num asc") << int(moxTagCloud::Num) << int(moxTagCloud::Asc)
                                 << QStringList{"c", "B", "a"};
        QTest::newRow("num desc") << int(moxTagCloud::Num) << int(moxTagCloud::Desc)
                                  << QStringList{"a", "B", "c"};
    }

    void sortOnlyOnSort()
    {
        QFETCH(int, type);
        QFETCH(int, order);
        QFETCH(QStringList, expected);
        moxTagCloud cloud;
        cloud.setFontSize(14);
        cloud.setFontRange(10);
        cloud.addTag("a", 9);
        cloud.addTag("c", 1);
        cloud.addTag("B", 5);
        cloud.setSortingType(moxTagCloud::SortingType(type));
        cloud.setSortingOrder(moxTagCloud::SortingOrder(order));
        cloud.render();
        // Setting type and order, and even rendering, leaves the list as it was added.
        QCOMPARE(texts(cloud.tags()), (QStringList{"a", "c", "B"}));
        cloud.sort();
        QCOMPARE(texts(cloud.tags()), expected);
        // Sorting does not render.
        QCOMPARE(hrefs(cloud.document()), (QStringList{"tag://a", "tag://c", "tag://B"}));
    }

    void clearKeepsTheLastDocument()
    {
        moxTagCloud cloud;
        cloud.setFontSize(14);
        cloud.setFontRange(10);
        cloud.addTag("a", 1);
        cloud.render();
        cloud.clear();
        QVERIFY(cloud.tags().isEmpty());
        // The list is empty now, but the old link stays visible until the next render.
        QCOMPARE(hrefs(cloud.document()), QStringList{"tag://a"});
    }

    void clickReportsTheExactText()
    {
        moxTagCloud cloud;
        cloud.setFontSize(14);
        cloud.setFontRange(10);
        // The three texts would be confused or altered by an href that folds case or escapes the
        // space.
        cloud.addTag("Foo", 1);
        cloud.addTag("foo", 2);
        cloud.addTag("a b", 3);
        cloud.render();
        // Links can be found by point only once the text is laid out in a viewport large enough to
        // hold them.
        cloud.resize(300, 120);
        cloud.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cloud));
        // The signal has two overloads, so each spy must name the one it watches. A click is
        // expected to send only the one that carries the text alone.
        QSignalSpy spy(&cloud, qOverload<const QString &>(&moxTagCloud::tagClicked));
        QSignalSpy itemsSpy(&cloud,
                            qOverload<const QString &, const QStringList &>(&moxTagCloud::tagClicked));
        const QString document = cloud.toHtml();
        const QStringList clicked{"Foo", "foo", "a b"};
        for (const QString &text : clicked) {
            const QPoint at = linkPoint(cloud, "tag://" + text);
            QVERIFY2(at.x() >= 0, qPrintable(text));
            QTest::mouseClick(cloud.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        }
        QCOMPARE(spy.count(), 3);
        for (int i = 0; i < clicked.size(); ++i)
            QCOMPARE(spy.at(i).at(0).toString(), clicked.at(i));
        QCOMPARE(itemsSpy.count(), 0);
        // Nothing re-renders here: the cloud keeps its document.
        QCOMPARE(cloud.toHtml(), document);
    }

    void keyboardActivationReportsTheExactText()
    {
        moxTagCloud cloud;
        cloud.setFontSize(14);
        cloud.setFontRange(10);
        cloud.addTag("Foo", 1);
        cloud.addTag("a b", 3);
        cloud.render();
        cloud.show();
        // Key events need the focus, and a widget gets that only in an active window, so
        // activation is awaited before setFocus.
        QApplication::setActiveWindow(&cloud);
        QVERIFY(QTest::qWaitForWindowActive(&cloud));
        cloud.setFocus();
        QSignalSpy spy(&cloud, qOverload<const QString &>(&moxTagCloud::tagClicked));
        // Tab moves to the next link in document order and Return activates it, so the second pair
        // of keys reaches "a b".
        QTest::keyClick(&cloud, Qt::Key_Tab);
        QTest::keyClick(&cloud, Qt::Key_Return);
        QTest::keyClick(&cloud, Qt::Key_Tab);
        QTest::keyClick(&cloud, Qt::Key_Return);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toString(), QString("Foo"));
        QCOMPARE(spy.at(1).at(0).toString(), QString("a b"));
    }
};

QTEST_MAIN(tst_moxTagCloud)
#include "tst_moxTagCloud.moc"
