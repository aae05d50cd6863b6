#ifndef KELVARAMULTIPLEVIEWS_H
#define KELVARAMULTIPLEVIEWS_H

// The framework view that shows other views together: a painted title band above a grid
// of the views' widgets in a chosen number of columns. The views themselves are not owned.

#include <moxCore/moxAbstractView>

#include <QColor>
#include <QList>
#include <QString>

class kelvaraMultipleViewsPrivate;

class kelvaraMultipleViews : public moxAbstractView
{
    Q_OBJECT

public:
    kelvaraMultipleViews();
    ~kelvaraMultipleViews() override;

    static bool registered();

    QString identifier() const override;
    QWidget* widget() override;

    void setTitle(const QString& title);
    QString title() const;
    void setTitleSize(const int& size);
    int titleSize() const;

    void setBackgroundColor(const QColor& colour);
    void setForegroundColor(const QColor& colour);
    void setBorderColor(const QColor& colour);
    const QColor& backgroundColor() const;
    const QColor& foregroundColor() const;
    const QColor& borderColor() const;

    void setNumberOfColumnsOfViews(int n);
    void addView(moxAbstractView* view);
    QList<moxAbstractView*>& views();
    QList<moxAbstractView*> views() const;

    void setStyleSheet(const QString& styleSheet);
    void updateColors();

    using moxAbstractView::setBackgroundColor;

public slots:
    void clear() override;
    void update() override;
    // Asks for a file and exports the whole widget; false when hidden, cancelled or when the export fails.
    bool onExport();

private:
    Q_DISABLE_COPY(kelvaraMultipleViews)
    void releaseViewWidgets();
    kelvaraMultipleViewsPrivate* box;
};

moxAbstractView* createMultipleViews();

#endif
