/*
 * Builds node compositions as text, runs them in one shared composer and hosts the workspace
 * around it. A click slot goes through runSlot(): updateComposition() refills the tables in d and
 * has the composer read their text, then runProcess() runs it, refreshes the panels concerned and
 * empties the composer. Opening a project or graphs-data file skips the tables: the composer reads
 * the file, its nodes are checked before anything runs, and the same runProcess() follows.
 * onHJBClicked() also sets the user's value-function file aside around its run.
 */
#include "kelvaraComposerTab.h"
#include "kelvaraComposerTab_p.h"

#include <kelvaraGui/kelvaraHJBTab>
#include <kelvaraGui/kelvaraHJBView>
#include <kelvaraGui/kelvaraPDFTab>
#include <kelvaraGui/kelvaraPDFView>
#include <kelvaraGui/kelvaraPortfolioTab>
#include <kelvaraGui/kelvaraPortfolioView>
#include <kelvaraGui/kelvaraSpotTab>
#include <kelvaraGui/kelvaraSpotView>
#include <kelvaraGui/kelvaraTabFrame>

#include <kelvaraComposer/kelvaraComposer>
#include <kelvaraComposer/kelvaraComposerFactory>
#include <kelvaraCore/kelvaraValueFunctionFile>
#include <kelvaraHJB/kelvaraAbstractSparseSystemSolver>
#include <moxComposer/moxComposerCompass>
#include <moxComposer/moxComposerEvaluator>
#include <moxComposer/moxComposerFactoryView>
#include <moxComposer/moxComposerGraph>
#include <moxComposer/moxComposerNode>
#include <moxComposer/moxComposerNodeFile>
#include <moxComposer/moxComposerScene>
#include <moxComposer/moxComposerSceneNode>
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxComposer/moxComposerSceneNodeEditor>
#include <moxComposer/moxComposerSceneNodeLeaf>
#include <moxComposer/moxComposerView>
#include <moxCore/moxGlobal>
#include <moxCore/moxPluginManager>
#include <moxDistributed/moxDistributor>
#include <moxGui/moxSpacer>
#include <moxLog/moxLog>
#include <moxLog/moxLogView>
#include <moxNotification/moxNotificationDisplay>
#include <moxNotification/moxNotify>

#include <QAction>
#include <QButtonGroup>
#include <QEvent>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QProgressDialog>
#include <QPushButton>
#include <QSet>
#include <QSplitter>
#include <QTemporaryFile>
#include <QToolBar>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// Fills the node library on its first show: listing a few hundred node types with their tags
// costs more than a tab that never shows its workspace should pay.
class LibraryFiller : public QObject
{
public:
    // The view is the parent, so a filler whose view is never shown is deleted along with it.
    LibraryFiller(moxComposerFactoryView *view, moxComposerFactory *factory)
        : QObject(view), view(view), factory(factory)
    {
        view->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == view && event->type() == QEvent::Show) {
            view->removeEventFilter(this);
            // A factory given to the view before its first show is kept.
            if (!view->factory())
                view->setFactory(factory);
            // Deferred, because this object's own eventFilter() is still running.
            deleteLater();
        }
        // False lets the show event go on to the view; the filter just listens.
        return false;
    }

private:
    moxComposerFactoryView *view;
    moxComposerFactory *factory;
};

// The node types that the data-only and graphs-data builders write: the only ones an opened project
// or graphs-data file may hold.
const QSet<QString> &openableTypes()
{
    // Matched exactly, letter case included. A type that a builder starts to write has to be added
    // here as well, or the files holding it are refused on opening.
    static const QSet<QString> types{"string",
                                     "real",
                                     "integer",
                                     "file",
                                     "stringList",
                                     "array_scalar",
                                     "array_scalar_set",
                                     "kelvaraPowerPlant",
                                     "kelvaraPowerArray",
                                     "kelvaraTax",
                                     "kelvaraUtility",
                                     "kelvaraEmission",
                                     "kelvaraWealth",
                                     "kelvaraControl",
                                     "kelvaraData",
                                     "kelvaraSpot",
                                     "kelvaraPlotCurves",
                                     "kelvaraPlotView",
                                     "kelvaraPlot3DView",
                                     "kelvaraChartView",
                                     "kelvaraMultipleViews"};
    return types;
}

} // namespace

kelvaraComposerTab::kelvaraComposerTab(QWidget *parent) : QFrame(parent), d(new kelvaraComposerTabPrivate)
{
    d->distributor = new moxDistributor(this);
    // Hidden to agree with the Composition button, which starts checked below; switchToDstrb()
    // shows it.
    d->distributor->hide();

    d->composer = new kelvaraComposer(this);
    d->composer->view()->setBackgroundBrush(Qt::white);
    d->composer->view()->setCacheMode(QGraphicsView::CacheBackground);

    d->modified = false;

    // Without the stack and the graph the inspector's port and block edits would do nothing.
    d->nodeEditor = new moxComposerSceneNodeEditor;
    d->nodeEditor->setObjectName(QStringLiteral("nodeEditor"));
    d->nodeEditor->setScene(d->composer->scene());
    d->nodeEditor->setStack(d->composer->stack());
    d->nodeEditor->setGraph(d->composer->graph());
    d->factoryView = new moxComposerFactoryView;
    d->factoryView->setObjectName(QStringLiteral("factoryView"));
    new LibraryFiller(d->factoryView, d->composer->factory());

    d->logView = new moxLogView;

    // This action and the distribution one appear in no menu or tool bar. Adding them to the tab
    // itself is what makes their shortcuts work.
    QAction *compositionAction = new QAction(QStringLiteral("Switch to composition perspective"), this);
    compositionAction->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_1));
    addAction(compositionAction);
    QAction *distributionAction = new QAction(QStringLiteral("Switch to distributed perspective"), this);
    distributionAction->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_2));
    addAction(distributionAction);

    QToolBar *toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolBar->setIconSize(QSize(32, 32));
    struct Row
    {
        const char *text;
        const char *icon;
        QKeySequence shortcut;
    };
    // The order of the rows matters: the connections below pick the actions by index, so a row
    // moved here would trigger another row's slot.
    const Row rows[5] = {
        {"Run", ":kelvaraGui/pixmaps/run_active.png", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)},
        {"Step", ":kelvaraGui/pixmaps/step_active.png", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)},
        {"Cont", ":kelvaraGui/pixmaps/continue_active.png", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
        {"Next", ":kelvaraGui/pixmaps/continue_active.png", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T)},
        {"Stop", ":kelvaraGui/pixmaps/stop_active.png", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Period)},
    };
    QAction *runActions[5];
    for (int i = 0; i < 5; ++i) {
        runActions[i] = toolBar->addAction(QIcon(QLatin1String(rows[i].icon)), QLatin1String(rows[i].text));
        runActions[i]->setShortcut(rows[i].shortcut);
    }

    QFrame *segments = new QFrame;
    segments->setObjectName(QStringLiteral("mainWindowSegmentedButtons"));
    d->compositionButton = new QPushButton(QStringLiteral("Composition"), segments);
    d->compositionButton->setObjectName(QStringLiteral("mainWindowSegmentedButtonLeft"));
    d->compositionButton->setFixedSize(75, 25);
    d->compositionButton->setCheckable(true);
    d->compositionButton->setChecked(true);
    d->distributionButton = new QPushButton(QStringLiteral("Distribution"), segments);
    d->distributionButton->setObjectName(QStringLiteral("mainWindowSegmentedButtonMiddle"));
    d->distributionButton->setFixedSize(75, 25);
    d->distributionButton->setCheckable(true);
    QButtonGroup *group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(d->compositionButton);
    group->addButton(d->distributionButton);
    QHBoxLayout *segmentsLayout = new QHBoxLayout(segments);
    segmentsLayout->setContentsMargins(0, 0, 0, 0);
    segmentsLayout->setSpacing(11);
    segmentsLayout->addWidget(d->compositionButton);
    segmentsLayout->addWidget(d->distributionButton);

    toolBar->addWidget(new moxSpacer);
    toolBar->addWidget(new moxNotificationDisplay);
    toolBar->addWidget(new moxSpacer);
    toolBar->addWidget(segments);

    // The tool bar drives the composer directly, not through runProcess(): such a run gets no
    // progress dialog and no panel refresh from there, and its nodes are not cleared afterwards.
    connect(runActions[0], &QAction::triggered, d->composer, &kelvaraComposer::run);
    connect(runActions[1], &QAction::triggered, d->composer, &kelvaraComposer::step);
    connect(runActions[2], &QAction::triggered, d->composer, &kelvaraComposer::cont);
    connect(runActions[3], &QAction::triggered, d->composer, &kelvaraComposer::next);
    connect(runActions[4], &QAction::triggered, d->composer, &kelvaraComposer::stop);
    connect(compositionAction, &QAction::triggered, this, &kelvaraComposerTab::switchToCompo);
    connect(d->compositionButton, &QPushButton::pressed, this, &kelvaraComposerTab::switchToCompo);
    connect(distributionAction, &QAction::triggered, this, &kelvaraComposerTab::switchToDstrb);
    connect(d->distributionButton, &QPushButton::pressed, this, &kelvaraComposerTab::switchToDstrb);
    connect(d->composer, &kelvaraComposer::modified, this, &kelvaraComposerTab::setModified);
    connect(d->composer, &kelvaraComposer::evaluationStopped, this, &kelvaraComposerTab::updatePlotTitles);

    QSplitter *left = new QSplitter(Qt::Vertical);
    left->addWidget(d->factoryView);
    left->addWidget(d->nodeEditor);
    left->addWidget(d->distributor);
    left->addWidget(d->composer->compass());
    // The tab has not been laid out yet, so just the ratio of the four values counts: equal shares
    // for the four panes.
    const int quarter = height() / 4;
    left->setSizes({quarter, quarter, quarter, quarter});

    d->mainSplitter = new QSplitter(Qt::Horizontal);
    d->mainSplitter->addWidget(left);
    d->mainSplitter->addWidget(d->composer);
    // With factors 1 and 150 nearly all of the width gained on a resize goes to the composer, not
    // to the left column.
    d->mainSplitter->setStretchFactor(0, 1);
    d->mainSplitter->setStretchFactor(1, 150);

    QWidget *logArea = new QWidget;
    QHBoxLayout *logLayout = new QHBoxLayout(logArea);
    logLayout->setContentsMargins(0, 0, 0, 0);
    logLayout->setSpacing(0);
    logLayout->addWidget(d->logView);

    QSplitter *outer = new QSplitter(Qt::Vertical);
    outer->addWidget(d->mainSplitter);
    outer->addWidget(logArea);

    moxNotify(QStringLiteral("Discovered %1 plugins").arg(moxPluginManager::instance()->plugins().size()),
              5000);

    QVBoxLayout *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(outer);

    setStyleSheet(moxReadFile(QStringLiteral(":kelvaraGui/kelvaraComposerTab.qss")));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

kelvaraComposerTab::~kelvaraComposerTab()
{
    delete d;
}

// The tabs are optional: compositionOpen() and runProcess() test each pointer before use, and the
// panel of a tab that is not set is neither refreshed nor cleared.
void kelvaraComposerTab::setSpotTab(kelvaraSpotTab *tab)
{
    d->spotTab = tab;
}

void kelvaraComposerTab::setPortfolioTab(kelvaraPortfolioTab *tab)
{
    d->portfolioTab = tab;
}

void kelvaraComposerTab::setPDFTab(kelvaraPDFTab *tab)
{
    d->pdfTab = tab;
}

void kelvaraComposerTab::setHJBTab(kelvaraHJBTab *tab)
{
    d->hjbTab = tab;
}

kelvaraSpotTab *kelvaraComposerTab::spotTab() const
{
    return d->spotTab;
}

kelvaraPortfolioTab *kelvaraComposerTab::portfolioTab() const
{
    return d->portfolioTab;
}

kelvaraPDFTab *kelvaraComposerTab::pdfTab() const
{
    return d->pdfTab;
}

kelvaraHJBTab *kelvaraComposerTab::hjbTab() const
{
    return d->hjbTab;
}

kelvaraComposer *kelvaraComposerTab::composer() const
{
    return d->composer;
}

const kelvaraCompositionTables &kelvaraComposerTab::tables() const
{
    return d->tables;
}

bool kelvaraComposerTab::titlesFlag() const
{
    return d->titles;
}

void kelvaraComposerTab::setModified(bool modified)
{
    d->modified = modified;
}

bool kelvaraComposerTab::isComposerModified() const
{
    return d->modified;
}

bool kelvaraComposerTab::open(const QString &path)
{
    return d->composer->open(path);
}

// Only top-level nodes of the value, model, curve and view types, and no file value to download or
// wired name input:
// anything else could write files, download or run plugins as the file is opened.
static bool onlyOpenableNodes(moxComposerScene *scene, const QString &path)
{
    for (moxComposerSceneNode *item : scene->root()->nodes()) {
        moxComposerNode *node = item->wrapee();
        const QString type = node ? node->type() : QString();
        // An item without a wrapped node has an empty type, which is not in the set, so it is
        // refused too. The leaf test turns away a composite whatever its type says, since its
        // inner nodes are not walked here.
        if (!dynamic_cast<moxComposerSceneNodeLeaf *>(item) || !openableTypes().contains(type)) {
            moxWarn() << "The file" << qPrintable(path) << "holds a node of type" << qPrintable(type)
                      << "titled" << qPrintable(item->title())
                      << "that a project does not hold; nothing is run";
            return false;
        }
        if (auto *file = dynamic_cast<moxComposerNodeFile *>(node)) {
            // A wired name input replaces the stored value as the node runs.
            if (!item->inputEdges().isEmpty()) {
                moxWarn() << "The file" << qPrintable(path) << "holds a file node"
                          << qPrintable(item->title()) << "that takes its name from another node; nothing is run";
                return false;
            }
            // The bare prefix also covers https in any letter case. A local name that happens to
            // begin with it, such as httpdata.txt, is refused as well.
            if (file->value().startsWith(QLatin1String("http"), Qt::CaseInsensitive)) {
                moxWarn() << "The file" << qPrintable(path) << "holds a file node"
                          << qPrintable(item->title()) << "that names a download; nothing is run";
                return false;
            }
        }
    }
    return true;
}

bool kelvaraComposerTab::compositionOpen(const QString &path)
{
    moxComposerScene *scene = d->composer->scene();
    // What the editor holds is kept like an earlier run's nodes; nothing of a refused project ran,
    // so its nodes go at once.
    if (!scene->root()->nodes().isEmpty())
        d->composer->clear();
    // Taken after the clear above and before open(), so the count separates the nodes kept for
    // earlier runs from those the refused project adds.
    const int kept = scene->keptCount();
    if (!open(path) || !onlyOpenableNodes(scene, path)) {
        d->composer->clear();
        scene->releaseKept(kept);
        return false;
    }
    // The tabs are cleaned once the file has passed the checks, so a refused project leaves their
    // present contents alone.
    if (d->spotTab)
        d->spotTab->clean();
    if (d->portfolioTab)
        d->portfolioTab->clean();
    if (d->pdfTab)
        d->pdfTab->clean();
    if (d->hjbTab)
        d->hjbTab->clean();
    // The panels no longer show the earlier runs' curves: the nodes kept for them go.
    if (d->spotTab && d->portfolioTab && d->pdfTab && d->hjbTab)
        scene->releaseKept();
    // These updates have to come before runProcess(), which empties the composer at its end.
    updateSpotTab();
    updatePortfolioTab();
    updatePDFTab();
    updateHJBTab();
    runProcess(AllGraphs, QStringLiteral("Graphs"));
    // The project's value-function file may wait under another name since an interrupted run.
    if (d->hjbTab) {
        const QString recovered = recoverValueFunctionFile(d->hjbTab->valueFunctionHJBFileName());
        if (!recovered.isEmpty())
            QMessageBox::warning(nullptr, QStringLiteral("Kel Vara"), recovered, QMessageBox::Ok);
    }
    return true;
}

bool kelvaraComposerTab::compositionAddGraphs(const QString &path, CompositionType type)
{
    // Stays false while the file is read and checked; an accepted file turns it on just before its
    // run. Unlike compositionOpen(), this method neither cleans the tabs nor releases kept nodes.
    d->titles = false;
    if (!open(path)) {
        d->composer->clear();
        return false;
    }
    if (!onlyOpenableNodes(d->composer->scene(), path)) {
        d->composer->clear();
        return false;
    }
    d->titles = true;
    runProcess(type, QString());
    return true;
}

bool kelvaraComposerTab::save(const QString &path, moxComposerWriter::Type type)
{
    return d->composer->save(path, type);
}

bool kelvaraComposerTab::compositionSave(const QString &path, moxComposerWriter::Type type,
                                         CompositionType composition)
{
    // The save writes what the composer holds, so the composition is rebuilt from the tables
    // first. When that fails, save() is not called and no file is touched.
    if (!updateComposition(composition))
        return false;
    return save(path, type);
}

bool kelvaraComposerTab::updateComposition(CompositionType type)
{
    // The tables are members and still hold the last composition; without this its rows would be
    // joined to the new ones.
    clearTables();
    uint id = 0;
    int x = 0;
    int y = 0;
    build(type, id, x, y);
    // Checked after build(), since a name is also compared with the titles the composition already
    // holds, and before read(), so that a refused name does not reach the composer. An empty
    // refusedPlant means that all names passed.
    d->checkPlantNames();
    if (!d->refusedPlant.isEmpty()) {
        moxWarn()
            << "The power plant name" << qPrintable(d->refusedPlant)
            << "cannot stand as a title (a blank, a double quote, markup, or a title the composition holds"
               " already); nothing is built, run or saved";
        return false;
    }
    if (d->composer->read(compositionText()))
        return true;
    moxWarn() << "The composition of type" << int(type) << "was not read; nothing is run or saved";
    return false;
}

QString kelvaraComposerTab::createXmlData(const QString &parent) const
{
    return d->tables.createXmlData(parent);
}

QString kelvaraComposerTab::compositionText() const
{
    return d->tables.text();
}

QString kelvaraComposerTab::progressLabel(const QString &label)
{
    // The label "Spot" gives "Spot simulation in progress...", and the empty label used for added
    // graphs gives "Update...".
    return label.isEmpty() ? QStringLiteral("Update...")
                           : label + QLatin1String(" simulation in progress...");
}

void kelvaraComposerTab::runProcess(CompositionType type, const QString &label)
{
    // The call blocks its caller but keeps serving events: it returns when the run has ended, the
    // panels are refreshed or emptied and the composer is cleared. The dialog and the watcher can
    // therefore live on the stack, although the run itself works in the background.
    QProgressDialog dialog;
    dialog.setLabelText(progressLabel(label));
    // A run reports the range (0, 0): reaching its maximum must not close the dialog before the end.
    dialog.setAutoReset(false);
    QFutureWatcher<void> watcher;

    connect(&watcher, &QFutureWatcher<void>::finished, &dialog, &QProgressDialog::reset);
    connect(&dialog, &QProgressDialog::canceled, &watcher, &QFutureWatcher<void>::cancel);
    // Cancelling the future alone would not reach the evaluation, so the composer is told to stop
    // as well.
    connect(&dialog, &QProgressDialog::canceled, d->composer, &kelvaraComposer::stop);
    connect(&watcher, &QFutureWatcher<void>::progressRangeChanged, &dialog, &QProgressDialog::setRange);
    connect(&watcher, &QFutureWatcher<void>::progressValueChanged, &dialog, &QProgressDialog::setValue);

    kelvaraSpotView *spotPanel = d->spotTab ? d->spotTab->spotView() : nullptr;
    kelvaraPortfolioView *portfolioPanel = d->portfolioTab ? d->portfolioTab->portfolioView() : nullptr;
    kelvaraPDFView *pdfPanel = d->pdfTab ? d->pdfTab->pdfView() : nullptr;
    kelvaraHJBView *hjbPanel = d->hjbTab ? d->hjbTab->hjbView() : nullptr;
    // The flags choose which panels are refreshed at the end, or emptied after an error.
    // ControlPath sets just portfolio, AllGraphs sets all four, and HJBIndifferencePrice sets
    // none, so its run leaves the four panels alone. A new composition type has to be added here
    // for its panel to follow.
    const bool spot = type == SimulateSpot || type == SimulateSpotDayNight || type == SpotGraphsData ||
                      type == SpotCalibration || type == SpotCalibrationDayNight || type == AllGraphs;
    const bool portfolio = type == ControlPath || type == ControlPathGraphsData || type == AllGraphs;
    const bool pdf = type == PDF || type == PDFGraphsData || type == AllGraphs;
    const bool hjb = type == HJB || type == HJBIsolines || type == HJBGraphsData || type == AllGraphs;
    // Connected ahead of the panel refresh, and Qt calls slots in the order of connection, so the
    // calibrated parameters are read before the spot panel is laid out. The composer still holds
    // its nodes then, as clear() comes after the wait below.
    if ((type == SpotCalibration || type == SpotCalibrationDayNight) && d->spotTab)
        connect(&watcher, &QFutureWatcher<void>::finished, d->spotTab.data(),
                &kelvaraSpotTab::readComposerSpotParameters);
    if (spot && spotPanel)
        connect(&watcher, &QFutureWatcher<void>::finished, spotPanel, &kelvaraSpotView::updateViewLayout);
    if (portfolio && portfolioPanel)
        connect(&watcher, &QFutureWatcher<void>::finished, portfolioPanel, &kelvaraPortfolioView::updateView);
    if (pdf && pdfPanel)
        connect(&watcher, &QFutureWatcher<void>::finished, pdfPanel, &kelvaraPDFView::updateViewLayout);
    if (hjb && hjbPanel)
        connect(&watcher, &QFutureWatcher<void>::finished, hjbPanel, &kelvaraHJBView::updateViewLayout);

    // A stop requested while idle would end this run after one step.
    d->composer->evaluator()->reset();
    const QFuture<void> future = d->composer->run();
    // Set after all connections are made, so that even a run that ends at once still reports to
    // each of them.
    watcher.setFuture(future);

    dialog.exec();

    // Cancel closes the dialog while the current step may still be working. Going on to clear()
    // now would take the nodes away from under it.
    if (!watcher.isFinished()) {
        // A view node of the step under way waits for this thread: keep serving events.
        QEventLoop loop;
        connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
        if (!watcher.isFinished())
            loop.exec();
    }

    // A run ended by an exception (memory a grid cannot get, among others) leaves no half-drawn
    // results: its panels are emptied and the window says why.
    const QString error = d->composer->runError();
    if (!error.isEmpty()) {
        if (spot && spotPanel)
            spotPanel->clear();
        if (portfolio && portfolioPanel)
            portfolioPanel->clear();
        if (pdf && pdfPanel)
            pdfPanel->clear();
        if (hjb && hjbPanel)
            hjbPanel->clear();
    }
    // Reached after good, cancelled and failed runs alike, so the next composition starts from an
    // empty composer. The error text was copied before this.
    d->composer->clear();
    if (!error.isEmpty())
        kelvaraTabFrame::critical(runErrorMessage(label, error));
}

QString kelvaraComposerTab::runErrorMessage(const QString &label, const QString &error)
{
    // With the label "HJB" and the error "no memory" the text reads "The HJB run ended by an
    // error: no memory. Its graphs are cleared."; with an empty label it starts with "The update".
    return (label.isEmpty() ? QStringLiteral("The update") : QStringLiteral("The ") + label +
                                                                  QStringLiteral(" run")) +
           QStringLiteral(" ended by an error: ") + error + QStringLiteral(". Its graphs are cleared.");
}

void kelvaraComposerTab::runSlot(CompositionType type, const char *label)
{
    // A refused composition ends here with its warning in the log, and the panels keep what they
    // show. The caller gets no result back, which is why onHJBClicked() judges its run by the file
    // left on disk.
    if (updateComposition(type))
        runProcess(type, QLatin1String(label));
}

void kelvaraComposerTab::onSpotClicked()
{
    runSlot(SimulateSpot, "Spot");
}

void kelvaraComposerTab::onSpotDayNightClicked()
{
    runSlot(SimulateSpotDayNight, "Spot day/night");
}

void kelvaraComposerTab::onCalibrationClicked()
{
    runSlot(SpotCalibration, "Calibration");
}

void kelvaraComposerTab::onCalibrationDayNightClicked()
{
    runSlot(SpotCalibrationDayNight, "Calibration day/night");
}

void kelvaraComposerTab::onControlPathClicked()
{
    runSlot(ControlPath, "Control path");
}

void kelvaraComposerTab::onPDFClicked()
{
    runSlot(PDF, "PDF");
}

// Whether a value-function file holds every block its header promises (and nothing more).
static bool completeValueFunctionFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Each field is read at an absolute offset as four raw bytes, so it is taken in the byte order
    // of this machine. An offset past the end of a truncated file gives a short read and counts as
    // failure.
    auto field = [&file](long long offset, qint32 &value) {
        return file.seek(offset) && file.read(reinterpret_cast<char *>(&value), 4) == 4;
    };
    // The header is nE, then nE eight-byte values, nS, then nS eight-byte values, and the count.
    // With nE = 2 and nS = 3, nS stands at 4 + 16 = 20 and the count at 8 + 40 = 48. Each size
    // must be at least 1 before it is used for the next offset, and the 8LL factor keeps the
    // products in 64 bits.
    qint32 nE = 0, nS = 0, count = 0;
    if (!field(0, nE) || nE < 1 || !field(4 + 8LL * nE, nS) || nS < 1 || !field(8 + 8LL * (nE + nS), count))
        return false;
    const long long expected = kelvaraValueFunctionFile::fileSize(nE, nS, count);
    // Compares sizes and does not read the blocks themselves. A file that is too short or too long
    // fails, and so does a header for which no positive size comes out.
    return expected > 0 && file.size() == expected;
}

// The mark of the name under which a run keeps the user's earlier value-function file while it writes.
static const char *const asideMark = ".kelvara-aside-";

QString kelvaraComposerTab::recoverValueFunctionFile(const QString &path)
{
    // Returns the message for the user, or an empty string when nothing was left behind. A
    // complete file at path is not touched: the leftover stays where it is and the message just
    // names it.
    if (path.isEmpty())
        return QString();
    const QFileInfo info(path);
    // For curve.bin this matches names such as curve.bin.kelvara-aside-Ab12Cd. Hidden files are
    // included because a name that starts with a dot would be skipped otherwise. Sorting by time
    // puts the newest first; older leftovers stay in the directory.
    const QFileInfoList left =
        info.absoluteDir().entryInfoList(QStringList() << info.fileName() + QLatin1String(asideMark) + "*",
                                         QDir::Files | QDir::Hidden, QDir::Time);
    if (left.isEmpty())
        return QString();
    const QString newest = left.first().absoluteFilePath();
    // Without a complete file of its own the name gets the earlier file back.
    if (!completeValueFunctionFile(path)) {
        // QFile::rename() does not overwrite, so the incomplete file has to go first. If the
        // rename fails, the leftover keeps its name and the message below tells where it is.
        QFile::remove(path);
        if (QFile::rename(newest, path)) {
            moxWarn() << "A run that was interrupted left the earlier value-function file at"
                      << qPrintable(newest) << "; it is put back as" << qPrintable(path);
            return QStringLiteral("A run that was interrupted left the earlier value-function file at %1; "
                                  "it is put back as %2.")
                .arg(newest, path);
        }
    }
    moxWarn() << "A run that was interrupted left an earlier value-function file at" << qPrintable(newest);
    return QStringLiteral("A run that was interrupted left an earlier value-function file at %1.").arg(newest);
}

// While a run that writes the value function lasts, the user's earlier file waits beside it; it
// comes back when the run leaves no complete file. The run ends with the count of its solves that did
// not converge, a Warn line when there is any.
void kelvaraComposerTab::onHJBClicked()
{
    // Reports from its destructor, so every return below is covered. As the first local of the
    // function it is destroyed last, after the value-function file has been put in order. The
    // constructor resets the tally so that earlier runs are not counted, and a click that ran no
    // solve reports nothing.
    struct SolveReport
    {
        SolveReport() { kelvaraAbstractSparseSystemSolver::resetTally(); }
        ~SolveReport()
        {
            const kelvaraAbstractSparseSystemSolver::Tally tally = kelvaraAbstractSparseSystemSolver::tally();
            const QString line = kelvaraAbstractSparseSystemSolver::tallyLine(tally);
            // A run with unconverged solves must not look like a good one: said in the window too.
            if (tally.notConverged > 0) {
                moxWarn() << qPrintable(line);
                QMessageBox::warning(nullptr, QStringLiteral("Kel Vara"), line, QMessageBox::Ok);
            }
            else if (tally.solves > 0)
                moxNotify(line, 4000);
        }
    } report;
    // The path is filled just when the HJB tab exists and writeValueFunctionHJBFile() returns 0.
    // Otherwise it stays empty and the run goes ahead without any file handling.
    const QString path = d->hjbTab && d->hjbTab->writeValueFunctionHJBFile() == 0
                             ? d->hjbTab->valueFunctionHJBFileName()
                             : QString();
    if (path.isEmpty()) {
        runSlot(HJB, "HJB");
        return;
    }
    // An earlier run that ended without putting its file back (a crash, a kill) left it aside.
    const QString recovered = recoverValueFunctionFile(path);
    // Recovery comes before the file is set aside below. The other way round, it would find this
    // run's own aside file, take it for a leftover and put it back at once.
    if (!recovered.isEmpty())
        QMessageBox::warning(nullptr, QStringLiteral("Kel Vara"), recovered, QMessageBox::Ok);
    // The earlier file waits under a fresh temporary name of its directory, which no user file has.
    QString aside;
    // True means that the user's file now lies under the aside name and has to be deleted or put
    // back before this function ends.
    bool kept = false;
    if (QFile::exists(path)) {
        // Opening creates an empty file under a unique name, which reserves that name. The
        // absolute path keeps it in the directory of the original, so the rename does not cross
        // file systems.
        QTemporaryFile place(QFileInfo(path).absoluteFilePath() + QLatin1String(asideMark) +
                             QLatin1String("XXXXXX"));
        // With automatic removal left on, the destructor would delete whatever lies under that
        // name, and by then that is the user's earlier file.
        place.setAutoRemove(false);
        if (place.open()) {
            aside = place.fileName();
            place.close();
            // POSIX rename replaces the empty placeholder in one step.
            kept = std::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) == 0;
            // The rename failed, so the aside name still holds the empty placeholder; left there,
            // it would later be taken for an interrupted run's file.
            if (!kept)
                QFile::remove(aside);
        }
        if (!kept) {
            moxWarn() << "The value-function file" << qPrintable(path)
                      << "cannot be set aside while the run writes; nothing is run";
            return;
        }
    }
    runSlot(HJB, "HJB");
    // The test looks at the file, not at how the run ended: a refused composition, a cancel and an
    // error all leave it to the size check. The earlier file is given up once a complete one
    // stands in its place.
    if (completeValueFunctionFile(path)) {
        if (kept)
            QFile::remove(aside);
        return;
    }
    // Clears away a partial file, which would also block the rename below. Without an earlier file
    // the path is simply left empty.
    QFile::remove(path);
    if (kept) {
        QFile::rename(aside, path);
        moxWarn() << "The run wrote no complete value-function file" << qPrintable(path)
                  << "; the earlier file is put back";
    } else {
        moxWarn() << "The run wrote no complete value-function file" << qPrintable(path) << "; it is removed";
    }
}

void kelvaraComposerTab::onHJBIndifferencePriceClicked()
{
    runSlot(HJBIndifferencePrice, "HJBIndifferencePrice");
}

void kelvaraComposerTab::onHJBIsolinesClicked()
{
    runSlot(HJBIsolines, "HJBIsolines");
}

void kelvaraComposerTab::switchToCompo()
{
    moxNotify(QStringLiteral("Composition workspace"), 2000);
    // The shortcut gets here without a button press, so the button is checked by hand, and the
    // exclusive group unchecks the other one. Signals are held back meanwhile and then set to
    // their former state.
    const bool blocked = d->compositionButton->blockSignals(true);
    d->compositionButton->setChecked(true);
    d->compositionButton->blockSignals(blocked);
    d->factoryView->show();
    d->nodeEditor->show();
    d->composer->compass()->show();
    d->distributor->hide();
}

void kelvaraComposerTab::switchToDstrb()
{
    moxNotify(QStringLiteral("Distribution workspace"), 2000);
    const bool blocked = d->distributionButton->blockSignals(true);
    d->distributionButton->setChecked(true);
    d->distributionButton->blockSignals(blocked);
    // The reverse of switchToCompo(): a panel added to one workspace has to be shown in one of
    // these methods and hidden in the other.
    d->factoryView->hide();
    d->nodeEditor->hide();
    d->composer->compass()->hide();
    d->distributor->show();
}

// The QWidget versions of these three handlers ignore the event, which passes it on to the parent.
// The empty bodies leave it accepted, so mouse events on the bare area of the tab end here.
void kelvaraComposerTab::mousePressEvent(QMouseEvent *) {}

void kelvaraComposerTab::mouseReleaseEvent(QMouseEvent *) {}

void kelvaraComposerTab::mouseMoveEvent(QMouseEvent *) {}
