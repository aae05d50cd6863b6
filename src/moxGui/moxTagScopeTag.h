#ifndef MOXTAGSCOPETAG_H
#define MOXTAGSCOPETAG_H

// One filter button of the tag scope: a label with the tag text in front of a tab with the number of
// items carrying the tag, which slides out while the mouse is over the button.

#include <QWidget>

class moxTagScopeTagPrivate;

class moxTagScopeTag : public QWidget
{
    Q_OBJECT

public:
    explicit moxTagScopeTag(QWidget *parent = nullptr);
    ~moxTagScopeTag() override;

    QString text() const;
    // The tab's text: the count in decimal, or empty when no count was set.
    QString countText() const;
    // The look of the text label on dark backgrounds.
    void setDark();

    QSize sizeHint() const override;

public slots:
    // Sizes both labels to the text.
    void setText(const QString &text);
    void setCount(int count);

signals:
    // On every mouse button release over the button.
    void clicked();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Q_DISABLE_COPY(moxTagScopeTag)
    moxTagScopeTagPrivate *d;
};

#endif
