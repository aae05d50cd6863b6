#ifndef KELVARAGROUPBOX_H
#define KELVARAGROUPBOX_H

// A titled section of labelled rows, found again by tag, sized and stacked as a block with its sisters;
// a link clicked in its What's This help opens the documentation file of that name.

#include <QGroupBox>
#include <QList>
#include <QUrl>

class QLayout;
class kelvaraGroupBoxPrivate;

class kelvaraGroupBox : public QGroupBox
{
    Q_OBJECT

public:
    explicit kelvaraGroupBox(const QString &title, int columns = 2, QWidget *parent = nullptr);
    ~kelvaraGroupBox() override;

    // A label (a disabled button showing the text), then the field; the field is found again under the tag,
    // or under the label text when the tag is empty. A width of 0 leaves that widget's width free.
    void addRow(const QString &label, QWidget *field, const QString &tag = QString(),
                const unsigned &labelWidth = 0, const unsigned &fieldWidth = 0);
    // The widget alone in the next cell, without label and tag.
    void addRow(QWidget *widget);
    // Deletes the widgets of that row; a row that does not exist is ignored.
    void removeRow(int row);
    // Shows or hides the field together with its label.
    void setVisibleRow(QWidget *field, bool visible);
    // Fixes the width of the widgets at even grid indexes (the labels of a two-column box).
    void setLabelsWidth(const unsigned &width);
    // Fixes the width of every field registered under a tag.
    void setFieldsWidth(const unsigned &width);
    QWidget *labelFromWidget(QWidget *field) const;
    QWidget *fieldFromTag(const QString &tag) const;
    int numberOfRows() const;

    static void resizeGroupBoxes(const QList<kelvaraGroupBox *> &boxes, const unsigned &labelsWidth,
                                 const unsigned &fieldsWidth);
    static void joinGroupBoxes(const QList<kelvaraGroupBox *> &boxes, QLayout *layout);

    // The file URL of a documentation link: the "doc" directory beside the program's directory.
    static QUrl documentationUrl(const QString &link, const QString &programDirectory);

protected:
    bool event(QEvent *event) override;

private:
    Q_DISABLE_COPY(kelvaraGroupBox)
    void forget(QWidget *widget);
    kelvaraGroupBoxPrivate *d;
};

#endif
