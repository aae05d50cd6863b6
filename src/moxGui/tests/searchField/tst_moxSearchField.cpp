/*
 * Checks a search field that holds a line edit and a clear button. Before a test runs, init builds
 * and shows a fresh field and finds both children by type; cleanup deletes the field, which takes
 * its children with it. The tests act on the children with key and mouse events, or on the field
 * with setText, then read the button's visibility, the texts and the recorded signals.
 */
#include <moxGui/moxSearchField>

#include <QLineEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QToolButton>

class tst_moxSearchField : public QObject
{
    Q_OBJECT

private:
    moxSearchField *field = nullptr;
    QLineEdit *edit = nullptr;
    QToolButton *button = nullptr;

    // isVisibleTo asks whether the button would show if the field did, so the answer doesn't
    // depend on the state of the window.
    bool buttonShown() const { return button->isVisibleTo(field); }

private slots:
    void init()
    {
        field = new moxSearchField;
        edit = field->findChild<QLineEdit *>();
        button = field->findChild<QToolButton *>();
        QVERIFY(edit && button);
        field->resize(200, 30);
        field->show();
        QVERIFY(QTest::qWaitForWindowExposed(field));
    }

    void cleanup()
    {
        delete field;
        field = nullptr;
    }

    void buttonTakesItsSizeFromThePicture()
    {
        const QPixmap picture(":/Qocoa/qsearchfield_nonmac.png");
        QVERIFY(!picture.isNull());
        QCOMPARE(picture.size(), QSize(16, 16));
        QVERIFY(picture.hasAlphaChannel());
        QCOMPARE(button->size(), picture.size());
        QCOMPARE(button->minimumSize(), picture.size());
        QCOMPARE(button->maximumSize(), picture.size());
        QCOMPARE(button->iconSize(), picture.size());
        QVERIFY(!buttonShown());

        const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        // With a frame of 2 pixels this gives 16 + 2 * 2 = 20, so the button stands at x = 200 -
        // 20 = 180 and y = (30 - 16) / 2 = 7.
        const int padded = picture.width() + 2 * frame;
        QCOMPARE(edit->styleSheet(), QString("QLineEdit { padding-right: %1px; } ").arg(padded));
        QVERIFY(edit->minimumWidth() >= padded);
        QCOMPARE(button->pos(), QPoint(field->width() - padded, (field->height() - 16) / 2));
    }

    void typingShowsAndHidesTheButton()
    {
        QSignalSpy changed(field, &moxSearchField::textChanged);
        QTest::keyClick(edit, Qt::Key_A);
        QVERIFY(buttonShown());
        QTest::keyClick(edit, Qt::Key_B);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QVERIFY(buttonShown());
        QTest::keyClick(edit, Qt::Key_Backspace);
        QVERIFY(!buttonShown());
        // One signal per key press: "a", "ab", "a" and the empty text.
        QCOMPARE(changed.count(), 4);
        QCOMPARE(changed.last().at(0).toString(), QString());
    }

    void buttonEmptiesTheField()
    {
        field->setText("abc");
        QVERIFY(buttonShown());
        // The spy starts after setText, so it counts the click's signal alone.
        QSignalSpy changed(field, &moxSearchField::textChanged);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toString(), QString());
        QCOMPARE(field->text(), QString());
        QVERIFY(!buttonShown());
    }

    void setTextEmitsOnlyForANewText()
    {
        QSignalSpy changed(field, &moxSearchField::textChanged);
        field->setText("abc");
        QCOMPARE(changed.count(), 1);
        field->setText("abc");
        QCOMPARE(changed.count(), 1);
        QCOMPARE(field->text(), QString("abc"));
    }

    void forwardsEditingFinished()
    {
        QSignalSpy finished(field, &moxSearchField::editingFinished);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(finished.count(), 1);
    }

    void placeholder()
    {
        field->setPlaceholderText("Search");
        QCOMPARE(edit->placeholderText(), QString("Search"));
    }

    void withoutLineEditNothingHappens()
    {
        field->setText("abc");
        QSignalSpy changed(field, &moxSearchField::textChanged);
        // From here on the field's calls find no line edit and have to do nothing. The button
        // stays shown, as "abc" left it, because no text change arrives to hide it.
        delete edit;
        QCOMPARE(field->text(), QString());
        field->setText("other");
        field->setPlaceholderText("Search");
        field->clear();
        field->resize(300, 40);
        QCOMPARE(field->text(), QString());
        QCOMPARE(changed.count(), 0);
        QVERIFY(buttonShown());
    }
};

QTEST_MAIN(tst_moxSearchField)
#include "tst_moxSearchField.moc"
