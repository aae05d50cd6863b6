#ifndef MOXFINDERPATHBAR_H
#define MOXFINDERPATHBAR_H

// The current path as a row of breadcrumbs, root first, each with its folder icon; a press on one
// jumps to that directory. Breadcrumbs that do not fit end in "...".

#include <QFrame>

class moxFinderPathBarPrivate;

class moxFinderPathBar : public QFrame
{
    Q_OBJECT

public:
    explicit moxFinderPathBar(QWidget *parent = nullptr);
    ~moxFinderPathBar() override;

    // No preferred width, 23 pixels high.
    QSize sizeHint() const override;

signals:
    void changed(const QString &path);

public slots:
    // One breadcrumb per level of path, from the root down; an empty path shows none.
    void setPath(const QString &path);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY(moxFinderPathBar)
    moxFinderPathBarPrivate *d;
};

#endif
