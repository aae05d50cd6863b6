#ifndef MOXTAGCONTROLLER_H
#define MOXTAGCONTROLLER_H

// Turns an item view, a tag cloud and a tag scope into one tag-filtered item browser: it holds the
// items, the chosen filters and the union flag, and renders every attached widget anew on each change.
// It neither creates nor owns the widgets.

#include <QObject>
#include <QStringList>

class moxItemView;
class moxTagCloud;
class moxTagScope;
class moxTagControllerPrivate;

class moxTagController : public QObject
{
    Q_OBJECT

public:
    moxTagController();
    ~moxTagController() override;

    // Remembers the view's list; no render.
    void attach(moxItemView *view);
    // Remembers the cloud, whose clicks add filters; no render.
    void attach(moxTagCloud *cloud);
    // Remembers the scope, whose signals set, add, remove and clear filters and choose the mode; no render.
    void attach(moxTagScope *scope);

    // Each appends one item (missing fields empty) and renders.
    void addItem(const QString &name);
    void addItem(const QString &name, const QString &description);
    void addItem(const QString &name, const QString &description, const QStringList &tags);
    void addItem(const QString &name, const QString &description, const QStringList &tags,
                 const QString &kind, const QString &type);

    QStringList filters() const;
    bool isUnion() const;

public slots:
    // True selects intersection, false union.
    void onUnionMode(bool mode);

private slots:
    void addFilter(const QString &tag);
    void setFilter(const QString &tag);
    void remFilter(const QString &tag);
    void clear();

private:
    Q_DISABLE_COPY(moxTagController)
    void render();

    moxTagControllerPrivate *d;
};

#endif
