// tagshots <directory>: writes tagbrowser.png, three tag-filtered item browsers side by side as the
// composer's node library builds them: the light list with two filters in the scope, the dark list, and
// the description page after a click on an item; and tagscope.png, the two scopes enlarged three times,
// the mouse over the first filter of the light one. Run with QT_QPA_PLATFORM=offscreen; the switch is drawn
// by Qt Quick's software renderer unless QT_QUICK_BACKEND says otherwise.
// tagshots --show opens one browser on the display instead.

#include <moxGui/moxItemList>
#include <moxGui/moxItemView>
#include <moxGui/moxTagCloud>
#include <moxGui/moxTagController>
#include <moxGui/moxTagScope>
#include <moxGui/moxTagScopeTag>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTextStream>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// One library entry. The fields stand in the order in which controller.addItem() takes them; the
// description is HTML, and the type may be empty, as for "Note".
struct Item
{
    const char *name;
    const char *description;
    QStringList tags;
    const char *kind;
    const char *type;
};

// The list is built on the first call and then shared, so the browsers are all filled with the
// same eight entries.
const QList<Item> &items()
{
    static const QList<Item> list = {
        {"Add",
         "<p>Adds <b>two</b> numbers and puts the sum on its output.</p>",
         {"math", "number", "operator"},
         "node",
         "moxComposerNodeAdd"},
        {"Multiply",
         "<p>Multiplies two numbers.</p>",
         {"math", "number", "operator"},
         "node",
         "moxComposerNodeMultiply"},
        {"Vector sum",
         "<p>Sums the elements of a vector of reals.</p>",
         {"math", "vector"},
         "node",
         "moxComposerNodeVectorSum"},
        {"Spot model",
         "<p>Exponential Ornstein-Uhlenbeck spot price model.</p>",
         {"model", "spot", "market"},
         "node",
         "kelvaraComposerNodeSpot"},
        {"Plot view",
         "<p>Shows curves in a named plot view.</p>",
         {"view", "plot"},
         "node",
         "kelvaraComposerNodePlotView"},
        {"Structured grid",
         "<p>Reads a grid text file&nbsp;(one line per dimension).</p>",
         {"hjb", "grid", "data"},
         "node",
         "kelvaraComposerNodeGrid"},
        {"Number", "<p>A real value.</p>", {"number", "value"}, "node", "moxComposerNodeReal"},
        {"Note", "<p>A note on the canvas.</p>", {"note"}, "note", ""},
    };
    return list;
}

// One browser: scope above cloud above item view, filled by a controller as the node library does.
struct Browser
{
    // Builds the widgets, styles them, puts them in the layout and only then fills them through
    // the controller. The layout makes scope, cloud and view children of the frame, which deletes
    // them.
    explicit Browser(bool dark)
    {
        widget = std::make_unique<QFrame>();
        // The name is what the dark sheet's "QFrame#browser" rule matches.
        widget->setObjectName("browser");
        widget->setFixedSize(300, 640);
        auto *layout = new QVBoxLayout(widget.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        scope = new moxTagScope;
        scope->toggle();
        cloud = new moxTagCloud;
        cloud->setFontSize(14);
        cloud->setFontRange(10);
        cloud->setSortingType(moxTagCloud::Alpha);
        cloud->setSortingOrder(moxTagCloud::Asc);
        cloud->setFixedHeight(110);
        view = new moxItemView;
        // The clear button's look comes from the application, as the composer tab's style sheet gives it.
        scope->findChild<QToolButton *>()->setIcon(
            scope->style()->standardIcon(QStyle::SP_LineEditClearButton));
        scope->findChild<QToolButton *>()->setAutoRaise(true);
        // These rules serve both looks; the branches below append the background colours, and the
        // whole sheet is set once on the frame, from where it reaches the children.
        QString sheet =
            "moxTagScope QFrame#moxTagScopeHeader { background: qlineargradient(x1: 0, y1: 0, x2: 0, "
            "y2: 1, stop: 0 #dadada, stop: 1 #bcbcbc); border-bottom: 1px solid #6c6c6c; } "
            "moxTagScope QLineEdit { border: 1px solid #8c8c8c; border-radius: 10px; "
            "padding-left: 10px; font-size: 10px; } ";
        // The dark look takes two parts: setDark() on the scope and the view, and colours in the
        // sheet. The cloud gets its dark background from the sheet alone.
        if (dark) {
            scope->setDark();
            view->setDark();
            sheet +=
                "QFrame#browser, moxTagScope QFrame#moxTagScopeWell, moxTagCloud { background: #1c1c1c; } "
                "moxItemList { background: #101010; } "
                "moxTagScopeTag QLabel#moxTagScopeTagText { color: #e6e6e6; }";
        } else {
            sheet +=
                "moxTagScope QFrame#moxTagScopeWell { background: white; border-bottom: 1px solid #919191; } "
                "moxTagCloud { background: #e7ebf0; } moxItemList { background: white; }";
        }
        widget->setStyleSheet(sheet);
        layout->addWidget(scope);
        layout->addWidget(cloud);
        layout->addWidget(view, 1);
        // All three widgets are attached before the first addItem(), so none of them misses an
        // item.
        controller.attach(scope);
        controller.attach(view);
        controller.attach(cloud);
        controller.onUnionMode(false);
        for (const Item &item : items())
            controller.addItem(item.name, item.description, item.tags, item.kind, item.type);
    }

    // Enters a tag as a user would: text in the scope's line edit, then Return. The event goes
    // straight to the edit, so it needs no keyboard focus, and QLineEdit acts on the press, so no
    // release follows.
    void addFilter(const QString &tag)
    {
        auto *edit = scope->findChild<QLineEdit *>();
        edit->setText(tag);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // sendEvent() returns after the event is handled and does not take ownership, which is why
        // the event can live on the stack.
        QApplication::sendEvent(edit, &press);
    }

    std::unique_ptr<QFrame> widget;
    // These three point to children of widget; they are valid as long as it lives and must not be
    // deleted separately.
    moxTagScope *scope;
    moxTagCloud *cloud;
    moxItemView *view;
    // Declared last so that it is destroyed first, while the widgets attached to it still exist.
    moxTagController controller;
};

// Runs the event loop for a while, so that animations end and deferred deletions happen.
void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    // processEvents() returns early when nothing is pending, so the loop keeps calling it until
    // the time is up.
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // processEvents() leaves deferred deletions alone when they were posted outside a running
    // event loop, so they are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The point is in the widget's own coordinates.
void click(QWidget *widget, QPoint at)
{
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The buttons argument is the state after the event: left is down after the press, none
        // after the release.
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

// Returns the widget's picture under a white band of 24 pixels with the caption, so a browser 640
// high gives an image 664 high.
QImage captioned(QWidget *widget, const QString &caption)
{
    const QPixmap shot = widget->grab();
    QImage image(shot.width(), shot.height() + 24, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawText(QRect(0, 0, shot.width(), 24), Qt::AlignCenter, caption);
    painter.drawPixmap(0, 24, shot);
    return image;
}

} // namespace

// Returns 2 for wrong usage, 1 for a missing directory or a failed save, and 0 when both files are
// written.
int main(int argc, char **argv)
{
    // Set before any Qt Quick content exists, since the backend is chosen when the first scene is
    // made. A value from the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QApplication app(argc, argv);
    // QApplication has already removed the options it knows, such as -platform, so two entries
    // mean the program name and one argument.
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "Usage: tagshots <directory> | --show\n";
        return 2;
    }
    if (args.at(1) == "--show") {
        Browser browser(false);
        browser.widget->show();
        return app.exec();
    }
    const QDir directory(args.at(1));
    if (!directory.exists()) {
        QTextStream(stderr) << "No directory " << args.at(1) << "\n";
        return 1;
    }

    Browser light(false), dark(true), page(false);
    int x = 0;
    for (Browser *browser : {&light, &dark, &page}) {
        browser->widget->move(x, 0);
        browser->widget->show();
        // 300 for the browser's fixed width and a gap of 10.
        x += 310;
    }
    // "Add" and "Multiply" are the entries with both tags; "Vector sum" has only math and "Number"
    // only number.
    light.addFilter("math");
    light.addFilter("number");
    dark.addFilter("math");
    settle(300);

    // A click on the second item slides its description in.
    moxItemList *list = page.view->list();
    // Item 1 is the second row, and the rectangle is in viewport coordinates. The click therefore
    // goes to the viewport, not to the list itself.
    const QRect rect = list->visualItemRect(list->item(1));
    click(list->viewport(), rect.center());
    settle(800);

    const QList<QImage> shots = {captioned(light.widget.get(), "light list, filters math and number"),
                                 captioned(dark.widget.get(), "dark list, filter math"),
                                 captioned(page.widget.get(), "description page")};
    // 3 * 300 + 2 * 10 = 920 wide: the shots start at 0, 310 and 620, and the last ends at 920.
    QImage all(3 * 300 + 2 * 10, shots.first().height(), QImage::Format_ARGB32);
    all.fill(QColor(200, 200, 200));
    {
        // The block ends the painter before the image is copied and saved.
        QPainter painter(&all);
        for (int i = 0; i < shots.size(); ++i)
            painter.drawImage(i * 310, 0, shots.at(i));
    }
    // The count tab of a hovered filter slides out.
    QEvent enter(QEvent::Enter);
    // No real mouse moves here, so the event is sent by hand. The first button exists because
    // filters were added to the light scope above.
    QApplication::sendEvent(light.scope->buttons().first(), &enter);
    settle(400);
    // Taken after the browser shots, so the hovered filter shows in tagscope.png only.
    const QImage lightScope = light.scope->grab().toImage();
    const QImage darkScope = dark.scope->grab().toImage();
    // Both scopes sit in frames of the same fixed width, so the light one's width serves for both.
    // The extra 10 is the gap between them.
    QImage scopes(lightScope.width() * 3, (lightScope.height() + darkScope.height()) * 3 + 10,
                  QImage::Format_ARGB32);
    scopes.fill(QColor(200, 200, 200));
    {
        QPainter painter(&scopes);
        // Drawing into a rectangle three times the size does the scaling; without the smooth
        // transform hint the pixels stay sharp blocks.
        painter.drawImage(QRect(0, 0, lightScope.width() * 3, lightScope.height() * 3), lightScope);
        painter.drawImage(
            QRect(0, lightScope.height() * 3 + 10, darkScope.width() * 3, darkScope.height() * 3), darkScope);
    }

    bool ok = true;
    for (const auto &shot :
         {qMakePair(QString("tagbrowser.png"), all), qMakePair(QString("tagscope.png"), scopes)}) {
        const QString file = directory.filePath(shot.first);
        const bool saved = shot.second.save(file, "PNG");
        QTextStream(stdout) << (saved ? "wrote " : "FAILED ") << file << "\n";
        ok = ok && saved;
    }
    return ok ? 0 : 1;
}
