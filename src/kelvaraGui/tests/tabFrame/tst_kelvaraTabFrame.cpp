#include <kelvaraGui/kelvaraDateEdit>
#include <kelvaraGui/kelvaraGroupBox>
#include <kelvaraGui/kelvaraLineEdit>
#include <kelvaraGui/kelvaraReferencePeriodMirror>
#include <kelvaraGui/kelvaraScrollArea>
#include <kelvaraGui/kelvaraTabFrame>

#include <QBoxLayout>
#include <QFileDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QTimeEdit>

#include <cstring>
#include <memory>

namespace {

// Stands for the electricity-market tab's period signals.
class PeriodSource : public QObject
{
    Q_OBJECT

signals:
    // These signals carry slot-like names. The mirror is given this object by follow(), so the
    // names and argument types here must stay those that follow() connects to.
    void onStartDateChanged(const QDate &date);
    void onStartHourChanged(const QTime &time);
    void onEndDateChanged(const QDate &date);
    void onEndHourChanged(const QTime &time);
    void onUnitOfTimeChanged(const QString &unit);
};

// Stands for a tab and its panel in the "Graphs" rows.
class GraphsTab : public QFrame
{
    Q_OBJECT

public:
    // The two ways into addGraphsData() are recorded apart: adds counts calls without a file,
    // added keeps the paths passed to the other overload.
    int adds = 0;
    int exports = 0;
    QStringList added;

signals:
    // A signal has no body that could count calls, so the test watches it with a QSignalSpy
    // instead of a counter.
    void exportGraphs();

public slots:
    // The "Add data" button must reach this overload, and the accepted dialog the one with a path.
    // Mixing them up would leave adds at 0 or added empty.
    void addGraphsData() { ++adds; }
    void addGraphsData(const QString &path) { added << path; }
    void exportGraphsData() { ++exports; }
};

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills a table first, and the
// slot of the same name then runs once for each row.
class tst_kelvaraTabFrame : public QObject
{
    Q_OBJECT

private slots:
    void valueConventions_data()
    {
        // One text is read by three conversions. real() takes the number as it is,
        // truncatedInteger() cuts it towards zero, and integer() accepts just a plain whole
        // number: "30.5" gives 30.5, 30 and 0.
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("real");
        QTest::addColumn<int>("truncated");
        QTest::addColumn<int>("marketInteger");
        QTest::newRow("empty") << "" << 0.0 << 0 << 0;
        QTest::newRow("not a number") << "abc" << 0.0 << 0 << 0;
        QTest::newRow("2.9") << "2.9" << 2.9 << 2 << 0;
        // Truncation goes towards zero, so -2.9 becomes -2; rounding down would give -3.
        QTest::newRow("-2.9") << "-2.9" << -2.9 << -2 << 0;
        QTest::newRow("whole") << "30" << 30.0 << 30 << 30;
        QTest::newRow("thirty and a half") << "30.5" << 30.5 << 30 << 0;
        // The exponent form is a valid real, so it truncates to 1000000, but integer() does not
        // take it as a whole number and gives 0.
        QTest::newRow("exponent") << "1e6" << 1e6 << 1000000 << 0;
        // The comma makes the whole text unreadable: the result is 0, not the 2 in front of it.
        QTest::newRow("decimal comma") << "2,5" << 0.0 << 0 << 0;
        // 1e300 is far outside int, and C++ leaves such a cast undefined, so the range has to be
        // checked before converting. The expected result is 0.
        QTest::newRow("too large") << "1e300" << 1e300 << 0 << 0;
    }

    void valueConventions()
    {
        QFETCH(QString, text);
        QFETCH(double, real);
        QFETCH(int, truncated);
        QFETCH(int, marketInteger);
        kelvaraLineEdit field(text);
        QCOMPARE(kelvaraTabFrame::real(&field), real);
        QCOMPARE(kelvaraTabFrame::truncatedInteger(&field), truncated);
        QCOMPARE(kelvaraTabFrame::integer(&field), marketInteger);
    }

    void valuesWrittenInShortestForm_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("0.1234567") << 0.1234567 << "0.1234567";
        QTest::newRow("0.0123456789") << 0.0123456789 << "0.0123456789";
        // Sixteen digits are needed here to read back the same double; fewer would give a
        // neighbouring value.
        QTest::newRow("a third") << 1.0 / 3 << "0.3333333333333333";
        QTest::newRow("0.5") << 0.5 << "0.5";
        QTest::newRow("999999") << 999999.0 << "999999";
        // The exponent form wins when it is shorter: "1e+06" has five characters against seven for
        // "1000000". For -1000 the plain form wins, five against the six of "-1e+03".
        QTest::newRow("a million") << 1e6 << "1e+06";
        QTest::newRow("1234567") << 1234567.0 << "1234567";
        QTest::newRow("1e-16") << 1e-16 << "1e-16";
        QTest::newRow("-1000") << -1000.0 << "-1000";
        QTest::newRow("-0") << -0.0 << "-0";
    }

    // What a field shows reads back to the very value it was given.
    void valuesWrittenInShortestForm()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        kelvaraLineEdit field;
        kelvaraTabFrame::setReal(&field, value);
        QCOMPARE(field.text(), text);
        const double back = kelvaraTabFrame::real(&field);
        // The bytes are compared because QCOMPARE on doubles allows a small relative difference
        // and takes -0.0 and 0.0 as equal. A lost sign or last digit would slip through it.
        QCOMPARE(std::memcmp(&back, &value, sizeof value), 0);
    }

    void integersWrittenInDecimal()
    {
        kelvaraLineEdit field;
        kelvaraTabFrame::setInteger(&field, 8759);
        QCOMPARE(field.text(), QString("8759"));
        // 5000000000 is above the int maximum of 2147483647. The 64-bit getter returns it whole,
        // while the int getter gives 0 rather than a wrapped number.
        kelvaraTabFrame::setInteger(&field, Q_INT64_C(5000000000));
        QCOMPARE(kelvaraTabFrame::truncatedInteger64(&field), Q_INT64_C(5000000000));
        QCOMPARE(kelvaraTabFrame::truncatedInteger(&field), 0);
    }

    void helpPages()
    {
        const QString page = kelvaraTabFrame::helpPage("spotTabReferencePeriod");
        QVERIFY(page.contains("Reference Period"));
        QVERIFY(page.contains("referencePeriod.pdf"));
        // A key without a page gives an empty string, so callers can test the result with
        // isEmpty().
        QVERIFY(kelvaraTabFrame::helpPage("HJBTabGrid").isEmpty());
        QVERIFY(kelvaraTabFrame::helpPage("noSuchPage").isEmpty());

        // The section is made without a parent, so the test owns it and deletes it through the
        // unique_ptr. The cast gives the pair the QWidget pointer type that Rows holds.
        std::unique_ptr<kelvaraGroupBox> section(kelvaraTabFrame::createSection(
            "Reference period for the simulation",
            kelvaraTabFrame::Rows() << qMakePair(QString("Start date"), (QWidget *)new kelvaraLineEdit),
            "spotTabReferencePeriod"));
        // The third argument is a help key, not the help text: the section looks the page up and
        // shows it as its "What's this" text.
        QCOMPARE(section->whatsThis(), page);
        QVERIFY(section->fieldFromTag("Start date"));
    }

    void columnAndLayoutPerTab_data()
    {
        // The Tab value travels as int, a type the test table can store without a metatype
        // declaration, and is cast back in the test.
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("extraWidth");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<bool>("stretched");
        // The electricity market tab is the one row laid out horizontally and without stretch
        // factors. HJB shares the layout of the other two but has a column 10 pixels wider.
        QTest::newRow("electricity market") << int(kelvaraTabFrame::ElectricityMarket) << 0 << true << false;
        QTest::newRow("producer portfolio") << int(kelvaraTabFrame::ProducerPortfolio) << 0 << false << true;
        QTest::newRow("density") << int(kelvaraTabFrame::Density) << 0 << false << true;
        QTest::newRow("HJB") << int(kelvaraTabFrame::HJB) << 10 << false << true;
    }

    void columnAndLayoutPerTab()
    {
        QFETCH(int, tab);
        QFETCH(int, extraWidth);
        QFETCH(bool, horizontal);
        QFETCH(bool, stretched);
        const kelvaraTabFrame::Tab kind = kelvaraTabFrame::Tab(tab);

        // The frame lives on the stack and becomes the ancestor of the splitter, column, panel and
        // sections, so its destructor deletes them and the test must not.
        QFrame frame;
        QLabel *name = new QLabel("a rather long field text");
        kelvaraLineEdit *field = new kelvaraLineEdit;
        QList<kelvaraGroupBox *> sections;
        sections << kelvaraTabFrame::createSection(
                        "First", kelvaraTabFrame::Rows() << qMakePair(QString("Name"), (QWidget *)name))
                 << kelvaraTabFrame::createSection(
                        "Second", kelvaraTabFrame::Rows() << qMakePair(QString("Value"), (QWidget *)field));
        kelvaraScrollArea *column = kelvaraTabFrame::createColumn(kind, sections);
        QFrame *panel = new QFrame;
        QSplitter *splitter = kelvaraTabFrame::layOut(kind, &frame, column, panel);

        // A label with long text and an empty line edit both end up 100 wide, so the width comes
        // from the section or column and not from the content.
        QCOMPARE(name->width(), 100);
        QCOMPARE(field->width(), 100);
        QCOMPARE(column->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // The horizontal scroll bar is switched off, so the column has to be at least as wide as
        // its content asks for, or the right edge would be out of reach.
        QCOMPARE(column->width(), column->widget()->sizeHint().width() + extraWidth);
        // Equal minimum and maximum widths fix the column: dragging the splitter cannot resize it.
        QCOMPARE(column->minimumWidth(), column->maximumWidth());
        QCOMPARE(sections.at(0)->parentWidget(), column->widget());

        QCOMPARE(splitter->count(), 2);
        QCOMPARE(splitter->widget(0), (QWidget *)column);
        QCOMPARE(splitter->widget(1), (QWidget *)panel);
        // QSplitter keeps a stretch factor in the widget's size policy, which is why it is read
        // there. Stretched tabs use 1 for the column and 2 for the panel.
        QCOMPARE(splitter->widget(1)->sizePolicy().horizontalStretch(), stretched ? 2 : 0);
        QCOMPARE(splitter->widget(0)->sizePolicy().horizontalStretch(), stretched ? 1 : 0);
        QBoxLayout *layout = qobject_cast<QBoxLayout *>(frame.layout());
        QVERIFY(layout);
        QCOMPARE(layout->direction() == QBoxLayout::LeftToRight, horizontal);
        // QBoxLayout has four directions, so "not left to right" alone would also accept right to
        // left or bottom to top.
        QCOMPARE(layout->direction() == QBoxLayout::TopToBottom, !horizontal);
        QCOMPARE(layout->contentsMargins(), QMargins(0, 0, 0, 0));
        QCOMPARE(layout->spacing(), 0);
        QCOMPARE(layout->count(), 1);
    }

    void graphsDialogs_data()
    {
        // The two filters differ in wording but must name the same extension, and the suffix
        // column holds that extension without its dot.
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("addFilter");
        QTest::addColumn<QString>("exportFilter");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("electricity market") << int(kelvaraTabFrame::ElectricityMarket) << 5
                                            << "kelvara electricity market graphs data (*.kvrEMGD)"
                                            << "Electricity market graphs data (*.kvrEMGD)"
                                            << "kvrEMGD";
        QTest::newRow("producer portfolio")
            << int(kelvaraTabFrame::ProducerPortfolio) << 7 << "kelvara control path graphs data (*.kvrOPGD)"
            << "Control path graphs data (*.kvrOPGD)"
            << "kvrOPGD";
        QTest::newRow("density") << int(kelvaraTabFrame::Density) << 9
                                 << "kelvara PDF graphs data (*.kvrPDFGD)"
                                 << "PDF graphs data (*.kvrPDFGD)"
                                 << "kvrPDFGD";
        QTest::newRow("HJB") << int(kelvaraTabFrame::HJB) << 13 << "kelvara HJB graphs data (*.kvrHJBGD)"
                             << "HJB graphs data (*.kvrHJBGD)"
                             << "kvrHJBGD";
    }

    void graphsDialogs()
    {
        QFETCH(int, tab);
        QFETCH(int, type);
        QFETCH(QString, addFilter);
        QFETCH(QString, exportFilter);
        QFETCH(QString, suffix);
        const kelvaraTabFrame::Tab kind = kelvaraTabFrame::Tab(tab);
        QCOMPARE(kelvaraTabFrame::graphsData(kind).compositionType, type);

        // The owner is declared before the dialogs so that it is destroyed after them. The other
        // way round it would delete its child dialogs first and the unique_ptrs would delete them
        // again.
        QFrame owner;
        std::unique_ptr<QFileDialog> add(kelvaraTabFrame::createAddGraphsDialog(&owner, kind));
        QCOMPARE(add->parentWidget(), (QWidget *)&owner);
        QCOMPARE(add->windowTitle(), QString("Add graphs data"));
        QCOMPARE(add->nameFilters(), QStringList() << addFilter);
        QCOMPARE(add->acceptMode(), QFileDialog::AcceptOpen);
        // AnyFile lets the user type a name that does not exist yet, even when opening.
        // addDialogFreesItself() depends on this.
        QCOMPARE(add->fileMode(), QFileDialog::AnyFile);
        QCOMPARE(add->directory().absolutePath(), QDir::current().absolutePath());
        QVERIFY(add->testOption(QFileDialog::DontUseNativeDialog));
        QCOMPARE(add->styleSheet(), QString("background-color: none ; color: none;"));

        std::unique_ptr<QFileDialog> save(kelvaraTabFrame::createExportGraphsDialog(&owner, kind));
        QCOMPARE(save->windowTitle(), QString("Save graphs data as ..."));
        QCOMPARE(save->nameFilters(), QStringList() << exportFilter);
        QCOMPARE(save->acceptMode(), QFileDialog::AcceptSave);
        // The option is a negative one: leaving it unset keeps the question before an existing
        // file is overwritten.
        QVERIFY(!save->testOption(QFileDialog::DontConfirmOverwrite));
        QCOMPARE(save->fileMode(), QFileDialog::AnyFile);
        // Qt appends this to a name typed without an extension, so "run" becomes "run.kvrEMGD" for
        // the electricity market tab.
        QCOMPARE(save->defaultSuffix(), suffix);
        QCOMPARE(save->directory().absolutePath(), QDir::current().absolutePath());
        QVERIFY(save->testOption(QFileDialog::DontUseNativeDialog));
        QCOMPARE(save->styleSheet(), QString("background-color: none ; color: none;"));
    }

    void graphsRowsReachTheirSlots()
    {
        // One object plays both roles in the call below, so the two counters and the signal can be
        // read from the same place.
        GraphsTab tab;
        std::unique_ptr<kelvaraGroupBox> section(
            kelvaraTabFrame::createGraphsSection(&tab, &tab, "spotTabGraphs"));
        QCOMPARE(section->title(), QString("Graphs"));
        QPushButton *add = qobject_cast<QPushButton *>(section->fieldFromTag("Add data"));
        QPushButton *exportData = qobject_cast<QPushButton *>(section->fieldFromTag("Export data"));
        QPushButton *exportImage = qobject_cast<QPushButton *>(section->fieldFromTag("Export as image"));
        // fieldFromTag() returns a plain widget, and the cast gives null if it is missing or not a
        // button. The test stops here before using such a pointer.
        QVERIFY(add && exportData && exportImage);
        QCOMPARE(add->text(), QString("Open"));
        QCOMPARE(exportData->text(), QString("Save"));
        QCOMPARE(exportImage->text(), QString("Save"));
        // The spy counts emissions from its creation on, so it must exist before the clicks.
        QSignalSpy images(&tab, SIGNAL(exportGraphs()));
        add->click();
        exportData->click();
        exportImage->click();
        // Exactly one call per click also shows that no row is connected twice or to another row's
        // slot.
        QCOMPARE(tab.adds, 1);
        QCOMPARE(tab.exports, 1);
        QCOMPARE(images.count(), 1);
    }

    // The add dialog hands the accepted file on and frees itself.
    void addDialogFreesItself()
    {
        GraphsTab tab;
        // The call returns while the dialog is still open, so the test can find it among the tab's
        // children and drive it.
        kelvaraTabFrame::openAddGraphsDialog(&tab, kelvaraTabFrame::Density);
        QFileDialog *dialog = tab.findChild<QFileDialog *>();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowModality(), Qt::WindowModal);
        // QPointer turns null when the dialog is destroyed, so the deletion can be seen without
        // touching a dangling pointer.
        QPointer<QFileDialog> watch(dialog);
        dialog->selectFile(QDir::current().absoluteFilePath("typed-but-missing.kvrPDFGD"));
        // accept() is protected in QFileDialog, but it is a slot and can be called by name through
        // the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
        // The deletion may be deferred to the event loop, so this keeps processing events until
        // the pointer is null or the wait times out.
        QTRY_VERIFY(watch.isNull());
        QCOMPARE(tab.added, QStringList() << QDir::current().absoluteFilePath("typed-but-missing.kvrPDFGD"));
    }

    void mirrorFollowsThePeriod()
    {
        kelvaraReferencePeriodMirror mirror;
        const int year = QDate::currentDate().year() - 1;
        QCOMPARE(mirror.title(), QString("Reference period for the simulation"));
        // The default period is the whole previous calendar year, from hour 0 on 1 January to hour
        // 23 on 31 December.
        QCOMPARE(mirror.startDate()->date(), QDate(year, 1, 1));
        QCOMPARE(mirror.endDate()->date(), QDate(year, 12, 31));
        QCOMPARE(mirror.startHour()->time(), QTime(0, 0));
        QCOMPARE(mirror.endHour()->time(), QTime(23, 0));
        QCOMPARE(mirror.unitOfTime()->text(), QString("Year"));
        // The mirror just displays the period, so its date and hour editors must not accept input.
        for (QWidget *editor : {(QWidget *)mirror.startDate(), (QWidget *)mirror.startHour(),
                                (QWidget *)mirror.endDate(), (QWidget *)mirror.endHour()})
            QVERIFY(!editor->isEnabled());
        QCOMPARE(mirror.fieldFromTag("Unit of time"), (QWidget *)mirror.unitOfTime());

        PeriodSource source;
        // The connections have to be made before the first emit, since follow() cannot see signals
        // sent earlier. No event loop runs before the checks, so the values must arrive directly.
        mirror.follow(&source);
        emit source.onStartDateChanged(QDate(2010, 3, 4));
        emit source.onStartHourChanged(QTime(6, 0));
        emit source.onEndDateChanged(QDate(2010, 5, 6));
        emit source.onEndHourChanged(QTime(17, 0));
        emit source.onUnitOfTimeChanged("Day");
        QCOMPARE(mirror.startDate()->date(), QDate(2010, 3, 4));
        QCOMPARE(mirror.startHour()->time(), QTime(6, 0));
        QCOMPARE(mirror.endDate()->date(), QDate(2010, 5, 6));
        QCOMPARE(mirror.endHour()->time(), QTime(17, 0));
        QCOMPARE(mirror.unitOfTime()->text(), QString("Day"));
    }
};

// The macro supplies main() with the application object that widgets need. The .moc include below
// is required because classes with Q_OBJECT are defined in this source file.
QTEST_MAIN(tst_kelvaraTabFrame)
#include "tst_kelvaraTabFrame.moc"
