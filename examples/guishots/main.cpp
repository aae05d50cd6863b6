// guishots <file.png>: renders a window of the libmoxGui widgets (anchored bar, pie chart, progress
// indicator, slim splitter, colour button with its popup grid open) to one PNG file. Run it with
// QT_QPA_PLATFORM=offscreen (its screen is 800 by 600; the popup stays inside it). guishots --show opens the
// same window on the display instead: the left mouse button on the colour button opens the grid, the right
// one the colour dialog.

#include <moxGui/moxAnchoredBar>
#include <moxGui/moxColorButton>
#include <moxGui/moxColorGrid>
#include <moxGui/moxPieChart>
#include <moxGui/moxPopup>
#include <moxGui/moxProgressIndicator>
#include <moxGui/moxSpacer>
#include <moxGui/moxSplitter>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTextStream>
#include <QVBoxLayout>

namespace {

QWidget *buildWindow(moxColorButton **button)
{
    auto *window = new QWidget;
    window->setWindowTitle("libmoxGui widgets");
    auto *layout = new QVBoxLayout(window);

    auto *barHolder = new QWidget;
    auto *barLayout = new QVBoxLayout(barHolder);
    barLayout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new moxAnchoredBar(barHolder);
    bar->addAction(QIcon(":moxGui/pixmaps/mox-view-list.png"), "List");
    bar->addAction(QIcon(":moxGui/pixmaps/mox-view-tree.png"), "Tree");
    bar->addSeparator();
    bar->addAction(QIcon(":moxGui/pixmaps/mox-anchored-bar-action.png"), "Hidden files");
    barLayout->addWidget(bar);
    layout->addWidget(barHolder);

    // Left: the pie chart, the indicator and the splitter; right: the colour button, whose popup opens
    // below it without covering the left column.
    auto *columns = new QHBoxLayout;
    auto *left = new QWidget;
    left->setFixedWidth(430);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    auto *pie = new moxPieChart(nullptr, 0, 140);
    pie->addPiece("Coal", 420, QColor(90, 90, 90));
    pie->addPiece("Gas", 310, QColor(61, 111, 182));
    pie->addPiece("Nuclear", 900, QColor(224, 123, 31));
    pie->addPiece("Hydro", 123, QColor(60, 154, 52));
    row->addWidget(pie);
    auto *indicator = new moxProgressIndicator;
    indicator->setFixedSize(40, 40);
    indicator->setDisplayedWhenStopped(true);
    indicator->setColor(QColor(61, 111, 182));
    row->addWidget(indicator);
    leftLayout->addLayout(row);
    auto *splitter = new moxSplitter(nullptr, true);
    splitter->addWidget(new QLabel("Library"));
    splitter->addWidget(new QLabel("Description"));
    splitter->setOrientation(Qt::Vertical);
    leftLayout->addWidget(splitter);
    leftLayout->addWidget(new moxSpacer(nullptr, 0, 0));
    columns->addWidget(left);

    auto *right = new QVBoxLayout;
    *button = new moxColorButton;
    (*button)->setColor(QColor(61, 111, 182));
    (*button)->setPickModeRight(moxColorButton::DialogPicker);
    right->addWidget(*button, 0, Qt::AlignLeft);
    right->addWidget(new QLabel("left button: grid\nright button: dialog"));
    right->addWidget(new moxSpacer(nullptr, 0, 0));
    columns->addLayout(right);
    layout->addLayout(columns);
    window->resize(800, 520);
    return window;
}

moxPopup *openPopup()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *popup = qobject_cast<moxPopup *>(widget))
            if (popup->isVisible())
                return popup;
    return nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "Usage: guishots <file.png> | --show\n";
        return 2;
    }
    moxColorButton *button = nullptr;
    QWidget *window = buildWindow(&button);
    if (args.at(1) == "--show") {
        window->show();
        const int code = app.exec();
        delete window;
        return code;
    }

    window->move(0, 0);
    window->show();
    QCoreApplication::processEvents();

    // Open the popup grid as a left click does, and highlight one cell in it.
    const QPoint at(10, 10);
    QMouseEvent press(QEvent::MouseButtonPress, at, button->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(button, &press);
    moxPopup *popup = openPopup();
    if (!popup) {
        QTextStream(stderr) << "the colour popup did not open\n";
        return 1;
    }
    auto *grid = qobject_cast<moxColorGrid *>(popup->widget());
    const int step = grid->cellSize() + 1;
    const QPoint cell(5 * step + 7, 20 * step + 7);
    QMouseEvent move(QEvent::MouseMove, cell, grid->mapToGlobal(cell), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(grid, &move);
    QCoreApplication::processEvents();

    const QRect windowRect = window->geometry();
    const QRect popupRect = popup->geometry();
    const QRect all = windowRect.united(popupRect);
    QImage image(all.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.drawPixmap(windowRect.topLeft() - all.topLeft(), window->grab());
        painter.drawPixmap(popupRect.topLeft() - all.topLeft(), popup->grab());
    }
    const bool ok = image.save(args.at(1), "PNG");
    QTextStream(stdout) << (ok ? "wrote " : "FAILED ") << args.at(1) << "\n";
    popup->close();
    delete window;
    QCoreApplication::processEvents();
    return ok ? 0 : 1;
}
