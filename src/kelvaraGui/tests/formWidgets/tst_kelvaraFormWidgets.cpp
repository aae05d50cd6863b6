/*
 * Checks the small form widgets one by one: their starting settings, their reaction to clicks,
 * focus and bad indexes, and the way long texts are shown in narrow fields. The group box tests
 * then cover rows found by tag or label, hiding, widths and stacking. The last tests follow a
 * documentation link from its file name to the URL handed to the desktop. One of them copies the
 * running test program into a directory with a blank in its name, starts the copy for a single
 * test function and reads the URL from what it prints. Apart from that pair, the tests share no
 * state and can run in any order.
 */
#include <kelvaraGui/kelvaraCheckBoxGroup>
#include <kelvaraGui/kelvaraComboBox>
#include <kelvaraGui/kelvaraDateEdit>
#include <kelvaraGui/kelvaraGroupBox>
#include <kelvaraGui/kelvaraLineEdit>
#include <kelvaraGui/kelvaraPushButton>
#include <kelvaraGui/kelvaraScrollArea>
#include <kelvaraGui/kelvaraSpinBox>
#include <kelvaraGui/kelvaraTabFrame>

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFile>
#include <QFocusEvent>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWhatsThisClickedEvent>

#include <cstdio>

namespace {

// Takes the URLs that would go to the desktop's handler.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    // Kept in the order of arrival, so a test can check both how many URLs came and which.
    QList<QUrl> urls;

public slots:
    // QDesktopServices calls its handler by name through the meta-object system, so this must stay
    // a slot that takes one QUrl, and its name must match the string given to setUrlHandler.
    void open(const QUrl &url) { urls.append(url); }
};

// Must equal the name of the test slot below. It is passed as an argument to the copied program,
// and QtTest then runs only that function, so renaming the slot means changing this string too.
const char *const childFunction = "whatsThisOpensDocumentationBesideProgram";

} // namespace

class tst_kelvaraFormWidgets : public QObject
{
    Q_OBJECT

private slots:
    // The second constructor argument is the id of the box checked at the start. Ids count from 0
    // in the order of the texts, so 1 stands for "No".
    void checkBoxGroupStartsCheckedAndPassesClicksOn()
    {
        kelvaraCheckBoxGroup group(QStringList() << "Yes"
                                                 << "No",
                                   1);
        QCOMPARE(group.checkedId(), 1);
        QCOMPARE(group.currentText(), QString("No"));
        QCOMPARE(group.objectName(), QString("none"));
        QCOMPARE(group.focusPolicy(), Qt::NoFocus);

        const QList<QCheckBox *> boxes = group.findChildren<QCheckBox *>();
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes.at(0)->text(), QString("Yes"));
        QCOMPARE(boxes.at(0)->focusPolicy(), Qt::NoFocus);

        group.show();
        QSignalSpy clicked(&group, &kelvaraCheckBoxGroup::checkBoxClicked);
        QTest::mouseClick(boxes.at(0), Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        // The signal carries the id of the clicked box, 0 for "Yes".
        QCOMPARE(clicked.first().first().toInt(), 0);
        // Clicking "Yes" moved the check from id 1 to id 0, and the group reports one checked id
        // at a time.
        QCOMPARE(group.checkedId(), 0);
        QCOMPARE(group.currentText(), QString("Yes"));
    }

    // Two boxes have the ids 0 and 1, so 2 and -1 are the nearest values outside the range on
    // either side.
    void checkBoxGroupIgnoresIdsOutside_data()
    {
        QTest::addColumn<int>("id");
        QTest::newRow("one past the end") << 2;
        QTest::newRow("negative") << -1;
    }
    void checkBoxGroupIgnoresIdsOutside()
    {
        QFETCH(int, id);
        kelvaraCheckBoxGroup group(QStringList() << "Yes"
                                                 << "No",
                                   1);
        // An id outside the range must leave "No" checked; it must neither clear the selection nor
        // be moved to the nearest box.
        group.setCheckedId(id);
        QCOMPARE(group.checkedId(), 1);
        // A valid id still works after the ignored one.
        group.setCheckedId(0);
        QCOMPARE(group.checkedId(), 0);
    }

    // A start id beyond the boxes checks none of them. The group then reports -1 and an empty
    // text, which callers must expect.
    void checkBoxGroupWithoutCheckedBox()
    {
        kelvaraCheckBoxGroup group(QStringList() << "Hide"
                                                 << "Show",
                                   5);
        QCOMPARE(group.checkedId(), -1);
        QCOMPARE(group.currentText(), QString());
    }

    void spinBoxShowsSuffixRightAlignedWithoutFocus()
    {
        kelvaraSpinBox box(1, 24, 1, " hour(s)", 1);
        QCOMPARE(box.value(), 1);
        // In a Qt spin box text() includes the suffix while value() does not. The blank before
        // "hour(s)" is part of the suffix itself.
        QCOMPARE(box.text(), QString("1 hour(s)"));
        QCOMPARE(box.minimum(), 1);
        QCOMPARE(box.maximum(), 24);
        QCOMPARE(box.singleStep(), 1);
        // The alignment is a set of flags and may hold a vertical part too, so only the right-hand
        // bit is tested.
        QVERIFY(box.alignment() & Qt::AlignRight);
        QCOMPARE(box.focusPolicy(), Qt::NoFocus);
    }

    void lineEditShowsTheStartOfALongText_data()
    {
        QTest::addColumn<double>("value");
        QTest::newRow("calibrated") << 0.029700799992048547;
        QTest::newRow("negative") << -0.0756487193773613;
    }

    // A value wider than its field shows its sign and leading digits, the whole text as tool tip: when
    // a tab writes it, when the field is made with it, and after the user leaves the field.
    void lineEditShowsTheStartOfALongText()
    {
        QFETCH(double, value);
        // The expected text comes from the formatting function itself, so this test does not fix
        // the number of digits; it checks that setReal writes the same text.
        const QString text = kelvaraTabFrame::realText(value);
        kelvaraLineEdit field;
        field.setFixedWidth(100);
        field.show();
        kelvaraTabFrame::setReal(&field, value);
        QCOMPARE(field.text(), text);
        // A line edit scrolls to keep its cursor in view. With the cursor at 0 the start of the
        // text is shown, and so are the sign and the leading digits.
        QCOMPARE(field.cursorPosition(), 0);
        QCOMPARE(field.toolTip(), text);
        // The constructor is a second way for a text to get in, and it must reset the cursor and
        // set the tool tip as well.
        kelvaraLineEdit built(text);
        QCOMPARE(built.cursorPosition(), 0);
        QCOMPARE(built.toolTip(), text);
        // Puts the cursor at the end, where typing would leave it, so that the return to 0 can
        // come only from the focus event.
        field.setCursorPosition(text.size());
        // The event is sent directly, so the test does not depend on the window being active.
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(&field, &out);
        QCOMPARE(field.cursorPosition(), 0);
    }

    void comboBoxElidesATextWiderThanItsField_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("elided");
        QTest::newRow("narrow") << 100 << true;
        QTest::newRow("wide") << 400 << false;
    }

    // A closed field narrower than its text shows the start and the end around "…" (not a text cut at
    // the field's edge), the whole text as tool tip; a wide enough field shows the text as it is.
    void comboBoxElidesATextWiderThanItsField()
    {
        QFETCH(int, width);
        QFETCH(bool, elided);
        const QString text("Exponential O-U V-G");
        kelvaraComboBox models(QStringList() << "Exponential O-U" << text);
        // Picks the longer entry. The tool tip is expected to follow the current entry, whatever
        // the width of the field.
        models.setCurrentIndex(1);
        models.setFixedWidth(width);
        models.show();
        const QString shown = models.shownText();
        QCOMPARE(models.toolTip(), text);
        // 0x2026 is the single ellipsis character, not three dots. It must appear in the narrow
        // field and be absent from the wide one.
        QCOMPARE(shown.contains(QChar(0x2026)), elided);
        if (elided) {
            // The start and the end of the text around the ellipsis, both shown.
            const int dots = shown.indexOf(QChar(0x2026));
            // The ellipsis may be neither first nor last. In "Expon…V-G" it is at 5 of 9
            // characters, so left(5) gives "Expon" and mid(6) gives "V-G", which are the start and
            // the end of the full text.
            QVERIFY2(dots > 0 && dots < shown.size() - 1, qPrintable(shown));
            QVERIFY(text.startsWith(shown.left(dots)));
            QVERIFY(text.endsWith(shown.mid(dots + 1)));
            QVERIFY(models.fontMetrics().horizontalAdvance(shown) < width);
        } else {
            QCOMPARE(shown, text);
        }
        // Grabbing renders the widget, so its painting code runs for both widths.
        QVERIFY(!models.grab().isNull());
    }

    void smallWidgetsHaveTheirSettings()
    {
        // The two constructors give different size policies to the list view, so one box of each
        // kind is checked.
        kelvaraComboBox plain;
        kelvaraComboBox filled(QStringList() << "Right"
                                             << "Left");
        QCOMPARE(filled.count(), 2);
        QCOMPARE(filled.focusPolicy(), Qt::NoFocus);
        QCOMPARE(filled.sizeAdjustPolicy(), QComboBox::AdjustToContents);
        QCOMPARE(plain.view()->sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
        QCOMPARE(filled.view()->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(filled.view()->sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);

        // A form's 100 px field: the whole text as tool tip and in the open list.
        kelvaraComboBox models(QStringList() << "Exponential O-U"
                                             << "Exponential O-U with variance gamma jumps");
        models.setFixedWidth(100);
        // The tool tip must be right straight after construction, before the current index has
        // ever changed.
        QCOMPARE(models.toolTip(), QString("Exponential O-U"));
        models.setCurrentIndex(1);
        QCOMPARE(models.toolTip(), QString("Exponential O-U with variance gamma jumps"));
        models.show();
        models.showPopup();
        // The open list must fit its longest entry although the field is fixed at 100 pixels. The
        // width is read after showPopup, when the list has been laid out.
        QVERIFY(models.view()->width() >= models.fontMetrics().horizontalAdvance(models.itemText(1)));
        // Never elided, whatever padding a style sheet adds.
        QCOMPARE(models.view()->textElideMode(), Qt::ElideNone);
        models.hidePopup();

        kelvaraDateEdit date(QDate(2013, 1, 1));
        QCOMPARE(date.date(), QDate(2013, 1, 1));
        // Must hold before the next check: calendarWidget() returns null when the calendar popup
        // is off.
        QVERIFY(date.calendarPopup());
        QVERIFY(date.calendarWidget()->isGridVisible());
        QCOMPARE(date.focusPolicy(), Qt::NoFocus);

        kelvaraLineEdit line("12.5");
        QCOMPARE(line.text(), QString("12.5"));
        QVERIFY(line.alignment() & Qt::AlignRight);

        kelvaraPushButton button("Run");
        QCOMPARE(button.focusPolicy(), Qt::NoFocus);

        kelvaraScrollArea area;
        QCOMPARE(area.frameShape(), QFrame::NoFrame);
        QVERIFY(area.widgetResizable());
    }

    // A row is found by its tag, or by its label when the tag is empty. The second row has a tag
    // of its own, so its label "Penality" no longer finds it.
    void groupBoxFindsRowsByTagOrLabel()
    {
        kelvaraGroupBox box("Reference period", 2);
        kelvaraDateEdit *date = new kelvaraDateEdit;
        kelvaraLineEdit *penalty = new kelvaraLineEdit("100");
        box.addRow("Start date", date, QString());
        box.addRow("Penality", penalty, "penalty");
        QCOMPARE(box.title(), QString("Reference period"));
        QCOMPARE(box.fieldFromTag("Start date"), date);
        QCOMPARE(box.fieldFromTag("penalty"), penalty);
        QVERIFY(!box.fieldFromTag("Penality"));
        QCOMPARE(box.numberOfRows(), 2);

        // The label is a push button that is disabled, so it shows text but takes no clicks.
        QPushButton *label = qobject_cast<QPushButton *>(box.labelFromWidget(penalty));
        QVERIFY(label);
        QCOMPARE(label->text(), QString("Penality"));
        QCOMPARE(label->objectName(), QString("label"));
        QVERIFY(!label->isEnabled());
        QCOMPARE(label->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(penalty->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        QVERIFY(box.isAncestorOf(penalty));
        // A widget that is not the field of a row has no label, and the lookup returns null.
        QVERIFY(!box.labelFromWidget(&box));

        box.removeRow(0);
        QCOMPARE(box.numberOfRows(), 1);
        QVERIFY(!box.fieldFromTag("Start date"));
        QCOMPARE(box.fieldFromTag("penalty"), penalty);
        // Only row 0 is left, so index 4 is past the end and is ignored.
        box.removeRow(4);
        QCOMPARE(box.numberOfRows(), 1);
    }

    void groupBoxHidesFieldWithItsLabel()
    {
        kelvaraGroupBox box("Tax", 2);
        kelvaraLineEdit *rate = new kelvaraLineEdit("0.5");
        box.addRow("Rate", rate);
        // isVisible() is true only when the ancestors are shown too, so the box must be shown
        // before the row is checked.
        box.show();
        QWidget *label = box.labelFromWidget(rate);
        QVERIFY(rate->isVisible() && label->isVisible());
        box.setVisibleRow(rate, false);
        QVERIFY(!rate->isVisible());
        QVERIFY(!label->isVisible());
        box.setVisibleRow(rate, true);
        QVERIFY(rate->isVisible() && label->isVisible());
    }

    // The first width is for the labels and the second for the fields, and a width of 0 leaves
    // that column as it is. Rows without a tag or label are passed over.
    void resizeFixesTaggedFieldsOnly()
    {
        kelvaraGroupBox first("First", 2);
        kelvaraGroupBox second("Second", 2);
        kelvaraLineEdit *a = new kelvaraLineEdit;
        kelvaraLineEdit *b = new kelvaraLineEdit;
        kelvaraLineEdit *untagged = new kelvaraLineEdit;
        first.addRow("A", a);
        second.addRow("B", b, "b");
        second.addRow(untagged);
        // Noted before the resize, so that the 0 can be seen to leave the labels unchanged.
        const int labelWidth = first.labelFromWidget(a)->maximumWidth();
        kelvaraGroupBox::resizeGroupBoxes({&first, &second}, 0, 125);
        QCOMPARE(a->minimumWidth(), 125);
        QCOMPARE(a->maximumWidth(), 125);
        QCOMPARE(b->maximumWidth(), 125);
        QVERIFY(untagged->maximumWidth() != 125);
        QCOMPARE(first.labelFromWidget(a)->maximumWidth(), labelWidth);

        // The reverse case: the labels become 80 wide, and the field keeps the 125 from the call
        // before.
        kelvaraGroupBox::resizeGroupBoxes({&first}, 80, 0);
        QCOMPARE(first.labelFromWidget(a)->maximumWidth(), 80);
        QCOMPARE(a->maximumWidth(), 125);
    }

    void joinSetsLayoutAndStacksBoxes()
    {
        QWidget host;
        QVBoxLayout *layout = new QVBoxLayout(&host);
        // Even an empty list sets the alignment, margins and spacing of the layout, and adds no
        // item.
        kelvaraGroupBox::joinGroupBoxes({}, layout);
        QCOMPARE(int(layout->alignment()), 0xA4);
        QCOMPARE(layout->contentsMargins(), QMargins(7, 0, 7, 0));
        QCOMPARE(layout->spacing(), 0);
        QCOMPARE(layout->count(), 0);

        kelvaraGroupBox *first = new kelvaraGroupBox("First", 2);
        kelvaraGroupBox *second = new kelvaraGroupBox("Second", 2);
        // The boxes go into the layout in the order of the list, and the count of 2 shows that
        // joining again adds nothing else.
        kelvaraGroupBox::joinGroupBoxes({first, second}, layout);
        QCOMPARE(layout->count(), 2);
        QCOMPARE(layout->itemAt(0)->widget(), first);
        QCOMPARE(layout->itemAt(1)->widget(), second);
    }

    // Each row puts a character into the directory that would damage a URL joined as plain text.
    void documentationUrl_data()
    {
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QByteArray>("url");
        QTest::newRow("plain") << "/opt/app/bin"
                               << "referencePeriod.pdf"
                               << QByteArray("file:///opt/app/bin/../doc/referencePeriod.pdf");
        QTest::newRow("blank") << "/opt/my app/bin"
                               << "referencePeriod.pdf"
                               << QByteArray("file:///opt/my%20app/bin/../doc/referencePeriod.pdf");
        // Left as it is, the hash would start the URL's fragment and cut the path off at
        // "/opt/app".
        QTest::newRow("hash") << "/opt/app#2/bin"
                              << "a.pdf" << QByteArray("file:///opt/app%232/bin/../doc/a.pdf");
        // A percent sign starts an escape in a URL, so a literal one has to be written as %25.
        QTest::newRow("percent") << "/opt/100%/bin"
                                 << "a.pdf" << QByteArray("file:///opt/100%25/bin/../doc/a.pdf");
    }
    void documentationUrl()
    {
        QFETCH(QString, directory);
        QFETCH(QString, link);
        QFETCH(QByteArray, url);
        const QUrl built = kelvaraGroupBox::documentationUrl(link, directory);
        // Compares the encoded bytes, in which the ".." also stays as written.
        QCOMPARE(built.toEncoded(), url);
        // Decoding must give back the plain path, so a blank that went in as "my app" comes out as
        // "my app" and not as "my%20app".
        QCOMPARE(built.toLocalFile(), directory + "/../doc/" + link);
    }

    // Also run by the next test from a copy of this program in a directory whose path holds a blank.
    void whatsThisOpensDocumentationBesideProgram()
    {
        UrlCatcher catcher;
        // The handler holds for the whole process. While it is set, file URLs go to the catcher
        // and no viewer is started.
        QDesktopServices::setUrlHandler("file", &catcher, "open");
        kelvaraGroupBox box("Reference period", 2);
        QWhatsThisClickedEvent click("referencePeriod.pdf");
        // sendEvent returns what the receiver's handler returned, so this also shows that the box
        // took the event.
        QVERIFY(QCoreApplication::sendEvent(&box, &click));
        QDesktopServices::unsetUrlHandler("file");
        QCOMPARE(catcher.urls.size(), 1);
        QCOMPARE(catcher.urls.first().toLocalFile(),
                 QCoreApplication::applicationDirPath() + "/../doc/referencePeriod.pdf");
        // The test that starts the copied program looks for this line in its output, so the
        // wording must match there.
        std::printf("opened %s\n", catcher.urls.first().toEncoded().constData());
    }

    void whatsThisOpensDocumentationBesideBlankDirectory()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString bin = dir.path() + "/program dir/bin";
        // Creates both missing levels at once; the copy below fails if its directory does not
        // exist.
        QVERIFY(QDir().mkpath(bin));
        const QString program = bin + "/formWidgets";
        // QFile::copy takes over the file permissions, so the copy can be executed.
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));

        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The copy no longer lies beside the build's libraries.
        environment.insert("LD_LIBRARY_PATH",
                           QFileInfo(QCoreApplication::applicationDirPath() + "/../lib").absoluteFilePath());
        child.setProcessEnvironment(environment);
        child.start(program, QStringList() << childFunction);
        QVERIFY(child.waitForFinished(60000));
        const QByteArray output = child.readAllStandardOutput();
        // The exit code has a meaning only after a normal exit, so a crash is tested first. The
        // child's error output becomes the failure message.
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 output + child.readAllStandardError());
        // Encodes the directory with QUrl and appends the rest as text, since the URL is expected
        // to keep its "..".
        const QByteArray expected =
            "opened " + QUrl::fromLocalFile(bin).toEncoded() + "/../doc/referencePeriod.pdf\n";
        QVERIFY2(output.contains(expected), output);
        // Guards the test itself: without an encoded blank in the expected text the comparison
        // would prove nothing about blanks.
        QVERIFY(expected.contains("program%20dir"));
    }
};

QTEST_MAIN(tst_kelvaraFormWidgets)
#include "tst_kelvaraFormWidgets.moc"
