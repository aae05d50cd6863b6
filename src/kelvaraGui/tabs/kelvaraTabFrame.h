#ifndef KELVARATABFRAME_H
#define KELVARATABFRAME_H

// The frame of the four analysis tabs, written once: sections of labelled rows in a fixed-width scrolled
// column beside the tab's result panel, the value conventions of their fields, help pages, the "Graphs"
// rows with their dialogs, and the critical box of invalid input.

#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

class QFileDialog;
class QFrame;
class QLineEdit;
class QObject;
class QScrollArea;
class QSplitter;
class QWidget;
class kelvaraGroupBox;
class kelvaraScrollArea;

class kelvaraTabFrame
{
public:
    enum Tab
    {
        ElectricityMarket = 0,
        ProducerPortfolio = 1,
        Density = 2,
        HJB = 3
    };

    typedef QList<QPair<QString, QWidget *>> Rows;

    // Fields are read and written as text; nothing is validated when a value is read.
    // Empty or malformed text reads 0.
    static double real(const QLineEdit *field);
    // Density and HJB counts: the text read as a real, then truncated toward zero.
    static int truncatedInteger(const QLineEdit *field);
    static qint64 truncatedInteger64(const QLineEdit *field);
    // Electricity-market counts: a whole decimal number, anything else reads 0.
    static int integer(const QLineEdit *field);
    // The shortest text that reads back to the same double ("-0" keeps its sign).
    static QString realText(double value);
    static void setReal(QLineEdit *field, const double &value);
    static void setInteger(QLineEdit *field, const qint64 &value);

    // ":kelvaraGui/doc/" + page + ".html"; empty when it cannot be read.
    static QString helpPage(const QString &page);
    // A section of two columns; each row's label is its tag and keeps its natural width until the column
    // is built. A page gives the section its What's This text.
    static kelvaraGroupBox *createSection(const QString &title, const Rows &rows,
                                          const QString &page = QString());
    // "Add data" / "Open" to the tab's addGraphsData(), "Export data" / "Save" to its exportGraphsData(),
    // "Export as image" / "Save" to the panel's exportGraphs() signal.
    static kelvaraGroupBox *createGraphsSection(QWidget *tab, QObject *panel,
                                                const QString &page = QString());

    // Fields 100 pixels wide, the sections stacked into one frame, the frame in a scroll area without
    // horizontal bar whose width is fixed to the frame's size hint (+ 10 for the HJB tab).
    static kelvaraScrollArea *createColumn(Tab tab, const QList<kelvaraGroupBox *> &sections);
    // Fixes the column's width to its frame's size hint plus the extra width.
    static void fitColumn(QScrollArea *column, int extraWidth);
    // The splitter of column and panel, with the tab's stretch, alone in the tab's own box layout.
    static QSplitter *layOut(Tab tab, QFrame *frame, QScrollArea *column, QWidget *panel);

    struct GraphsData
    {
        int compositionType;
        QString addFilter;
        QString exportFilter;
        QString suffix;
    };
    static GraphsData graphsData(Tab tab);
    // Qt's own dialogs with the tabs' style sheet; the callers decide how they run.
    static QFileDialog *createAddGraphsDialog(QWidget *tab, Tab kind);
    static QFileDialog *createExportGraphsDialog(QWidget *tab, Tab kind);
    // Window-modal and at once back; the accepted file goes to the tab's addGraphsData(QString), the
    // dialog frees itself when closed.
    static void openAddGraphsDialog(QWidget *tab, Tab kind);
    // Modal; the chosen file, or an empty text when cancelled.
    static QString execExportGraphsDialog(QWidget *tab, Tab kind);

    // The critical box of the analysis tabs: no parent, title "Kel Vara", button Ok.
    static void critical(const QString &message);

    // The box of a run refused for a field whose text reads as a number that is not finite.
    static QString nonFiniteMessage();
    // False after that box when a field of the column that is not hidden within it reads "nan", "inf"
    // or a number too large to hold; fields marked with the property "kelvaraText" (names) hold text.
    static bool checkFinite(const QWidget *column);

    // Why a file cannot be read or written, as the system says it ("not a regular file" for a FIFO,
    // device or socket, which would block or never end); empty when nothing stands in the way.
    // The write probe goes through a save file that is never committed: the path is left as it was.
    static QString readFailureReason(const QString &path);
    static QString writeFailureReason(const QString &path);
    // "Unable to write file <path>", followed by ": <reason>" when the system gives one.
    static QString unableToWrite(const QString &path);
};

#endif
