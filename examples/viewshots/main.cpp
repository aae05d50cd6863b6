// viewshots <file.png>: renders a view manager (view list beside a split view layout) with four demo views
// of the view factory, arranged by a view list control as a grid, with one leaf focused, to one PNG file.
// Run it with QT_QPA_PLATFORM=offscreen. viewshots --show opens the same window on the display, where the
// list's names can be dragged onto empty leaves and the footers split, maximize and close them.

#include <moxCore/moxAbstractViewFactory>
#include <moxGui/moxViewLayout>
#include <moxGui/moxViewLayoutItem>
#include <moxGui/moxViewLayoutItemProxy>
#include <moxGui/moxViewList>
#include <moxGui/moxViewListControl>
#include <moxGui/moxViewManager>

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QTextStream>
#include <QVBoxLayout>
#include <QtMath>

namespace {

// A small curve on a tinted background, standing in for a plot.
class curveWidget : public QWidget
{
public:
    // The shape picks the formula in paintEvent(): 0, 1 and 2 have their own, and any other number
    // gets the default.
    curveWidget(QColor colour, int shape) : m_colour(colour), m_shape(shape) { setMinimumSize(80, 60); }

protected:
    // Everything is worked out from the current rect(), so the drawing follows each resize that a
    // split or a grid brings.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), m_colour.lighter(185));
        const QRectF area = QRectF(rect()).adjusted(12, 12, -12, -12);
        painter.setPen(QPen(QColor(150, 150, 150), 1));
        painter.drawLine(area.bottomLeft(), area.bottomRight());
        painter.drawLine(area.bottomLeft(), area.topLeft());
        QPainterPath path;
        for (int i = 0; i <= 100; ++i) {
            const double x = i / 100.0;
            // A fraction of the area's height. Every formula below stays between 0 and 1, which
            // keeps the curve inside the axes.
            double y = 0;
            switch (m_shape) {
            case 0:
                y = 0.5 + 0.35 * qSin(6 * M_PI * x) * qExp(-x);
                break;
            case 1:
                y = x * x;
                break;
            case 2:
                y = 0.2 + 0.6 * x + 0.1 * qSin(20 * x);
                break;
            default:
                y = 1 - qExp(-4 * x);
                break;
            }
            // Widget coordinates grow downwards, so y is taken off the bottom edge: in an area 200
            // high, y = 0.25 lands 50 above the bottom.
            const QPointF point(area.left() + x * area.width(), area.bottom() - y * area.height());
            if (i == 0)
                path.moveTo(point);
            else
                path.lineTo(point);
        }
        painter.setPen(QPen(m_colour, 2));
        painter.drawPath(path);
        painter.setPen(QColor(60, 60, 60));
        // The tooltip doubles as the title; setLook() puts it there.
        painter.drawText(area.adjusted(6, 0, 0, 0), Qt::AlignTop | Qt::AlignLeft, toolTip());
    }

private:
    QColor m_colour;
    int m_shape;
};

// A view with no widget until setLook() is called; before that widget() returns null.
class demoView : public moxAbstractView
{
    Q_OBJECT

public:
    ~demoView() override { delete m_widget; }
    QString identifier() const override { return "demoView"; }
    QWidget *widget() override { return m_widget; }
    // Replaces the widget, so a pointer obtained earlier from widget() is no longer valid
    // afterwards.
    void setLook(const QColor &colour, int shape, const QString &title)
    {
        delete m_widget;
        m_widget = new curveWidget(colour, shape);
        m_widget->setToolTip(title);
    }

private:
    // A QPointer because a parent window may delete the widget first. It then turns null, and the
    // delete in the destructor does nothing.
    QPointer<QWidget> m_widget;
};

moxAbstractView *createDemoView()
{
    return new demoView;
}

// Finds the first button at any depth whose text matches exactly, or returns null when there is
// none.
QPushButton *buttonNamed(QWidget *parent, const QString &text)
{
    for (QPushButton *button : parent->findChildren<QPushButton *>())
        if (button->text() == text)
            return button;
    return nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "Usage: viewshots <file.png> | --show\n";
        return 2;
    }
    // The application styles the current leaf's footer; libmoxGui itself leaves the footers plain.
    app.setStyleSheet("QFrame#moxViewLayoutItemFooterFocused { background: #3d6fb6; }"
                      "QFrame#moxViewLayoutItemFooterUnfocused { background: #d9d9d9; }");

    moxAbstractViewFactory *factory = moxAbstractViewFactory::instance();
    // The type name must be the one passed to create() below.
    factory->registerViewType("demoView", createDemoView);
    // The name identifies a view, as in the search for "utility" below; the title is the text
    // drawn on it.
    const struct
    {
        const char *name;
        const char *title;
        QColor colour;
    } looks[] = {{"emission", "Emission", QColor(60, 154, 52)},
                 {"spotPrice", "Spot price", QColor(61, 111, 182)},
                 {"utility", "Utility", QColor(150, 70, 160)},
                 {"wealth", "Wealth", QColor(224, 123, 31)}};
    // Counts through the table, so each view gets its own curve: "utility", the third, has shape
    // 2.
    int shape = 0;
    for (const auto &look : looks) {
        // The static cast holds because createDemoView(), registered for this type, makes nothing
        // but demoView objects.
        auto *view = static_cast<demoView *>(factory->create("demoView", look.name));
        view->setLook(look.colour, shape++, look.title);
    }

    // On the heap and without a parent, so main deletes it at the end. The control and the manager
    // become its children through the layout.
    auto *window = new QWidget;
    window->setWindowTitle("libmoxGui view manager");
    auto *layout = new QVBoxLayout(window);
    auto *control = new moxViewListControl;
    layout->addWidget(control, 0, Qt::AlignLeft);
    auto *manager = new moxViewManager;
    layout->addWidget(manager, 1);
    // The manager brings its own list and layout, which are looked up by type.
    auto *list = manager->findChild<moxViewList *>();
    auto *viewLayout = manager->findChild<moxViewLayout *>();
    list->setMaximumWidth(140);
    // The control gets both the list and the layout before its "Grid" button is clicked.
    control->setList(list);
    control->setLayout(viewLayout);
    window->resize(980, 600);
    window->move(0, 0);
    window->show();
    window->activateWindow();
    QElapsedTimer timer;
    timer.start();
    // A widget gets keyboard focus only in the active window, so the focus step below depends on
    // this. After 3 seconds the program goes on regardless.
    while (!window->isActiveWindow() && timer.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    // click() runs the connected slots before it returns. The next line carries out deletions they
    // deferred, so the search for leaves does not meet discarded ones.
    buttonNamed(control, "Grid")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Focus the leaf showing "utility" (bottom left).
    for (moxViewLayoutItemProxy *proxy : viewLayout->findChildren<moxViewLayoutItemProxy *>())
        if (proxy->view() && proxy->view()->objectName() == "utility")
            proxy->setFocus(Qt::OtherFocusReason);
    // Lets the focus change take effect, including the footer's restyling, before the picture is
    // taken.
    QCoreApplication::processEvents();

    int code = 0;
    if (args.at(1) == "--show") {
        code = app.exec();
    } else {
        const bool ok = window->grab().save(args.at(1), "PNG");
        QTextStream(stdout) << (ok ? "wrote " : "FAILED ") << args.at(1) << "\n";
        code = ok ? 0 : 1;
    }
    // Deleted while the application still exists, as widgets need it; the events this posts are
    // then processed.
    delete window;
    QCoreApplication::processEvents();
    return code;
}

#include "main.moc"
