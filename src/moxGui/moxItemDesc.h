#ifndef MOXITEMDESC_H
#define MOXITEMDESC_H

// The description page of the item browser: one description as rich text above a "Back" button.

#include <QFrame>

class QPushButton;
class QTextBrowser;
class moxItemDescPrivate;

class moxItemDesc : public QFrame
{
    Q_OBJECT

public:
    explicit moxItemDesc(QWidget *parent = nullptr);
    ~moxItemDesc() override;

    QTextBrowser *browser() const;
    QPushButton *backButton() const;

public slots:
    void clear();
    // Shows description as HTML.
    void setDescription(const QString &description);

signals:
    void back();

private:
    Q_DISABLE_COPY(moxItemDesc)
    moxItemDescPrivate *d;
};

#endif
