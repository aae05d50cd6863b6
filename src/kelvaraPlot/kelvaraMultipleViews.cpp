/*
 * Puts a title band above a grid of other views' widgets and acts for them as one view. The
 * container widget box holds the title, the grid, the colours and the list of views. addView wraps
 * a view's widget in a frame and hands the frame to the grid; colour changes go through
 * updateColors, which restyles the container and the frames and then redraws each view. Because
 * the views keep their widgets, releaseViewWidgets has to take these out of the frames before the
 * grid or box is destroyed.
 */
#include "kelvaraMultipleViews.h"
#include "kelvaraMultipleViews_p.h"

#include "kelvaraExporter.h"
#include "kelvaraMultipleViewsTitle.h"
#include "kelvaraPlotGrid.h"

#include <moxCore/moxAbstractViewFactory>

#include <QFrame>
#include <QVBoxLayout>
#include <algorithm>

moxAbstractView* createMultipleViews()
{
    return new kelvaraMultipleViews();
}

kelvaraMultipleViews::kelvaraMultipleViews()
    : moxAbstractView(nullptr), box(new kelvaraMultipleViewsPrivate)
{
    QVBoxLayout* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    box->title = new kelvaraMultipleViewsTitle(box);
    box->title->setFixedHeight(100);
    box->grid = new kelvaraPlotGrid(1, box);
    layout->addWidget(box->title);
    layout->addWidget(box->grid);

    // These calls write to box->title, so they have to follow its creation.
    setTitle(QString());
    setTitleSize(24);
    updateColors();
}

kelvaraMultipleViews::~kelvaraMultipleViews()
{
    // Deleting box deletes its children, frames included; a view's widget still inside one would
    // be deleted with it, although its view still holds it.
    releaseViewWidgets();
    delete box;
}

bool kelvaraMultipleViews::registered()
{
    return moxAbstractViewFactory::instance()->registerViewType("kelvaraMultipleViews", createMultipleViews,
                                                                "kelvaraMultipleViews");
}

QString kelvaraMultipleViews::identifier() const
{
    return QStringLiteral("kelvaraMultipleViews");
}

QWidget* kelvaraMultipleViews::widget()
{
    return box;
}

void kelvaraMultipleViews::setTitle(const QString& title)
{
    box->title->setText(title);
}

QString kelvaraMultipleViews::title() const
{
    return box->title->text();
}

void kelvaraMultipleViews::setTitleSize(const int& size)
{
    box->title->setTextSize(size);
}

int kelvaraMultipleViews::titleSize() const
{
    return box->title->textSize();
}

void kelvaraMultipleViews::setBackgroundColor(const QColor& colour)
{
    box->background = colour;
    // The title paints its own background, so it gets the colour separately.
    box->title->setBackgroundColor(colour);
    updateColors();
}

void kelvaraMultipleViews::setForegroundColor(const QColor& colour)
{
    box->foreground = colour;
    box->title->setForegroundColor(colour);
    updateColors();
}

void kelvaraMultipleViews::setBorderColor(const QColor& colour)
{
    box->border = colour;
    updateColors();
}

const QColor& kelvaraMultipleViews::backgroundColor() const
{
    return box->background;
}

const QColor& kelvaraMultipleViews::foregroundColor() const
{
    return box->foreground;
}

const QColor& kelvaraMultipleViews::borderColor() const
{
    return box->border;
}

void kelvaraMultipleViews::setNumberOfColumnsOfViews(int n)
{
    box->grid->setNumberOfColumns(n);
}

void kelvaraMultipleViews::addView(moxAbstractView* view)
{
    if (!view)
        return;
    box->views.append(view);
    // A view deleted by its owner leaves the list; its widget went with it.
    connect(view, &QObject::destroyed, box, [this](QObject* gone) {
        // Only addresses are compared, because the view part of the object is already destroyed
        // when this signal comes. The connection belongs to box and ends with it.
        box->views.erase(std::remove_if(box->views.begin(), box->views.end(),
                                        [gone](moxAbstractView* v) { return static_cast<QObject*>(v) == gone; }),
                         box->views.end());
    });

    QFrame* frame = new QFrame;
    frame->setObjectName("kelvaraViewFrame");
    QVBoxLayout* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A view without a widget still gets its frame, left empty.
    if (QWidget* w = view->widget())
        layout->addWidget(w);
    box->grid->addWidget(frame);
    // The view is already in the list here: adding a second one raises the count to 2, and both
    // frames get a border. A single view has none.
    updateColors();
}

// Hands out the list itself. Entries added to it directly get neither a frame nor the connection
// that addView makes.
QList<moxAbstractView*>& kelvaraMultipleViews::views()
{
    return box->views;
}

QList<moxAbstractView*> kelvaraMultipleViews::views() const
{
    return box->views;
}

void kelvaraMultipleViews::setStyleSheet(const QString& styleSheet)
{
    box->setStyleSheet(styleSheet);
}

void kelvaraMultipleViews::updateColors()
{
    setStyleSheet(QString("background: %1; color: %2;").arg(box->background.name(), box->foreground.name()));
    if (box->views.size() > 1) {
        // The rule names the frame, so that the widgets of the views inside do not take the border too.
        const QString border = QString("QFrame#kelvaraViewFrame { border: 2px solid %1; border-radius: 4px; padding: 0px; }")
                                   .arg(box->border.name());
        for (int i = 0; i < box->views.size(); ++i) {
            if (QWidget* frame = box->grid->widget(i))
                frame->setStyleSheet(border);
        }
    }
    update();
}

// The frames are deleted with the grid; the views keep their widgets, so these leave the frames first.
void kelvaraMultipleViews::releaseViewWidgets()
{
    for (int i = 0; i < box->grid->numberOfWidgets(); ++i) {
        QWidget* frame = box->grid->widget(i);
        if (!frame)
            continue;
        // Direct children only: deeper widgets stay with their parent. A widget without a parent
        // is a window of its own, hence the hide.
        for (QWidget* child : frame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            child->hide();
            child->setParent(nullptr);
        }
    }
}

void kelvaraMultipleViews::clear()
{
    releaseViewWidgets();
    box->grid->removeAllWidgets();
    // Without this a view added again after clear would carry two connections.
    for (moxAbstractView* view : box->views)
        disconnect(view, &QObject::destroyed, box, nullptr);
    box->views.clear();
}

void kelvaraMultipleViews::update()
{
    for (moxAbstractView* view : box->views)
        view->update();
}

bool kelvaraMultipleViews::onExport()
{
    if (box->isHidden())
        return false;
    return kelvaraExporter::exportWidgetAsImagWithDialog(box);
}
