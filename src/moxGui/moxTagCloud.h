#ifndef MOXTAGCLOUD_H
#define MOXTAGCLOUD_H

// A block of justified links, one per tag, whose font size grows with the number of items that carry
// the tag; a click on a tag reports its exact text.

#include "moxTag.h"

#include <QList>
#include <QTextBrowser>

class moxTagCloudPrivate;

class moxTagCloud : public QTextBrowser
{
    Q_OBJECT

public:
    enum SortingType
    {
        Alpha = 0,
        Num = 1
    };
    enum SortingOrder
    {
        Asc = 0,
        Desc = 1
    };

    explicit moxTagCloud(QWidget *parent = nullptr);
    ~moxTagCloud() override;

    // Append one tag; nothing is rendered until render().
    void addTag(const QString &text, int count);
    void addTag(const QString &text, int count, const QStringList &items);
    void addTag(const QString &text, int count, const QStringList &items, const QString &color);
    void addTag(const moxTag &tag);
    QList<moxTag> tags() const;

    // Average font size and font size range in pixels; negative values are stored as 0.
    void setFontSize(int size);
    void setFontRange(int range);
    int fontSize() const;
    int fontRange() const;
    // Used by sort() only.
    void setSortingType(SortingType type);
    void setSortingOrder(SortingOrder order);

    // The HTML that render() shows for these tags and settings. A tag text holding a quotation mark,
    // "<", ">" or "&" is written as it stands and is outside what the cloud carries.
    static QString html(const QList<moxTag> &tags, int averageFontSize, int fontSizeRange);

public slots:
    void sort();
    // Empties the tag list and renders: the last document stays until a render with tags.
    void clear();
    void render();

signals:
    void tagClicked(const QString &tag);
    // Declared for listeners; the cloud does not emit it.
    void tagClicked(const QString &tag, const QStringList &items);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private slots:
    void onLinkClicked(const QUrl &url);

private:
    Q_DISABLE_COPY(moxTagCloud)
    moxTagCloudPrivate *d;
};

#endif
