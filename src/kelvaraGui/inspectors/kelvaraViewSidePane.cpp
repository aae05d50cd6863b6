/*
 * Builds a fixed, narrow tool bar and turns clicks on its three actions into signals. Settings and
 * export clicks are forwarded directly. A full-screen click first goes through setIconFullScreen,
 * which flips the button's text, picture and stored flag before announcing the new state.
 */
#include "kelvaraViewSidePane.h"
#include "kelvaraViewSidePane_p.h"

#include <moxGui/moxSpacer>

#include <QAction>
#include <QFile>
#include <QIcon>

namespace {

// Doubles as the state marker: setIconFullScreen compares the button's text with it to tell which
// way to switch, so the text must not be changed elsewhere.
const char *const showText = "Show fullscreen";

// The full-screen pictures are the GUI program's resources: elsewhere (the console solver) no icon.
QIcon programIcon(const QString &path)
{
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

} // namespace

kelvaraViewSidePane::kelvaraViewSidePane(QWidget *parent)
    : QToolBar(parent), d(new kelvaraViewSidePanePrivate)
{
    setFloatable(false);
    setMovable(false);
    setOrientation(Qt::Vertical);
    setIconSize(QSize(24, 24));
    // The fixed width overrides the 30 that sizeHint offers.
    setFixedWidth(25);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);

    d->settingsAction = addAction(QIcon(QStringLiteral(":kelvaraGui/pixmaps/settings_icon.png")),
                                  QStringLiteral("Setting..."));
    d->settingsAction->setToolTip(QStringLiteral("Plot view settings"));
    d->settingsAction->setCheckable(true);
    d->settingsAction->setChecked(false);
    // The action is checkable, so triggered carries the new checked state, which becomes the show
    // argument: first click true, second click false.
    connect(d->settingsAction, &QAction::triggered, this, &kelvaraViewSidePane::showSettings);

    d->exportAction =
        addAction(QIcon(QStringLiteral(":kelvaraGui/pixmaps/graphexport.png")), QStringLiteral("Export..."));
    d->exportAction->setToolTip(QStringLiteral("Export graph"));
    connect(d->exportAction, &QAction::triggered, this, &kelvaraViewSidePane::exportView);

    moxSpacer *spacer = new moxSpacer(this, 0, 0);
    spacer->setMinimumSize(0, 0);
    // Takes up the free height and so pushes the action added after it to the bottom.
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    addWidget(spacer);

    d->fullScreenAction = addAction(programIcon(QStringLiteral(":kelvara/pixmaps/fullscreen.png")),
                                    QString::fromLatin1(showText));
    // Without its picture the button would show the start of its text, cut to the bar's width: a sign
    // instead (the text stays the tool tip).
    if (d->fullScreenAction->icon().isNull())
        d->fullScreenAction->setIconText(QString(QChar(0x2922)));
    connect(d->fullScreenAction, &QAction::triggered, this, &kelvaraViewSidePane::setIconFullScreen);
}

kelvaraViewSidePane::~kelvaraViewSidePane()
{
    delete d;
}

bool kelvaraViewSidePane::fullScreenState() const
{
    return d->fullScreen;
}

QSize kelvaraViewSidePane::sizeHint() const
{
    return QSize(30, 100);
}

QAction *kelvaraViewSidePane::settingsAction() const
{
    return d->settingsAction;
}

QAction *kelvaraViewSidePane::exportAction() const
{
    return d->exportAction;
}

QAction *kelvaraViewSidePane::fullScreenAction() const
{
    return d->fullScreenAction;
}

// The button names what the next click will do. From "Show fullscreen" a click stores and emits
// true and the text becomes "Restore view"; the next click takes the other branch and emits false.
void kelvaraViewSidePane::setIconFullScreen()
{
    bool state;
    if (d->fullScreenAction->text() != QLatin1String(showText)) {
        d->fullScreenAction->setIcon(programIcon(QStringLiteral(":kelvara/pixmaps/fullscreen.png")));
        d->fullScreenAction->setText(QString::fromLatin1(showText));
        state = false;
    } else {
        d->fullScreenAction->setIcon(programIcon(QStringLiteral(":kelvara/pixmaps/restore.png")));
        d->fullScreenAction->setText(QStringLiteral("Restore view"));
        state = true;
    }
    // Stored before the signal, so a slot that calls fullScreenState already gets the new value.
    d->fullScreen = state;
    emit switchFullScreen(state);
}
