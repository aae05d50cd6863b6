/*
 * Checks how a composite presents a vector or list of data pointers that it refers to, copies or
 * adopts. The kind decides what is allowed: type() gives 1 for a const vector, 2 for a modifiable
 * one, 3 for a const list and 4 for a modifiable one. Changes to modifiable kinds must reach the
 * caller's container, while const kinds refuse them with a message on Qt's debug stream. That
 * stream is collected in a global list for as long as a qtMessageCapture lives.
 */
#include <moxCore/moxAbstractDataComposite>

#include <QPointer>
#include <QTest>

#include <memory>

namespace {
// Global because a Qt message handler is a plain function and cannot carry an object of its own.
QStringList qtMessages;
void collectQtMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    qtMessages << message;
}

// Captures Qt's own debug stream while alive.
class qtMessageCapture
{
public:
    // Clearing the list drops lines left by an earlier capture, so a test compares only its own.
    qtMessageCapture() : m_former(qInstallMessageHandler(collectQtMessage)) { qtMessages.clear(); }
    ~qtMessageCapture() { qInstallMessageHandler(m_former); }

private:
    QtMessageHandler m_former;
};
} // namespace

// The three data are shared by the tests and serve only as distinct addresses to store and look
// up.
class tst_moxAbstractDataComposite : public QObject
{
    Q_OBJECT

    moxAbstractData a, b, c;

private slots:
    void readOnlyKindsRefuseChanges_data()
    {
        QTest::addColumn<bool>("asList");
        QTest::addColumn<QString>("appendLine");
        QTest::addColumn<QString>("removeLine");
        QTest::newRow("const vector") << false
                                      << "void moxAbstractDataComposite::append(moxAbstractData*) Composite data is "
                                         "of type const vector. Adding data failed"
                                      << "void moxAbstractDataComposite::remove(moxAbstractData*) Composite data is "
                                         "of type const vector. Removing data failed";
        QTest::newRow("const list") << true
                                    << "void moxAbstractDataComposite::append(moxAbstractData*) Composite data is of "
                                       "type const list. Adding data failed"
                                    << "void moxAbstractDataComposite::remove(moxAbstractData*) Composite data is of "
                                       "type const list. Removing data failed";
    }
    void readOnlyKindsRefuseChanges()
    {
        QFETCH(bool, asList);
        QFETCH(QString, appendLine);
        QFETCH(QString, removeLine);
        // Constness picks the constructor: the same two entries in a const container give a
        // read-only composite.
        const QVector<moxAbstractData *> vector{&a, &b};
        const QList<moxAbstractData *> list{&a, &b};
        std::unique_ptr<moxAbstractDataComposite> composite(asList ? new moxAbstractDataComposite(list)
                                                                   : new moxAbstractDataComposite(vector));
        QCOMPARE(composite->type(), asList ? 3 : 1);
        // Capturing starts after construction, so just the two refusals below are compared, in
        // call order.
        qtMessageCapture capture;
        composite->append(&c);
        composite->remove(&a);
        QCOMPARE(qtMessages, (QStringList{appendLine, removeLine}));
        QCOMPARE(composite->count(), 2);
        QVERIFY(composite->has(&a));
        QVERIFY(!composite->has(&c));
        QCOMPARE(composite->indexOf(&b, 0), 1);
        QCOMPARE(composite->at(1), &b);
    }

    void modifiableVectorChanges()
    {
        // The duplicate is deliberate: one remove() must take out both entries of a, leaving only
        // b.
        QVector<moxAbstractData *> vector{&a, &b, &a};
        moxAbstractDataComposite composite(vector);
        QCOMPARE(composite.type(), 2);
        composite.remove(&a);
        // Looks at the caller's vector, not the composite, to show that the change went through
        // the reference.
        QCOMPARE(vector, QVector<moxAbstractData *>{&b});
        composite.append(&c);
        QCOMPARE(composite.count(), 2);
        QCOMPARE(composite.indexOf(&c, 0), 1);
        // A start of -1 means the last entry, as in QVector::indexOf(). With {b, c} the search
        // begins at 1, so b at 0 is missed and c is found.
        QCOMPARE(composite.indexOf(&b, -1), -1);
        QCOMPARE(composite.indexOf(&c, -1), 1);
        QCOMPARE(composite.indexOf(&a, 0), -1);
    }

    void modifiableListChanges()
    {
        QList<moxAbstractData *> list{&a, &b};
        moxAbstractDataComposite composite(list);
        QCOMPARE(composite.type(), 4);
        const qlonglong before = composite.count();
        composite.append(&c);
        QVERIFY(composite.has(&c));
        // The appended entry lands at the former count, here 2.
        QCOMPARE(composite.indexOf(&c, 0), before);
        QCOMPARE(list.size(), 3);
    }

    void badIndexesGiveNull_data()
    {
        QTest::addColumn<qlonglong>("index");
        QTest::newRow("negative") << qlonglong(-1);
        QTest::newRow("count") << qlonglong(2);
        // Cut to 32 bits this index would become 0, a valid position, so the row fails if the
        // index is narrowed before the range check.
        QTest::newRow("beyond 32 bits") << (qlonglong(1) << 33);
    }
    void badIndexesGiveNull()
    {
        QFETCH(qlonglong, index);
        QList<moxAbstractData *> list{&a, &b};
        moxAbstractDataComposite composite(list);
        const moxAbstractDataComposite &constant = composite;
        qtMessageCapture capture;
        QVERIFY(!composite.at(index));
        // The const overload logs its own signature, hence two different lines for one index.
        QVERIFY(!constant.at(index));
        QCOMPARE(qtMessages,
                 (QStringList{"moxAbstractData* moxAbstractDataComposite::at(qlonglong) Index out of range. Returns "
                              "NULL.",
                              "const moxAbstractData* moxAbstractDataComposite::at(qlonglong) const Index out of "
                              "range. Returns NULL."}));
        // From -1 the search starts at b, the last entry, and misses a; 2 is past the end; the
        // huge start would find a at 0 if it were narrowed.
        QCOMPARE(composite.indexOf(&a, index), qlonglong(-1));
    }

    void conversionsFollowTheSequence()
    {
        QList<moxAbstractData *> list{&a, &b};
        moxAbstractDataComposite composite(list);
        const moxAbstractDataComposite &constant = composite;
        QCOMPARE(constant.vector(), (QVector<moxAbstractData *>{&a, &b}));
        composite.append(&c);
        // The vector was already converted once above, so this fails if an outdated conversion is
        // handed out after append().
        QCOMPARE(composite.vector(), (QVector<moxAbstractData *>{&a, &b, &c}));
        // Changes to the converted copy stay out of the composite.
        composite.vector().append(&a);
        QCOMPARE(composite.count(), 3);
        // When the kind matches, the wrapped container itself is returned, hence the comparison of
        // addresses.
        QCOMPARE(&composite.list(), &list);

        const QVector<moxAbstractData *> fixed{&c, &a};
        moxAbstractDataComposite readOnly(fixed);
        // Const access may expose the original vector, since the caller cannot change it through
        // that reference.
        QCOMPARE(&static_cast<const moxAbstractDataComposite &>(readOnly).vector(), &fixed);
        // Non-const access to a const vector must yield a separate copy; otherwise the caller
        // could write to a container declared const.
        QVector<moxAbstractData *> &copy = readOnly.vector();
        QVERIFY(&copy != &fixed);
        QCOMPARE(copy, fixed);
        QCOMPARE(readOnly.list(), (QList<moxAbstractData *>{&c, &a}));

        const QList<moxAbstractData *> fixedList{&b};
        moxAbstractDataComposite readOnlyList(fixedList);
        QList<moxAbstractData *> &listCopy = readOnlyList.list();
        QVERIFY(&listCopy != &fixedList);
        QCOMPARE(listCopy, fixedList);
        QCOMPARE(&static_cast<const moxAbstractDataComposite &>(readOnlyList).list(), &fixedList);
    }

    void copiesAndAdoptedContainers()
    {
        QVector<moxAbstractData *> vector{&a};
        // The composite works on its own copy, so it is modifiable (type 2) while the source keeps
        // its single entry.
        std::unique_ptr<moxAbstractDataComposite> copy(moxAbstractDataComposite::createFromVectorCopy(vector));
        copy->append(&b);
        QCOMPARE(vector.size(), 1);
        QCOMPARE(copy->count(), 2);
        QCOMPARE(copy->type(), 2);

        const QList<moxAbstractData *> list{&a, &b};
        std::unique_ptr<moxAbstractDataComposite> listCopy(moxAbstractDataComposite::createFromListCopy(list));
        // The source list is const, yet removal works because only the copy shrinks, from two
        // entries to one.
        listCopy->remove(&a);
        QCOMPARE(list.size(), 2);
        QCOMPARE(listCopy->count(), 1);
        QCOMPARE(listCopy->type(), 4);

        // The adopted container goes with the composite (checked by the leak sanitizer); the data stay.
        QPointer<moxAbstractData> element = new moxAbstractData;
        {
            moxAbstractDataComposite adopted(new QVector<moxAbstractData *>{element.data()});
            QCOMPARE(adopted.at(0), element.data());
            QVERIFY(!adopted.parent());
        }
        // The QPointer would have turned null had the composite deleted its element along with the
        // container.
        QVERIFY(element);
        {
            // Destroying a composite built on a reference must leave the caller's vector and its
            // entries alone.
            moxAbstractDataComposite onReference(vector);
        }
        QCOMPARE(vector, QVector<moxAbstractData *>{&a});
        delete element.data();
    }

    void parentIsTaken()
    {
        moxAbstractData parent;
        QVector<moxAbstractData *> vector;
        // Not deleted here, as the parent deletes its children. The vector, declared after the
        // parent, is gone by then, so the composite's destructor must not touch a container it
        // merely refers to.
        auto *composite = new moxAbstractDataComposite(vector, &parent);
        QCOMPARE(composite->parent(), &parent);
        QCOMPARE(composite->count(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_moxAbstractDataComposite)
#include "tst_moxAbstractDataComposite.moc"
