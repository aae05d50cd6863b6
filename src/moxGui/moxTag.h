#ifndef MOXTAG_H
#define MOXTAG_H

// One tag of the tag-filtered item browser: its text, the number and the names of the items that carry
// it, and an optional CSS colour.

#include <QStringList>

class moxTagPrivate;

class moxTag
{
public:
    moxTag();
    moxTag(const QString &text, int count);
    moxTag(const QString &text, int count, const QStringList &items);
    moxTag(const QString &text, int count, const QStringList &items, const QString &color);
    moxTag(const moxTag &other);
    moxTag &operator=(const moxTag &other);
    ~moxTag();

    QString text() const;
    int count() const;
    QStringList items() const;
    // With or without a leading "#"; empty means the cloud's default colour.
    QString color() const;

    // A null text or colour is stored as an empty one.
    void setText(const QString &text);
    void setCount(int count);
    void setItems(const QStringList &items);
    void setColor(const QString &color);

private:
    moxTagPrivate *d;
};

// Sort predicates: texts compare by UTF-16 code units, case-sensitively.
bool moxTagAlphaLessThan(const moxTag &a, const moxTag &b);
bool moxTagNumLessThan(const moxTag &a, const moxTag &b);
bool moxTagAlphaMoreThan(const moxTag &a, const moxTag &b);
bool moxTagNumMoreThan(const moxTag &a, const moxTag &b);

#endif
