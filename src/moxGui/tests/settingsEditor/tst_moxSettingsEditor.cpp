/*
 * Checks a tree that shows a QSettings store, the delegate that edits its values and the widget
 * that opens a store by name. Typically newStore gives an emptied store, the test fills it,
 * setSettingsObject hands it to the tree, and the items are compared with the keys. An edit runs
 * through the delegate's createEditor and setModelData and ends in the store as well as in the
 * item. Column 0 holds the name, column 1 the type and column 2 the value, whose raw QVariant lies
 * under Qt::UserRole.
 */
#include <moxGui/moxSettingsEditor>
#include <moxGui/moxSettingsEditorTree>
#include <moxGui/moxSettingsEditorVariantDelegate>

#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QRect>
#include <QSettings>
#include <QTest>

Q_DECLARE_METATYPE(QVariant::Type)

namespace {

// A store of its own in the test's fresh configuration directory.
QSettings *newStore()
{
    // Every call opens the same store name, so clear() is needed to drop the keys of an earlier
    // test. The caller owns the result until setSettingsObject makes the tree its parent.
    auto *settings =
        new QSettings(QSettings::NativeFormat, QSettings::UserScope, "orvane", "settingsEditorTest");
    settings->clear();
    return settings;
}

// Looks at direct children only and returns the first match, or null if there is none. The parent
// must not be null, so nested calls rely on the inner one finding its item.
QTreeWidgetItem *child(QTreeWidgetItem *parent, const QString &name)
{
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->child(i)->text(0) == name)
            return parent->child(i);
    return nullptr;
}

// Keeps the order shown in the tree, so a comparison with the result checks the sorting as well as
// the names.
QStringList topLevelNames(const QTreeWidget &tree)
{
    QStringList names;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        names << tree.topLevelItem(i)->text(0);
    return names;
}

// Edits the value column of item as a user would: the delegate's line edit with text typed over.
void edit(moxSettingsEditorTree &tree, QTreeWidgetItem *item, const QString &text)
{
    // Making the cell current is how the helper gets its model index: currentIndex() then names
    // this item in column 2.
    tree.setCurrentItem(item, 2);
    const QModelIndex index = tree.currentIndex();
    QAbstractItemDelegate *delegate = tree.itemDelegate();
    QWidget *editor = delegate->createEditor(tree.viewport(), QStyleOptionViewItem(), index);
    // A failing QVERIFY returns from this helper only. The calling test is marked as failed but
    // goes on after the call.
    QVERIFY(editor);
    auto *lineEdit = qobject_cast<QLineEdit *>(editor);
    QVERIFY(lineEdit);
    delegate->setEditorData(lineEdit, index);
    lineEdit->setText(text);
    // QLineEdit::setText resets the modified flag, which typing would set. The delegate stores
    // nothing from an unmodified editor, so the flag is set by hand.
    lineEdit->setModified(true);
    delegate->setModelData(lineEdit, tree.model(), index);
    // The editor was made by a direct call and not by the view, so no view closes it and it is
    // deleted here.
    delete editor;
}

// Records whether the display text of a cell is painted enabled.
class RecordingDelegate : public moxSettingsEditorVariantDelegate
{
public:
    // Keyed by the painted text, so two cells with the same text share one entry and the later one
    // wins. It is mutable because drawDisplay is const.
    mutable QMap<QString, bool> enabled;

protected:
    void drawDisplay(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                     const QString &text) const override
    {
        // The option arriving here has already passed through the base class's paint, so its state
        // shows what paint decided for the cell and not just what the test passed in.
        enabled[text] = option.state & QStyle::State_Enabled;
        moxSettingsEditorVariantDelegate::drawDisplay(painter, option, rect, text);
    }
};

} // namespace

class tst_moxSettingsEditor : public QObject
{
    Q_OBJECT

private slots:
    // The supported column is false for the two kinds of value that are shown as a placeholder in
    // angle brackets.
    void displayText_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("supported");
        QVariantMap map;
        map.insert("k", 1);
        QTest::newRow("bool") << QVariant(true) << "true" << true;
        QTest::newRow("int") << QVariant(-5) << "-5" << true;
        QTest::newRow("uint") << QVariant(7u) << "7" << true;
        // This value and the next don't fit 32 bits, so a conversion through int would show up as
        // other digits.
        QTest::newRow("long long") << QVariant(qlonglong(-9000000000)) << "-9000000000" << true;
        QTest::newRow("unsigned long long")
            << QVariant(qulonglong(18000000000000000000ull)) << "18000000000000000000" << true;
        QTest::newRow("double") << QVariant(1.5) << "1.5" << true;
        QTest::newRow("char") << QVariant(QChar('z')) << "z" << true;
        QTest::newRow("string") << QVariant(QString("a,b")) << "a,b" << true;
        QTest::newRow("string list") << QVariant(QStringList() << "x"
                                                               << "y")
                                     << "x,y" << true;
        QTest::newRow("byte array") << QVariant(QByteArray("raw")) << "raw" << true;
        // The explicit length 3 keeps the byte after the zero; without it the text would end after
        // "a". The expected string needs its length for the same reason.
        QTest::newRow("byte array with zero bytes")
            << QVariant(QByteArray("a\0b", 3)) << QString::fromUtf8("a\0b", 3) << true;
        QTest::newRow("date") << QVariant(QDate(2026, 3, 4)) << "2026-03-04" << true;
        QTest::newRow("time") << QVariant(QTime(5, 6, 7)) << "05:06:07" << true;
        QTest::newRow("date time") << QVariant(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)))
                                   << "2026-03-04T05:06:07" << true;
        QTest::newRow("rect") << QVariant(QRect(1, -2, 30, 40)) << "(1,-2,30,40)" << true;
        QTest::newRow("size") << QVariant(QSize(30, 40)) << "(30,40)" << true;
        QTest::newRow("point") << QVariant(QPoint(-1, 2)) << "(-1,2)" << true;
        // A QColor made from three components is opaque, which gives the fourth number, 255.
        QTest::newRow("color") << QVariant(QColor(10, 20, 30)) << "(10,20,30,255)" << true;
        // An invalid variant and a map get a placeholder text, and isSupportedType refuses both
        // types.
        QTest::newRow("invalid") << QVariant() << "<Invalid>" << false;
        QTest::newRow("map") << QVariant(map) << "<QVariantMap>" << false;
    }

    void displayText()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QFETCH(bool, supported);
        QCOMPARE(moxSettingsEditorVariantDelegate::displayText(value), text);
        QCOMPARE(moxSettingsEditorVariantDelegate::isSupportedType(value.type()), supported);
    }

    // Inputs that once failed: a text that converts stores a value whose text form converts back to it.
    void textFormsConvertBack_data()
    {
        QTest::addColumn<QVariant>("current");
        QTest::addColumn<QString>("text");
        // Nine characters: "b", a line feed and seven zeros. The current value is empty and serves
        // to tell valueFromText which type to produce.
        QTest::newRow("byte array with zero bytes")
            << QVariant(QByteArray()) << QString::fromUtf8("b\n\0\0\0\0\0\0\0", 9);
    }

    void textFormsConvertBack()
    {
        QFETCH(QVariant, current);
        QFETCH(QString, text);
        QVariant value;
        // The first conversion makes a value from the text; the second starts from that value's
        // display text. The values are compared, not the texts, so a text may change its form on
        // the way as long as its meaning stays.
        QVERIFY(moxSettingsEditorVariantDelegate::valueFromText(text, current, &value));
        QVariant again;
        QVERIFY(moxSettingsEditorVariantDelegate::valueFromText(
            moxSettingsEditorVariantDelegate::displayText(value), current, &again));
        QCOMPARE(again, value);
    }

    void nestedKeyShowsGroupsAndKey()
    {
        moxSettingsEditorTree tree;
        QCOMPARE(tree.columnCount(), 3);
        QCOMPARE(tree.headerItem()->text(0), QString("Setting"));
        QCOMPARE(tree.headerItem()->text(1), QString("Type"));
        QCOMPARE(tree.headerItem()->text(2), QString("Value"));
        QSettings *settings = newStore();
        // A slash in a QSettings key opens a group, so this single key gives the groups a and b
        // and the key c below them.
        settings->setValue("a/b/c", 5);
        tree.setSettingsObject(settings);
        // As the parent, the tree deletes the store, which is why the tests don't.
        QCOMPARE(settings->parent(), &tree);
        QCOMPARE(topLevelNames(tree), QStringList() << "a");
        QTreeWidgetItem *a = tree.topLevelItem(0);
        QTreeWidgetItem *b = child(a, "b");
        QVERIFY(b);
        QCOMPARE(a->text(1), QString());
        // A group has no value of its own: its type text is empty and its role data invalid, which
        // tells it apart from a key.
        QVERIFY(!a->data(2, Qt::UserRole).isValid());
        QTreeWidgetItem *c = child(b, "c");
        QVERIFY(c);
        QCOMPARE(c->text(1), QString("int"));
        QCOMPARE(c->text(2), QString("5"));
        // The role keeps the typed value 5, while the text in the same column is its display form
        // "5".
        QCOMPARE(c->data(2, Qt::UserRole), QVariant(5));
        QVERIFY(c->flags() & Qt::ItemIsEditable);
    }

    void groupAndKeyOfOneNameGiveOneItem()
    {
        moxSettingsEditorTree tree;
        QSettings *settings = newStore();
        settings->setValue("n/x", 1);
        // QSettings allows a key and a group of the same name. The tree has to merge them into one
        // item that has the key's type and value and also the group's child x.
        settings->setValue("n", QString("both"));
        tree.setSettingsObject(settings);
        QCOMPARE(topLevelNames(tree), QStringList() << "n");
        QTreeWidgetItem *n = tree.topLevelItem(0);
        QCOMPARE(n->childCount(), 1);
        QCOMPARE(n->text(1), QString("QString"));
        QCOMPARE(n->text(2), QString("both"));
        // A second refresh keeps the single item.
        tree.refresh();
        QCOMPARE(topLevelNames(tree), QStringList() << "n");
        QCOMPARE(tree.topLevelItem(0)->childCount(), 1);
    }

    void keyReplacingGroupLosesChildren()
    {
        moxSettingsEditorTree tree;
        QSettings *settings = newStore();
        settings->setValue("g/x", 1);
        settings->setValue("g/y", 2);
        tree.setSettingsObject(settings);
        QCOMPARE(tree.topLevelItem(0)->childCount(), 2);
        // Removing a group takes its keys g/x and g/y with it. The new key then reuses the name,
        // so the refresh has to turn the group's item into a plain key and drop both children.
        settings->remove("g");
        settings->setValue("g", 3);
        tree.refresh();
        QCOMPARE(topLevelNames(tree), QStringList() << "g");
        QCOMPARE(tree.topLevelItem(0)->childCount(), 0);
        QCOMPARE(tree.topLevelItem(0)->text(1), QString("int"));
    }

    void groupsBeforeKeysAndRemovedKeysVanish()
    {
        moxSettingsEditorTree tree;
        QSettings *settings = newStore();
        settings->setValue("a", 1);
        settings->setValue("m", 2);
        settings->setValue("z/k", 3);
        settings->setValue("z/j/deep", 4);
        settings->setValue("z/i", 5);
        tree.setSettingsObject(settings);
        // Groups come first and keys follow, both by name, so z precedes a and m although its name
        // sorts last.
        QCOMPARE(topLevelNames(tree), QStringList() << "z"
                                                    << "a"
                                                    << "m");
        QTreeWidgetItem *z = tree.topLevelItem(0);
        // The same order holds one level down: j is a group and precedes the keys i and k.
        QCOMPARE(z->child(0)->text(0), QString("j"));
        settings->remove("a");
        // Removes z/j/deep, the one key below z/j, and with it the group.
        settings->remove("z/j");
        tree.refresh();
        QCOMPARE(topLevelNames(tree), QStringList() << "z"
                                                    << "m");
        // The pointer is compared, not the name: a refresh has to keep the item of a group that
        // still exists.
        QCOMPARE(tree.topLevelItem(0), z);
        QCOMPARE(z->childCount(), 2);
        QVERIFY(!child(z, "j"));
        // A new key must land at its sorted place between the kept items, not at the end.
        settings->setValue("b", 6);
        tree.refresh();
        QCOMPARE(topLevelNames(tree), QStringList() << "z"
                                                    << "b"
                                                    << "m");
    }

    void invalidValueShows()
    {
        moxSettingsEditorTree tree;
        QSettings *settings = newStore();
        // The key exists although its value is invalid, so it still needs an item.
        settings->setValue("nothing", QVariant());
        tree.setSettingsObject(settings);
        QCOMPARE(tree.topLevelItem(0)->text(1), QString("Invalid"));
        QCOMPARE(tree.topLevelItem(0)->text(2), QString("<Invalid>"));
    }

    // A row whose after equals its before is a text that has to be refused, leaving store and item
    // as they were. The other rows are accepted and must keep the type of the old value.
    void edits_data()
    {
        QTest::addColumn<QVariant>("before");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("after");
        QTest::newRow("int") << QVariant(5) << "7" << QVariant(7);
        QTest::newRow("negative int") << QVariant(5) << "-7" << QVariant(-7);
        // A lone dash is the start of a negative number but not a number yet, so it is refused
        // like the empty text.
        QTest::newRow("int dash") << QVariant(5) << "-" << QVariant(5);
        QTest::newRow("int empty") << QVariant(5) << "" << QVariant(5);
        // 99999999999 is above the largest int, 2147483647. The same digits are accepted for a
        // long long below.
        QTest::newRow("int out of range") << QVariant(5) << "99999999999" << QVariant(5);
        QTest::newRow("int letters") << QVariant(5) << "12a" << QVariant(5);
        QTest::newRow("uint negative") << QVariant(5u) << "-1" << QVariant(5u);
        QTest::newRow("long long") << QVariant(qlonglong(1)) << "99999999999"
                                   << QVariant(qlonglong(99999999999));
        QTest::newRow("double") << QVariant(1.5) << "2.25" << QVariant(2.25);
        QTest::newRow("double exponent") << QVariant(1.5) << "1e3" << QVariant(1000.0);
        QTest::newRow("double letters") << QVariant(1.5) << "abc" << QVariant(1.5);
        // The comma is not taken as a decimal point, and the text isn't cut down to 1 either.
        QTest::newRow("double comma") << QVariant(1.5) << "1,5" << QVariant(1.5);
        QTest::newRow("double empty") << QVariant(1.5) << "" << QVariant(1.5);
        // Case doesn't matter for true, but other words such as "yes" are refused.
        QTest::newRow("bool capitals") << QVariant(false) << "TRUE" << QVariant(true);
        QTest::newRow("bool other") << QVariant(false) << "yes" << QVariant(false);
        QTest::newRow("char") << QVariant(QChar('a')) << "b" << QVariant(QChar('b'));
        QTest::newRow("char two") << QVariant(QChar('a')) << "bc" << QVariant(QChar('a'));
        QTest::newRow("string") << QVariant(QString("s")) << "t,u" << QVariant(QString("t,u"));
        // Splitting at the commas keeps empty parts: "x,,y" gives three entries, the middle one
        // empty.
        QTest::newRow("string list") << QVariant(QStringList() << "x"
                                                               << "y")
                                     << "x,,y"
                                     << QVariant(QStringList() << "x"
                                                               << ""
                                                               << "y");
        QTest::newRow("byte array") << QVariant(QByteArray("a")) << "bc" << QVariant(QByteArray("bc"));
        // Colour parts above 255 are limited, not refused: 300 becomes 255.
        QTest::newRow("color limited")
            << QVariant(QColor(10, 20, 30)) << "(300,0,0,255)" << QVariant(QColor(255, 0, 0, 255));
        // An empty part counts as 0, so "(1,,3,4)" gives a green of 0.
        QTest::newRow("color empty capture")
            << QVariant(QColor(10, 20, 30)) << "(1,,3,4)" << QVariant(QColor(1, 0, 3, 4));
        // A number too long for any integer type is still limited to 255, so a failed conversion
        // must not end up as 0.
        QTest::newRow("color huge") << QVariant(QColor(10, 20, 30)) << "(99999999999999999999999,0,0,0)"
                                    << QVariant(QColor(255, 0, 0, 0));
        QTest::newRow("rect") << QVariant(QRect()) << "(1,-2,3,4)" << QVariant(QRect(1, -2, 3, 4));
        // x + width - 1 would pass INT_MAX.
        QTest::newRow("rect past the int range")
            << QVariant(QRect(1, 1, 1, 1)) << "(1,0,02147483647,0)" << QVariant(QRect(1, 1, 1, 1));
        // Here the right edge, 1 - 2147483648 - 1, is exactly the least int and still fits, yet
        // the text is refused as well.
        QTest::newRow("rect of the least width")
            << QVariant(QRect(1, 1, 1, 1)) << "(1,0,-2147483648,1)" << QVariant(QRect(1, 1, 1, 1));
        // A dash without digits makes the whole rect invalid, unlike an empty part, which the next
        // row reads as 0.
        QTest::newRow("rect dash") << QVariant(QRect(1, 1, 1, 1)) << "(-,0,0,0)"
                                   << QVariant(QRect(1, 1, 1, 1));
        QTest::newRow("size") << QVariant(QSize(1, 1)) << "(,5)" << QVariant(QSize(0, 5));
        QTest::newRow("point") << QVariant(QPoint(1, 1)) << "(-3,4)" << QVariant(QPoint(-3, 4));
        // Coordinates aren't limited as colour parts are: one that doesn't fit an int refuses the
        // whole point.
        QTest::newRow("point out of range")
            << QVariant(QPoint(1, 1)) << "(99999999999,4)" << QVariant(QPoint(1, 1));
        QTest::newRow("date") << QVariant(QDate(2020, 1, 1)) << "2026-12-26" << QVariant(QDate(2026, 12, 26));
        // The text has the right form but there is no month 13, so the form alone isn't enough.
        // The hour 25 below is the same case for a time.
        QTest::newRow("date invalid")
            << QVariant(QDate(2020, 1, 1)) << "2026-13-01" << QVariant(QDate(2020, 1, 1));
        QTest::newRow("time") << QVariant(QTime(1, 2, 3)) << "23:59:58" << QVariant(QTime(23, 59, 58));
        QTest::newRow("time invalid") << QVariant(QTime(1, 2, 3)) << "25:00:00" << QVariant(QTime(1, 2, 3));
        QTest::newRow("date time") << QVariant(QDateTime(QDate(2020, 1, 1), QTime(0, 0)))
                                   << "2026-12-26T18:30:00"
                                   << QVariant(QDateTime(QDate(2026, 12, 26), QTime(18, 30)));
    }

    void edits()
    {
        QFETCH(QVariant, before);
        QFETCH(QString, text);
        QFETCH(QVariant, after);
        moxSettingsEditorTree tree;
        QSettings *settings = newStore();
        // The key lies two groups deep, so the write-back has to build the full path a/b/c from
        // the item and its parents. Writing to c alone would leave this value unchanged.
        settings->setValue("a/b/c", before);
        tree.setSettingsObject(settings);
        QTreeWidgetItem *c = child(child(tree.topLevelItem(0), "b"), "c");
        QVERIFY(c);
        edit(tree, c, text);
        QCOMPARE(settings->value("a/b/c"), after);
        // Comparing two QVariants may convert between their types, so 7 and "7" could pass as
        // equal. The type is therefore checked on its own.
        QCOMPARE(settings->value("a/b/c").type(), before.type());
        QCOMPARE(c->data(2, Qt::UserRole), after);
        QCOMPARE(c->text(2), moxSettingsEditorVariantDelegate::displayText(after));
    }

    void unmodifiedEditorStoresNothing()
    {
        moxSettingsEditorTree tree;
        QSettings *settings = newStore();
        settings->setValue("k", 5);
        tree.setSettingsObject(settings);
        tree.setCurrentItem(tree.topLevelItem(0), 2);
        const QModelIndex index = tree.currentIndex();
        QWidget *editor = tree.itemDelegate()->createEditor(tree.viewport(), QStyleOptionViewItem(), index);
        auto *lineEdit = qobject_cast<QLineEdit *>(editor);
        QVERIFY(lineEdit);
        // setText leaves the editor unmodified, so the "8" must not reach the store when
        // setModelData runs.
        lineEdit->setText("8");
        tree.itemDelegate()->setModelData(lineEdit, tree.model(), index);
        QCOMPARE(settings->value("k"), QVariant(5));
        delete editor;
    }

    // Expects a null editor for two separate reasons: the map sits in the value column but has an
    // unsupported type, and the number is supported but the cell is in the name column.
    void noEditorOutsideValueColumnOrForUnsupportedType()
    {
        moxSettingsEditorTree tree;
        QSettings *settings = newStore();
        QVariantMap map;
        map.insert("x", 1);
        settings->setValue("map", map);
        settings->setValue("number", 1);
        tree.setSettingsObject(settings);
        QAbstractItemDelegate *delegate = tree.itemDelegate();
        QCOMPARE(tree.topLevelItem(0)->text(0), QString("map"));
        QCOMPARE(tree.topLevelItem(0)->text(1), QString("QVariantMap"));
        tree.setCurrentItem(tree.topLevelItem(0), 2);
        QVERIFY(!delegate->createEditor(tree.viewport(), QStyleOptionViewItem(), tree.currentIndex()));
        tree.setCurrentItem(tree.topLevelItem(1), 0);
        QVERIFY(!delegate->createEditor(tree.viewport(), QStyleOptionViewItem(), tree.currentIndex()));

        // The double has a validator; a string takes any text.
        QScopedPointer<QValidator> validator(
            moxSettingsEditorVariantDelegate::createValidator(QVariant::Double, nullptr));
        QVERIFY(validator);
        QVERIFY(!moxSettingsEditorVariantDelegate::createValidator(QVariant::String, nullptr));
    }

    void unsupportedValueIsDrawnDisabled()
    {
        moxSettingsEditorTree tree;
        QSettings *settings = newStore();
        QVariantMap map;
        map.insert("x", 1);
        settings->setValue("group/key", 1);
        settings->setValue("map", map);
        settings->setValue("number", 2);
        tree.setSettingsObject(settings);
        QCOMPARE(topLevelNames(tree), QStringList() << "group"
                                                    << "map"
                                                    << "number");
        // The delegate isn't installed in the tree. The test calls paint itself with an enabled
        // option, so a disabled state in the record can only come from the delegate.
        RecordingDelegate delegate;
        QImage image(200, 40, QImage::Format_ARGB32);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 200, 20);
        option.state = QStyle::State_Enabled;
        for (int i = 0; i < 3; ++i) {
            tree.setCurrentItem(tree.topLevelItem(i), 2);
            delegate.paint(&painter, option, tree.currentIndex());
        }
        // The default passed to value() is the opposite of what is expected, so a cell that was
        // never painted fails the test too.
        QCOMPARE(delegate.enabled.value("<QVariantMap>", true), false);
        QCOMPARE(delegate.enabled.value("2", false), true);
        // The group's empty value cell keeps the row's look.
        QCOMPARE(delegate.enabled.value("", false), true);
    }

    void noRefreshWhileEditorIsOpen()
    {
        moxSettingsEditorTree tree;
        QSettings *settings = newStore();
        settings->setValue("k", 5);
        tree.setSettingsObject(settings);
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        QTreeWidgetItem *k = tree.topLevelItem(0);
        // Opens the editor through the view, unlike the edit helper, because the tree has to know
        // that an edit is under way.
        tree.editItem(k, 2);
        auto *editor = tree.viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        settings->setValue("k", 9);
        // The store holds 9 by now, but a refresh would change the item under the open editor, so
        // maybeRefresh has to skip it and the text stays "5".
        tree.maybeRefresh();
        QCOMPARE(k->text(2), QString("5"));
        // The view listens to this signal and ends the edit. After that the same maybeRefresh call
        // goes through and shows "9".
        emit tree.itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
        tree.maybeRefresh();
        QCOMPARE(k->text(2), QString("9"));
    }

    void autoRefreshAndReplacedStore()
    {
        moxSettingsEditorTree tree;
        QSettings *settings = newStore();
        settings->setValue("k", 5);
        tree.setSettingsObject(settings);
        settings->setValue("k", 6);
        // Switching it on refreshes at once: the 6 was stored before and shows without a call to
        // refresh.
        tree.setAutoRefresh(true);
        QCOMPARE(tree.topLevelItem(0)->text(2), QString("6"));
        // The write-back refreshes too.
        edit(tree, tree.topLevelItem(0), "7");
        QCOMPARE(tree.topLevelItem(0)->text(2), QString("7"));

        // QPointer turns null when its object is deleted, which proves below that the tree deletes
        // the store it replaces. The plain pointer settings is dangling from then on.
        QPointer<QSettings> old(settings);
        auto *other = new QSettings(QSettings::NativeFormat, QSettings::UserScope, "orvane", "otherTest");
        other->setValue("o", 1);
        tree.setSettingsObject(other);
        QVERIFY(old.isNull());
        QCOMPARE(topLevelNames(tree), QStringList() << "o");
        // A null store is allowed and empties the tree. The refresh and the fallback switch after
        // it have to cope without a store.
        tree.setSettingsObject(nullptr);
        QCOMPARE(tree.topLevelItemCount(), 0);
        tree.refresh();
        tree.setFallbacksEnabled(false);
        QCOMPARE(tree.topLevelItemCount(), 0);
    }

    void editorOpensStoreByName()
    {
        {
            // The inner block ends the life of this store before the editor opens the same name.
            // Its destructor writes pending changes to disk.
            QSettings settings("orvane", "namedTest");
            settings.setValue("group/key", QString("v"));
        }
        moxSettingsEditor editor;
        editor.setSettings("orvane", "namedTest");
        moxSettingsEditorTree *tree = editor.tree();
        QVERIFY(tree->settingsObject());
        // On Unix, QSettings places user files below XDG_CONFIG_HOME, so this checks that the test
        // works in that directory.
        QVERIFY(tree->settingsObject()->fileName().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
        QCOMPARE(topLevelNames(*tree), QStringList() << "group");
        QCOMPARE(tree->topLevelItem(0)->child(0)->text(2), QString("v"));
        QCOMPARE(tree->sizeHint(), QSize(800, 600));
        // Opening another name must drop the old items: the new store is empty, so nothing may
        // remain of group/key.
        editor.setSettings("orvane", "emptyTest");
        QCOMPARE(tree->topLevelItemCount(), 0);
    }

    // An INI file holds no types, so 5 comes back as a string. The other tests see an int because
    // they read the value in the process that stored it.
    void numberReadFromDiskIsText()
    {
        // As another process or an earlier run leaves the file.
        QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).mkpath("orvane");
        // Opening a QFile doesn't create missing directories, so the one for this file has to be
        // made first.
        QFile file(qEnvironmentVariable("XDG_CONFIG_HOME") + "/orvane/diskTest.conf");
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Keys without a group are kept in the General section, so n appears at the top level and
        // not under a group.
        file.write("[General]\nn=5\n");
        file.close();
        moxSettingsEditor editor;
        editor.setSettings("orvane", "diskTest");
        QCOMPARE(editor.tree()->topLevelItem(0)->text(1), QString("QString"));
        QCOMPARE(editor.tree()->topLevelItem(0)->text(2), QString("5"));
    }
};

QTEST_MAIN(tst_moxSettingsEditor)
#include "tst_moxSettingsEditor.moc"
