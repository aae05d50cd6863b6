#ifndef MOXFLOWLAYOUT_H
#define MOXFLOWLAYOUT_H

// A layout that places its items left to right at their preferred sizes and starts a new row when the
// next item does not fit, like words in a paragraph; its height depends on its width.

#include <QLayout>
#include <QStyle>

class moxFlowLayoutPrivate;

class moxFlowLayout : public QLayout
{
public:
    // A negative margin leaves the platform's contents margins; a negative spacing comes from the parent.
    explicit moxFlowLayout(QWidget *parent, int margin = -1, int hSpacing = -1, int vSpacing = -1);
    explicit moxFlowLayout(int margin = -1, int hSpacing = -1, int vSpacing = -1);
    // Deletes the items the layout still holds.
    ~moxFlowLayout() override;

    void addItem(QLayoutItem *item) override;
    Qt::Orientations expandingDirections() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    int horizontalSpacing() const;
    int verticalSpacing() const;

private:
    Q_DISABLE_COPY(moxFlowLayout)
    int doLayout(const QRect &rect, bool dryRun) const;
    int smartSpacing(QStyle::PixelMetric metric) const;

    moxFlowLayoutPrivate *d;
};

#endif
