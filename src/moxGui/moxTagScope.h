#ifndef MOXTAGSCOPE_H
#define MOXTAGSCOPE_H

// The filter bar of the tag-filtered item browser: a line edit completed from the known tags, a clear
// button and a switch between intersection ("on") and union ("off") above a well of one button per
// filter. It shows what its owner gives it and reports the user's wishes by signals.

#include <QFrame>

class moxSwitch;
class moxTagScopeTag;
class moxTagScopePrivate;

class moxTagScope : public QFrame
{
    Q_OBJECT

public:
    explicit moxTagScope(QWidget *parent = nullptr);
    ~moxTagScope() override;

    QSize sizeHint() const override;

    // Filters to show at the next render, with or without the number of items carrying them.
    void addTag(const QString &tag);
    void addTag(const QString &tag, int count);
    // Rebuilds the filter buttons; the old ones are deleted once control is back in the event loop.
    void render();
    // The completion list, sorted ascending.
    void setTags(const QStringList &tags);
    QStringList completions() const;
    // Buttons built by later renders take the dark look.
    void setDark();

    QList<moxTagScopeTag *> buttons() const;
    moxSwitch *switchButton() const;

public slots:
    // Forgets the filters and counts and clears the line edit; the buttons stay until the next render.
    void clear();
    void toggle();

signals:
    // Declared for listeners; the scope does not emit it.
    void tagSet(const QString &tag);
    void tagAdded(const QString &tag);
    void tagRemoved(const QString &tag);
    void cleared();
    void unionMode(bool mode);

private slots:
    void onTagAdded();
    void onTagRemoved();

private:
    Q_DISABLE_COPY(moxTagScope)
    moxTagScopePrivate *d;
};

#endif
