/*
 * Exercises the tag scope widget and its tag buttons, with each test building its own widgets on
 * the stack so that no state passes between tests. Inner parts are reached with findChild, by
 * object name or by type, and outcomes are read from signal spies, geometry and style sheets. Tags
 * are staged: addTag(), clear() and setDark() leave the buttons as they are until render()
 * rebuilds them, so a test renders before it reads buttons().
 */
#include <moxGui/moxSwitch>
#include <moxGui/moxTagScope>
#include <moxGui/moxTagScopeTag>

#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>
#include <QToolButton>

namespace {

// The lookup goes by object name, so a label renamed in the widget must be renamed in these tests
// too.
QLabel *label(moxTagScopeTag *tag, const char *name)
{
    return tag->findChild<QLabel *>(name);
}

QStringList texts(const QList<moxTagScopeTag *> &buttons)
{
    QStringList list;
    for (const moxTagScopeTag *button : buttons)
        list << button->text();
    return list;
}

// deleteLater() only posts an event, and a running test slot does not return to an event loop that
// would act on it. Naming the event type with a null receiver carries out the pending deletions at
// once.
void deliverDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct Spies
{
    explicit Spies(moxTagScope &scope)
        : set(&scope, &moxTagScope::tagSet), added(&scope, &moxTagScope::tagAdded),
          removed(&scope, &moxTagScope::tagRemoved), cleared(&scope, &moxTagScope::cleared),
          mode(&scope, &moxTagScope::unionMode)
    {
    }
    // A test that finds this equal to the count of the signal it expects has also shown that the
    // other signals stayed silent.
    int total() const
    {
        return set.count() + added.count() + removed.count() + cleared.count() + mode.count();
    }
    QSignalSpy set, added, removed, cleared, mode;
};

} // namespace

class tst_moxTagScope : public QObject
{
    Q_OBJECT

private slots:
    void tagSizesToItsText()
    {
        moxTagScopeTag tag;
        // Without a text the hint is a fixed size; setting one switches it to font metrics.
        QCOMPARE(tag.sizeHint(), QSize(130, 24));
        tag.setText("energy");
        const QFontMetrics metrics(tag.font());
        const QSize size(metrics.horizontalAdvance("energy") + 24, metrics.height() + 6);
        QCOMPARE(label(&tag, "moxTagScopeTagText")->size(), size);
        QCOMPARE(label(&tag, "moxTagScopeTagCount")->size(), size);
        // The extra 30 pixels are the room the count tab slides into. With a text 40 wide, both
        // labels are 64 wide and the hint is 94, just where the count label ends once it has moved
        // to x 30.
        QCOMPARE(tag.sizeHint(), size + QSize(30, 0));
        QCOMPARE(label(&tag, "moxTagScopeTagCount")->pos(), QPoint(10, 1));
        QCOMPARE(tag.sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
        QCOMPARE(tag.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    }

    void countTabSlidesOnlyWithACount_data()
    {
        QTest::addColumn<bool>("withCount");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("shown");
        // A count never set differs from a count of 0: the first gives an empty text and no slide,
        // the second shows "0" and slides.
        QTest::newRow("no count") << false << 0 << QString();
        QTest::newRow("count 0") << true << 0 << QString("0");
        QTest::newRow("count 12") << true << 12 << QString("12");
    }

    void countTabSlidesOnlyWithACount()
    {
        QFETCH(bool, withCount);
        QFETCH(int, count);
        QFETCH(QString, shown);
        moxTagScopeTag tag;
        tag.setText("coal");
        if (withCount)
            tag.setCount(count);
        QCOMPARE(tag.countText(), shown);

        // The event is sent by hand, so the test needs neither a shown window nor a real pointer.
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(&tag, &enter);
        auto *slide = tag.findChild<QPropertyAnimation *>();
        QCOMPARE(slide != nullptr, withCount);
        if (!withCount)
            return;
        QCOMPARE(slide->targetObject(), label(&tag, "moxTagScopeTagCount"));
        QCOMPARE(slide->duration(), 250);
        QCOMPARE(slide->easingCurve().type(), QEasingCurve::Linear);
        QCOMPARE(slide->endValue().toPoint(), QPoint(30, 1));
        QTRY_COMPARE(label(&tag, "moxTagScopeTagCount")->pos(), QPoint(30, 1));
        // The animation must be gone once it has run, or findChild would still find the finished
        // one. The QTRY macros keep the event loop turning while they wait, which the animation
        // needs to advance.
        QTRY_VERIFY(!tag.findChild<QPropertyAnimation *>());

        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&tag, &leave);
        QTRY_COMPARE(label(&tag, "moxTagScopeTagCount")->pos(), QPoint(10, 1));
    }

    void returnInEmptyEditAddsEmptyTag()
    {
        moxTagScope scope;
        Spies spies(scope);
        auto *edit = scope.findChild<QLineEdit *>();
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(spies.added.count(), 1);
        // Return is not filtered on empty input, so whoever receives tagAdded must expect an empty
        // string.
        QCOMPARE(spies.added.at(0).at(0).toString(), QString(""));

        QTest::keyClicks(edit, "gas");
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(spies.added.count(), 2);
        QCOMPARE(spies.added.at(1).at(0).toString(), QString("gas"));
        QVERIFY(edit->text().isEmpty());
        QCOMPARE(spies.total(), 2);
    }

    void clearButtonOnlyEmitsCleared()
    {
        moxTagScope scope;
        scope.addTag("a", 1);
        scope.render();
        // The spies are made after the setup, so they count only what the click causes.
        Spies spies(scope);
        scope.findChild<QToolButton *>()->click();
        QCOMPARE(spies.cleared.count(), 1);
        QCOMPARE(spies.total(), 1);
        // The click is a request: the tag stays until the receiver of cleared() calls clear() and
        // render().
        QCOMPARE(texts(scope.buttons()), QStringList{"a"});
    }

    void clearForgetsFiltersAtTheNextRender()
    {
        moxTagScope scope;
        auto *edit = scope.findChild<QLineEdit *>();
        scope.addTag("a", 1);
        scope.render();
        edit->setText("typed");
        scope.clear();
        // clear() works at two speeds: the edit is emptied at once, while the old buttons stay
        // until the next render().
        QVERIFY(edit->text().isEmpty());
        QCOMPARE(texts(scope.buttons()), QStringList{"a"});
        scope.render();
        QVERIFY(scope.buttons().isEmpty());
    }

    void renderShowsFiltersWithTheirCounts()
    {
        moxTagScope scope;
        scope.addTag("alpha", 3);
        scope.addTag("beta");
        // A repeated tag is kept as a second button, and the buttons follow the order of the
        // addTag() calls.
        scope.addTag("alpha", 3);
        scope.render();
        const QList<moxTagScopeTag *> buttons = scope.buttons();
        QCOMPARE(texts(buttons), (QStringList{"alpha", "beta", "alpha"}));
        QCOMPARE(buttons.at(0)->countText(), QString("3"));
        QCOMPARE(buttons.at(1)->countText(), QString());
        QCOMPARE(buttons.at(0)->parentWidget()->objectName(), QString("moxTagScopeWell"));
    }

    void switchDrivesUnionMode()
    {
        moxTagScope scope;
        QSignalSpy mode(&scope, &moxTagScope::unionMode);
        // Union mode starts switched on, so the first toggle reports false and the second true:
        // the signal carries the new state.
        QVERIFY(scope.switchButton()->isOn());
        QCOMPARE(scope.switchButton()->size(), QSize(39, 21));
        scope.toggle();
        QCOMPARE(mode.count(), 1);
        QCOMPARE(mode.at(0).at(0).toBool(), false);
        scope.toggle();
        QCOMPARE(mode.at(1).at(0).toBool(), true);
    }

    void setDarkShowsAtTheNextRender()
    {
        moxTagScope scope;
        scope.addTag("a", 1);
        scope.render();
        scope.setDark();
        const QString light = label(scope.buttons().first(), "moxTagScopeTagText")->styleSheet();
        QVERIFY(light.contains("mox-tag_fg.png"));
        scope.render();
        const QString dark = label(scope.buttons().first(), "moxTagScopeTagText")->styleSheet();
        QVERIFY(dark.contains("mox-tag_fg_dark.png"));
        // The light file name is not a substring of the dark one, so this check proves that the
        // light image is gone.
        QVERIFY(!dark.contains("mox-tag_fg.png"));
    }

    // Covers a handler that rebuilds the buttons while the clicked one is still inside its own
    // mouse event. The old button must be hidden and deleted later, since deleting it at once
    // would return into a destroyed object.
    void buttonRemovingItsOwnFilterSurvivesItsClick()
    {
        moxTagScope scope;
        QStringList filters{"keep", "drop"};
        auto renderFilters = [&]() {
            scope.clear();
            for (const QString &filter : filters)
                scope.addTag(filter, 1);
            scope.render();
        };
        renderFilters();
        QStringList removed;
        connect(&scope, &moxTagScope::tagRemoved, this, [&](const QString &tag) {
            removed << tag;
            filters.removeOne(tag);
            renderFilters();
        });
        scope.resize(300, 100);
        scope.show();
        // The window has to be really shown, or the later check that the button is not visible
        // would pass for any button.
        QVERIFY(QTest::qWaitForWindowExposed(&scope));

        // QPointer turns null when the button is destroyed, which lets the test tell hidden but
        // alive from deleted.
        QPointer<moxTagScopeTag> button = scope.buttons().at(1);
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(removed, QStringList{"drop"});
        QVERIFY(button);
        QVERIFY(!button->isVisible());
        QCOMPARE(texts(scope.buttons()), QStringList{"keep"});
        deliverDeferredDeletes();
        QVERIFY(!button);
        QCOMPARE(scope.findChildren<moxTagScopeTag *>().size(), 1);
    }

    void releaseOutsideTheButtonDoesNotClick()
    {
        moxTagScopeTag tag;
        tag.setText("x");
        QSignalSpy clicked(&tag, &moxTagScopeTag::clicked);
        // No press comes first: the position of the release alone decides. The right button then
        // clicks as well, so the kind of button makes no difference here.
        QTest::mouseRelease(&tag, Qt::LeftButton, Qt::NoModifier, QPoint(-5, 3));
        QCOMPARE(clicked.count(), 0);
        QTest::mouseRelease(&tag, Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
        QCOMPARE(clicked.count(), 1);
    }

    void completionListIsSorted()
    {
        moxTagScope scope;
        scope.setTags({"gas", "Coal", "nuclear", "coal", "B"});
        const QStringList sorted{"B", "Coal", "coal", "gas", "nuclear"};
        QCOMPARE(scope.completions(), sorted);
        auto *completer = scope.findChild<QLineEdit *>()->completer();
        // With this setting the completer may search by bisection, so the list must really be in
        // case-sensitive order, upper case first. The prefix "c" then skips "Coal" and finds
        // "coal".
        QCOMPARE(completer->modelSorting(), QCompleter::CaseSensitivelySortedModel);
        QCOMPARE(qobject_cast<QStringListModel *>(completer->model())->stringList(), sorted);
        completer->setCompletionPrefix("c");
        QCOMPARE(completer->currentCompletion(), QString("coal"));
    }

    void layoutOfTheHeader()
    {
        moxTagScope scope;
        QCOMPARE(scope.sizeHint(), QSize(100, 24));
        QCOMPARE(scope.frameShape(), QFrame::NoFrame);
        QCOMPARE(scope.findChild<QLineEdit *>()->height(), 21);
        QVERIFY(scope.findChild<QFrame *>("moxTagScopeHeader"));
        QCOMPARE(scope.findChild<QFrame *>("moxTagScopeWell")->minimumHeight(), 50);
    }
};

// Supplies main() with the application object that widgets need; the moc include follows because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_moxTagScope)
#include "tst_moxTagScope.moc"
