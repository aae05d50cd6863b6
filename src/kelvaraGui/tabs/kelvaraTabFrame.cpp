/*
 * Gives the analysis tabs their common building blocks as static functions that keep no state
 * between calls. A tab builds its sections first, stacks them into a column, then lays the column
 * out beside its panel; the column's width is taken from the finished content, so this order
 * matters. Field values pass through text in both directions, and bad text becomes 0 instead of an
 * error. The graphs dialogs take their filters and suffix from one table. The failure checks turn
 * a path that cannot be read or written into a short reason for the message box.
 */
#include "kelvaraTabFrame.h"

#include <kelvaraGui/kelvaraGroupBox>
#include <kelvaraGui/kelvaraPushButton>
#include <kelvaraGui/kelvaraScrollArea>

#include <moxComposer/moxComposerDocument>
#include <moxCore/moxGlobal.h>

#include <QBoxLayout>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QMessageBox>
#include <QSaveFile>
#include <QSplitter>

#include <cmath>
#include <limits>

namespace {

const char *const dialogStyleSheet = "background-color: none ; color: none;";

// Cuts the fraction off before the range test: "2.9" gives 2 and "-2.9" gives -2, and for int
// "2147483647.5" still passes as 2147483647. The test is written as a negated "in range" because
// each comparison with not-a-number is false, which leads to the return of 0.
template <typename T> T truncated(const QLineEdit *field)
{
    const double value = std::trunc(kelvaraTabFrame::real(field));
    // Out of range and not-a-number texts would be undefined behaviour in the cast.
    if (!(value >= double(std::numeric_limits<T>::min()) && value <= double(std::numeric_limits<T>::max())))
        return 0;
    return T(value);
}

} // namespace

// A missing field reads 0 just as a bad text does, so callers cannot tell the two apart. The
// conversion follows the C locale: "1.5" is read, while "1,5" gives 0.
double kelvaraTabFrame::real(const QLineEdit *field)
{
    return field ? field->text().toDouble() : 0.0;
}

int kelvaraTabFrame::truncatedInteger(const QLineEdit *field)
{
    return truncated<int>(field);
}

qint64 kelvaraTabFrame::truncatedInteger64(const QLineEdit *field)
{
    return truncated<qint64>(field);
}

// Stricter than the truncating readers: "12.7" and "1e3" give 0 here, but 12 and 1000 there. Base
// 10 is fixed, so "010" is ten.
int kelvaraTabFrame::integer(const QLineEdit *field)
{
    return field ? field->text().toInt(nullptr, 10) : 0;
}

QString kelvaraTabFrame::realText(double value)
{
    return moxComposerShortNumber(value);
}

void kelvaraTabFrame::setReal(QLineEdit *field, const double &value)
{
    if (!field)
        return;
    field->setText(realText(value));
    // A value wider than the field shows its sign and leading digits, not its last ones.
    if (!field->hasFocus())
        field->setCursorPosition(0);
}

// Like setReal(), does nothing for a missing field, so a caller need not check for rows its tab
// does not have.
void kelvaraTabFrame::setInteger(QLineEdit *field, const qint64 &value)
{
    if (field)
        field->setText(QString::number(value));
}

QString kelvaraTabFrame::helpPage(const QString &page)
{
    return moxReadFile(QStringLiteral(":kelvaraGui/doc/") + page + QStringLiteral(".html"));
}

// The section and the widgets of its rows start without a parent; the section gets one when
// createColumn() joins it into the frame.
kelvaraGroupBox *kelvaraTabFrame::createSection(const QString &title, const Rows &rows, const QString &page)
{
    kelvaraGroupBox *section = new kelvaraGroupBox(title, 2, nullptr);
    for (const QPair<QString, QWidget *> &row : rows)
        section->addRow(row.first, row.second, QString(), 0, 0);
    if (!page.isEmpty())
        section->setWhatsThis(helpPage(page));
    return section;
}

kelvaraGroupBox *kelvaraTabFrame::createGraphsSection(QWidget *tab, QObject *panel, const QString &page)
{
    kelvaraPushButton *add = new kelvaraPushButton(QStringLiteral("Open"));
    kelvaraPushButton *exportData = new kelvaraPushButton(QStringLiteral("Save"));
    kelvaraPushButton *exportImage = new kelvaraPushButton(QStringLiteral("Save"));
    kelvaraGroupBox *section =
        createSection(QStringLiteral("Graphs"),
                      Rows() << qMakePair(QStringLiteral("Add data"), (QWidget *)add)
                             << qMakePair(QStringLiteral("Export data"), (QWidget *)exportData)
                             << qMakePair(QStringLiteral("Export as image"), (QWidget *)exportImage),
                      page);
    // By name: each tab declares the two slots, each panel the signal.
    QObject::connect(add, SIGNAL(clicked()), tab, SLOT(addGraphsData()));
    // Connections by name are checked at run time only: a tab without this slot still compiles,
    // and the button then does nothing but leave a warning in the log.
    QObject::connect(exportData, SIGNAL(clicked()), tab, SLOT(exportGraphsData()));
    // Signal to signal: the click is passed on as the panel's own signal, so the tab takes no part
    // in the image export.
    QObject::connect(exportImage, SIGNAL(clicked()), panel, SIGNAL(exportGraphs()));
    return section;
}

kelvaraScrollArea *kelvaraTabFrame::createColumn(Tab tab, const QList<kelvaraGroupBox *> &sections)
{
    // Field widths are set before the sections are joined and measured, because fitColumn() below
    // reads the frame's size hint once and fixes the column to it.
    kelvaraGroupBox::resizeGroupBoxes(sections, 0, 100);
    QFrame *frame = new QFrame;
    QVBoxLayout *layout = new QVBoxLayout(frame);
    kelvaraGroupBox::joinGroupBoxes(sections, layout);

    kelvaraScrollArea *column = new kelvaraScrollArea;
    column->setWidget(frame);
    column->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With a size hint of 300 the HJB column becomes 310 wide and the others 300. There is no
    // horizontal bar to reach content beyond that width.
    fitColumn(column, tab == HJB ? 10 : 0);
    return column;
}

void kelvaraTabFrame::fitColumn(QScrollArea *column, int extraWidth)
{
    if (column && column->widget())
        column->setFixedWidth(column->widget()->sizeHint().width() + extraWidth);
}

// Installs a new box layout on the frame, so the frame must not have one yet. The layout also
// makes the frame the parent of the splitter, which in turn owns column and panel.
QSplitter *kelvaraTabFrame::layOut(Tab tab, QFrame *frame, QScrollArea *column, QWidget *panel)
{
    QSplitter *splitter = new QSplitter;
    splitter->addWidget(column);
    splitter->addWidget(panel);
    QBoxLayout *layout = nullptr;
    if (tab == ElectricityMarket) {
        layout = new QHBoxLayout(frame);
    } else {
        splitter->setStretchFactor(0, 1);
        splitter->setStretchFactor(1, 2);
        layout = new QVBoxLayout(frame);
    }
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(splitter);
    return splitter;
}

kelvaraTabFrame::GraphsData kelvaraTabFrame::graphsData(Tab tab)
{
    switch (tab) {
    case ElectricityMarket:
        return {5, QStringLiteral("kelvara electricity market graphs data (*.kvrEMGD)"),
                QStringLiteral("Electricity market graphs data (*.kvrEMGD)"), QStringLiteral("kvrEMGD")};
    case ProducerPortfolio:
        return {7, QStringLiteral("kelvara control path graphs data (*.kvrOPGD)"),
                QStringLiteral("Control path graphs data (*.kvrOPGD)"), QStringLiteral("kvrOPGD")};
    case Density:
        return {9, QStringLiteral("kelvara PDF graphs data (*.kvrPDFGD)"),
                QStringLiteral("PDF graphs data (*.kvrPDFGD)"), QStringLiteral("kvrPDFGD")};
    case HJB:
        break;
    }
    // HJB leaves the switch to arrive here, so the function returns a value on each path, even for
    // a number outside the enumeration.
    return {13, QStringLiteral("kelvara HJB graphs data (*.kvrHJBGD)"),
            QStringLiteral("HJB graphs data (*.kvrHJBGD)"), QStringLiteral("kvrHJBGD")};
}

QFileDialog *kelvaraTabFrame::createAddGraphsDialog(QWidget *tab, Tab kind)
{
    QFileDialog *dialog =
        new QFileDialog(tab, QObject::tr("Add graphs data"), QDir::homePath(), graphsData(kind).addFilter);
    // The style sheet set next reaches only a dialog drawn by Qt, not one of the platform.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setStyleSheet(QString::fromLatin1(dialogStyleSheet));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // This mode also accepts a typed name that does not exist, so the slot that receives the path
    // has to cope with a file it cannot open.
    dialog->setFileMode(QFileDialog::AnyFile);
    // Replaces the home folder given to the constructor: the dialog starts in the working
    // directory.
    dialog->setDirectory(QDir::currentPath());
    return dialog;
}

QFileDialog *kelvaraTabFrame::createExportGraphsDialog(QWidget *tab, Tab kind)
{
    const GraphsData data = graphsData(kind);
    QFileDialog *dialog =
        new QFileDialog(tab, QStringLiteral("Save graphs data as ..."), QDir::homePath(), data.addFilter);
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setStyleSheet(QString::fromLatin1(dialogStyleSheet));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // The option is a negative one: false keeps the question before an existing file is replaced.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog->setFileMode(QFileDialog::AnyFile);
    // Replaces the filter passed to the constructor, so the save dialog shows the shorter text.
    dialog->setNameFilters(QStringList() << data.exportFilter);
    dialog->setDirectory(QDir::currentPath());
    // Added when the typed name has no suffix: "run" becomes "run.kvrEMGD" for the electricity
    // market.
    dialog->setDefaultSuffix(data.suffix);
    return dialog;
}

void kelvaraTabFrame::openAddGraphsDialog(QWidget *tab, Tab kind)
{
    QFileDialog *dialog = createAddGraphsDialog(tab, kind);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // In a mode that selects one file, open() connects the dialog's fileSelected(QString) to the
    // slot, so the slot has to take a single QString.
    dialog->open(tab, SLOT(addGraphsData(QString)));
}

QString kelvaraTabFrame::execExportGraphsDialog(QWidget *tab, Tab kind)
{
    QFileDialog *dialog = createExportGraphsDialog(tab, kind);
    QString path;
    if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
        path = dialog->selectedFiles().first();
    // The path was copied out first, since the dialog and its list of files end here.
    delete dialog;
    return path;
}

void kelvaraTabFrame::critical(const QString &message)
{
    QMessageBox::critical(nullptr, QStringLiteral("Kel Vara"), message, QMessageBox::Ok);
}

// A path that does not exist passes the first test and gets its reason from the failed open; a
// folder is caught by the first test.
QString kelvaraTabFrame::readFailureReason(const QString &path)
{
    const QFileInfo info(path);
    // Checked before the open: opening a FIFO for reading blocks until a writer comes.
    if (info.exists() && !info.isFile())
        return QStringLiteral("not a regular file");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    return QString();
}

// The folder test comes first because a folder is no regular file either and would otherwise get
// the less helpful second text.
QString kelvaraTabFrame::writeFailureReason(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("a folder of that name exists");
    if (info.exists() && !info.isFile())
        return QStringLiteral("not a regular file");
    // The save file writes to a temporary file next to the target, so this open also finds a
    // folder in which no file can be created.
    QSaveFile probe(path);
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return probe.errorString();
    // One byte and its flush find a full disk; the destructor removes the uncommitted file.
    if (probe.write("\n", 1) != 1 || !probe.flush())
        return probe.errorString();
    probe.cancelWriting();
    return QString();
}

// Looks for the reason only now, after the caller's write has failed. If the probe succeeds, the
// message ends after the path.
QString kelvaraTabFrame::unableToWrite(const QString &path)
{
    const QString reason = writeFailureReason(path);
    return QStringLiteral("Unable to write file ") + path + (reason.isEmpty() ? QString() : ": " + reason);
}

QString kelvaraTabFrame::nonFiniteMessage()
{
    return QStringLiteral("Numbers must be finite (a number too large to hold reads as infinite)");
}

// Without a column there is nothing to refuse. The search stops at the first bad field, so the
// user gets one box however many fields are wrong. A field without the "kelvaraText" property
// counts as a number, and visibility is asked relative to the column, so the check also works
// while the tab itself is not on screen.
bool kelvaraTabFrame::checkFinite(const QWidget *column)
{
    if (!column)
        return true;
    for (const QLineEdit *field : column->findChildren<QLineEdit *>()) {
        if (field->property("kelvaraText").toBool() || !field->isVisibleTo(column))
            continue;
        // An empty or malformed text reads 0, which the tabs' own checks judge.
        if (!std::isfinite(field->text().toDouble())) {
            critical(nonFiniteMessage());
            return false;
        }
    }
    return true;
}
