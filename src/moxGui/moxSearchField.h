#ifndef MOXSEARCHFIELD_H
#define MOXSEARCHFIELD_H

// A single-line text field with a small clear button at its right end, shown while it holds text.
// It forwards the line edit's textChanged and editingFinished under its own name.

#include <QWidget>

class moxSearchFieldPrivate;

class moxSearchField : public QWidget
{
    Q_OBJECT

public:
    explicit moxSearchField(QWidget *parent = nullptr);
    ~moxSearchField() override;

    // Empty once the line edit is gone.
    QString text() const;

signals:
    void textChanged(const QString &text);
    void editingFinished();

public slots:
    void setText(const QString &text);
    void setPlaceholderText(const QString &text);
    void clear();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    Q_DISABLE_COPY(moxSearchField)
    moxSearchFieldPrivate *d;
};

#endif
