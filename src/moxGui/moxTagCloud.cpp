/*
 * Collects tags and turns them into one HTML block whose links are sized by count. Adding tags,
 * sorting and changing settings touch only the stored state; render() is what replaces the
 * document. A click passes through mouseReleaseEvent(), which notes the href under the mouse, into
 * the base class, which calls onLinkClicked() through anchorClicked, and that emits the tag text.
 */
#include "moxTagCloud.h"
#include "moxTagCloudHasher.h"
#include "moxTagCloud_p.h"

#include <QDebug>
#include <QMouseEvent>
#include <algorithm>

namespace {

const QString scheme = QStringLiteral("tag://");

int minCount(const QList<moxTag> &tags)
{
    // An empty list yields this start value, and so does a list whose counts are all larger.
    int min = 100000000;
    for (const moxTag &tag : tags)
        min = qMin(min, tag.count());
    return min;
}

int maxCount(const QList<moxTag> &tags)
{
    // An empty list, or one with negative counts alone, yields 0.
    int max = 0;
    for (const moxTag &tag : tags)
        max = qMax(max, tag.count());
    return max;
}

} // namespace

moxTagCloud::moxTagCloud(QWidget *parent) : QTextBrowser(parent), d(new moxTagCloudPrivate)
{
    setFrameShape(QFrame::NoFrame);
    // The tag links are not documents to open: a click leaves the cloud as it was rendered.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &moxTagCloud::onLinkClicked);
}

moxTagCloud::~moxTagCloud()
{
    delete d;
}

void moxTagCloud::addTag(const QString &text, int count)
{
    addTag(moxTag(text, count));
}

void moxTagCloud::addTag(const QString &text, int count, const QStringList &items)
{
    addTag(moxTag(text, count, items));
}

void moxTagCloud::addTag(const QString &text, int count, const QStringList &items, const QString &color)
{
    addTag(moxTag(text, count, items, color));
}

void moxTagCloud::addTag(const moxTag &tag)
{
    d->tags.append(tag);
}

QList<moxTag> moxTagCloud::tags() const
{
    return d->tags;
}

void moxTagCloud::setFontSize(int size)
{
    d->averageFontSize = qMax(0, size);
}

void moxTagCloud::setFontRange(int range)
{
    d->fontSizeRange = qMax(0, range);
}

int moxTagCloud::fontSize() const
{
    return d->averageFontSize;
}

int moxTagCloud::fontRange() const
{
    return d->fontSizeRange;
}

void moxTagCloud::setSortingType(SortingType type)
{
    d->sortingType = type;
}

void moxTagCloud::setSortingOrder(SortingOrder order)
{
    d->sortingOrder = order;
}

void moxTagCloud::sort()
{
    const bool asc = d->sortingOrder == Asc;
    // std::sort is not stable, so tags that compare equal may change places among themselves.
    if (d->sortingType == Alpha)
        std::sort(d->tags.begin(), d->tags.end(), asc ? moxTagAlphaLessThan : moxTagAlphaMoreThan);
    else
        std::sort(d->tags.begin(), d->tags.end(), asc ? moxTagNumLessThan : moxTagNumMoreThan);
}

void moxTagCloud::clear()
{
    d->tags.clear();
    render();
}

QString moxTagCloud::html(const QList<moxTag> &tags, int averageFontSize, int fontSizeRange)
{
    // With a range of 5 and counts from 1 to 9 a bucket is (10 - 1) / 5 = 1.8 wide: count 5 falls
    // into bucket 2, count 9 into bucket 4.
    const moxTagCloudHasher hasher(fontSizeRange, minCount(tags), maxCount(tags));
    // Centres the sizes on the average: average 12 and range 5 give base 10, so buckets 0 to 4
    // become 10 to 14 pixels. An even range is cut down: 12 and 4 give 10.5, stored as 10.
    const int base = int(averageFontSize + (fontSizeRange - 1) / -2.0);

    QString text = "<div align=\"justify\">\n";
    for (const moxTag &tag : tags) {
        const QString title = QString::number(tag.count()) + " item" + (tag.count() == 1 ? "" : "s");
        // Of the item names just the first goes into the link.
        const QString item = tag.items().isEmpty() ? QString("") : tag.items().first();
        const QString color =
            tag.color().isEmpty()
                ? QString("color: #6a769d;")
                : "color: " + QString(tag.color().startsWith('#') ? "" : "#") + tag.color() + ";";
        // One value after the other, so that a marker inside a tag text takes the later values too.
        text +=
            QString("<a href=\"tag://%1\" title=\"%2\" style=\"font-size: %4px; text-decoration: none; %5\" "
                    "item=\"%3\">%1</a> ")
                .arg(tag.text())
                .arg(title)
                .arg(item)
                .arg(hasher.bucket(tag) + base)
                .arg(color);
    }
    text += "</div>\n";
    return text;
}

void moxTagCloud::render()
{
    // These two checks only report; the rendering goes on with the values as they are.
    if (d->averageFontSize < 1)
        qDebug().noquote() << "AverageFontSize must be non-zero and non-negative.";
    if (d->fontSizeRange < 1)
        qDebug().noquote() << "FontSizeRange must be non-zero and non-negative.";
    if (d->tags.isEmpty())
        return;
    d->minCount = minCount(d->tags);
    d->maxCount = maxCount(d->tags);
    setHtml(html(d->tags, d->averageFontSize, d->fontSizeRange));
}

void moxTagCloud::mouseReleaseEvent(QMouseEvent *event)
{
    // The link is activated inside the base class's handling; its own href keeps the tag's case and
    // blanks, which the QUrl handed on has lost (the host is lower-cased).
    d->releasedHref = anchorAt(event->pos());
    d->releasing = true;
    // onLinkClicked() runs inside this call, so the href and flag must be set before it and reset
    // after it, or a later keyboard activation would report the last clicked tag.
    QTextBrowser::mouseReleaseEvent(event);
    d->releasing = false;
    d->releasedHref.clear();
}

void moxTagCloud::onLinkClicked(const QUrl &url)
{
    QString href = d->releasing ? d->releasedHref : QString();
    if (href.isEmpty()) {
        // Activated from the keyboard: the cursor selects the focused link.
        href = textCursor().charFormat().anchorHref();
    }
    if (href.isEmpty())
        href = url.toString();
    emit tagClicked(href.startsWith(scheme) ? href.mid(scheme.size()) : url.host());
}
