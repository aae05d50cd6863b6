/*
 * Checks how transmitters pair up when edges between them are made, cut or lost with a destroyed
 * port. A test creates its own ports and adds edges through onTransmittersConnected, which puts
 * the links of a completed path into a valid or an invalid list. It then checks those lists and
 * what the receiver at the far end reads. onTransmittersDisconnected hands back the links of the
 * paths it cut. The helpers reduce links to address pairs, so expected sets can be written from
 * the test's own ports.
 */
#include "transmitterFixtures.h"

#include <QtTest>

namespace {

typedef QPair<moxComposerTransmitter *, moxComposerTransmitter *> Pair;

// The set drops order and repeats, so a list naming one edge twice would still match. Where
// repeats matter, unique() is checked as well.
QSet<Pair> pairsOf(const moxComposerTransmitterLinkList &links)
{
    QSet<Pair> pairs;
    for (moxComposerTransmitterLink *link : links)
        pairs.insert(Pair(link->source(), link->destination()));
    return pairs;
}

// A repeated pointer makes the set smaller than the list: three entries with one repeated give a
// set of two, and 2 != 3. An empty list passes.
bool unique(const moxComposerTransmitterLinkList &links)
{
    return QSet<moxComposerTransmitterLink *>(links.begin(), links.end()).size() == links.size();
}

} // namespace

// An emitter, two nested proxies and a receiver: E -> P1 -> P2 -> R.
class tst_walk : public QObject
{
    Q_OBJECT

private slots:
    // A row gives the source port, the order in which the edges are added, as indexes into the
    // edges list of chainThroughProxies, and whether the source suits a double receiver.
    void chainThroughProxies_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<bool>("valid");
        // Edges: 0 = E-P1, 1 = P1-P2, 2 = P2-R.
        QTest::newRow("downstream order") << "emitter:double" << QList<int>{0, 1, 2} << true;
        QTest::newRow("upstream order") << "emitter:double" << QList<int>{2, 1, 0} << true;
        // Edges 0 and 2 leave two separate halves, so the last edge must find the source on one
        // side and the receiver on the other.
        QTest::newRow("middle edge last") << "emitter:double" << QList<int>{0, 2, 1} << true;
        QTest::newRow("string emitter") << "emitter:string" << QList<int>{0, 1, 2} << false;
        QTest::newRow("variant source") << "variant:" << QList<int>{2, 0, 1} << true;
    }
    // Adds the edges in the row's order, expects links only from the edge that completes the path,
    // then cuts the middle edge. The outcome must depend on the finished path, not on the order of
    // building.
    void chainThroughProxies()
    {
        QFETCH(QString, source);
        QFETCH(QList<int>, order);
        QFETCH(bool, valid);
        std::unique_ptr<moxComposerTransmitter> e = makePort(source);
        moxComposerTransmitterProxy p1(nullptr), p2(nullptr);
        moxComposerTransmitterReceiver<double> r(nullptr);
        const QList<Pair> edges{{e.get(), &p1}, {&p1, &p2}, {&p2, &r}};
        for (int i = 0; i < order.count(); ++i) {
            const Pair edge = edges.at(order.at(i));
            moxComposerTransmitterLinkList validLinks, invalidLinks;
            // The string row expects true as well, so the return value does not tell whether the
            // types match; the two lists do.
            QVERIFY(moxComposerTransmitter::onTransmittersConnected(edge.first, edge.second, validLinks,
                                                                    invalidLinks));
            if (i < order.count() - 1) {
                // Until both ends are attached the walk finds no pair.
                QVERIFY(validLinks.isEmpty());
                QVERIFY(invalidLinks.isEmpty());
                continue;
            }
            const moxComposerTransmitterLinkList &found = valid ? validLinks : invalidLinks;
            QVERIFY((valid ? invalidLinks : validLinks).isEmpty());
            // The completing edge reports the whole path, including the edges added before it.
            QCOMPARE(pairsOf(found), QSet<Pair>(edges.begin(), edges.end()));
            QVERIFY(unique(found));
        }
        QCOMPARE(r.isEmpty(), !valid);
        QCOMPARE(e->receiverCount(), valid ? 1 : 0);
        // Neighbour lists hold the direct edges and are filled even in the string row, where the
        // receiver stays empty.
        QCOMPARE(p1.next(), QList<moxComposerTransmitter *>{&p2});
        QCOMPARE(p2.previous(), QList<moxComposerTransmitter *>{&p1});

        moxComposerTransmitterLinkList gone;
        // Cutting one edge must report all three, because the only path ran through it. The string
        // row expects the same, so cut paths are reported whether or not their types matched.
        QVERIFY(moxComposerTransmitter::onTransmittersDisconnected(&p1, &p2, gone));
        QCOMPARE(pairsOf(gone), QSet<Pair>(edges.begin(), edges.end()));
        QVERIFY(r.isEmpty());
        QCOMPARE(e->receiverCount(), 0);
        QVERIFY(p1.next().isEmpty());
        // The links a disconnection hands back stay readable while their transmitters live.
        for (moxComposerTransmitterLink *link : gone)
            QVERIFY(edges.contains(Pair(link->source(), link->destination())));
    }

    void disconnectFallsBackToAnotherActiveSource()
    {
        moxComposerTransmitterEmitter<double> e1(nullptr), e2(nullptr);
        moxComposerTransmitterProxy p1(nullptr), p2(nullptr);
        moxComposerTransmitterReceiver<double> r(nullptr);
        double v1 = 1, v2 = 2;
        e1.setData(&v1);
        e2.setData(&v2);
        moxComposerTransmitterLinkList valid, invalid;
        moxComposerTransmitter::onTransmittersConnected(&p2, &r, valid, invalid);
        moxComposerTransmitter::onTransmittersConnected(&p1, &p2, valid, invalid);
        moxComposerTransmitter::onTransmittersConnected(&e1, &p1, valid, invalid);
        moxComposerTransmitter::onTransmittersConnected(&e2, &p1, valid, invalid);
        QVERIFY(invalid.isEmpty());
        QCOMPARE(r.emitters().count(), 2);
        // The source attached last is the active one.
        QCOMPARE(r.data(), &v2);
        moxComposerTransmitterLinkList gone;
        moxComposerTransmitter::onTransmittersDisconnected(&e2, &p1, gone);
        // The edges p1 to p2 and p2 to r are reported although the path from e1 still uses them,
        // so a link in this list may still be in use. The outer parentheses keep the commas in the
        // braces from splitting the macro's arguments.
        QCOMPARE(pairsOf(gone), (QSet<Pair>{{&e2, &p1}, {&p1, &p2}, {&p2, &r}}));
        QCOMPARE(r.data(), &v1);
        QCOMPARE(r.emitters(), QList<moxComposerTransmitterEmitter<double> *>{&e1});
    }

    // Activating a proxy activates the sources upstream, and their receivers switch to them.
    void aMissingPortConnectsNothing()
    {
        // A null at either end must give false, add nothing to the lists and leave the existing
        // port unattached.
        moxComposerTransmitterReceiver<double> r(nullptr);
        moxComposerTransmitterLinkList valid, invalid, gone;
        QVERIFY(!moxComposerTransmitter::onTransmittersConnected(nullptr, &r, valid, invalid));
        QVERIFY(!moxComposerTransmitter::onTransmittersConnected(&r, nullptr, valid, invalid));
        QVERIFY(!moxComposerTransmitter::onTransmittersDisconnected(nullptr, &r, gone));
        QVERIFY(valid.isEmpty() && invalid.isEmpty() && gone.isEmpty());
        QCOMPARE(r.emitters().count(), 0);
    }

    void activatingAProxySwitchesTheReceivers()
    {
        moxComposerTransmitterEmitter<double> e1(nullptr), e2(nullptr);
        moxComposerTransmitterVariant v(nullptr);
        moxComposerTransmitterProxy branch1(nullptr), branch2(nullptr), outer(nullptr);
        moxComposerTransmitterReceiver<double> r(nullptr);
        double v1 = 1, v2 = 2;
        e1.setData(&v1);
        e2.setData(&v2);
        moxComposerTransmitterLinkList valid, invalid;
        moxComposerTransmitter::onTransmittersConnected(&e1, &branch1, valid, invalid);
        moxComposerTransmitter::onTransmittersConnected(&e2, &v, valid, invalid);
        moxComposerTransmitter::onTransmittersConnected(&v, &branch2, valid, invalid);
        moxComposerTransmitter::onTransmittersConnected(&branch1, &outer, valid, invalid);
        moxComposerTransmitter::onTransmittersConnected(&branch2, &outer, valid, invalid);
        moxComposerTransmitter::onTransmittersConnected(&outer, &r, valid, invalid);
        QVERIFY(invalid.isEmpty());
        // e2 is not counted: its path ends at v, which r sees as a source in its place, hence one
        // emitter and one variant.
        QCOMPARE(r.emitters().count(), 1);
        QCOMPARE(r.variants().count(), 1);
        branch1.setActive(true);
        QCOMPARE(r.data(), &v1);
        branch2.setActive(true);
        QCOMPARE(r.activeVariant(), &v);
        // Checks the value and leaves open whether the variant passes on the address of v2.
        QCOMPARE(*r.data(), 2.0);
        // Both branches lie upstream of outer, so the test asks for some value without fixing
        // which source wins.
        outer.setActive(true);
        QVERIFY(r.data());
    }

    // Two pass-through composites joined in a ring: walks and activation end.
    void aRingOfProxiesEnds()
    {
        moxComposerTransmitterEmitter<double> e(nullptr);
        moxComposerTransmitterProxy p1(nullptr), p2(nullptr), p3(nullptr);
        moxComposerTransmitterReceiver<double> r(nullptr);
        double value = 5;
        e.setData(&value);
        moxComposerTransmitterLinkList valid, invalid;
        // The four edges make two loops, p1-p2-p3-p1 and p1-p2-p1. A walk that did not notice
        // ports it had already visited would not return from the calls below.
        moxComposerTransmitter::onTransmittersConnected(&p1, &p2, valid, invalid);
        moxComposerTransmitter::onTransmittersConnected(&p2, &p3, valid, invalid);
        moxComposerTransmitter::onTransmittersConnected(&p3, &p1, valid, invalid);
        moxComposerTransmitter::onTransmittersConnected(&p2, &p1, valid, invalid);
        QVERIFY(valid.isEmpty());
        moxComposerTransmitter::onTransmittersConnected(&e, &p1, valid, invalid);
        moxComposerTransmitter::onTransmittersConnected(&p3, &r, valid, invalid);
        // Going round the loops offers many ways from e to r, yet e must be attached once.
        QCOMPARE(r.emitters().count(), 1);
        QCOMPARE(*r.data(), 5.0);
        QVERIFY(unique(valid));
        p1.setActive(true);
        p3.setActive(true);
        QVERIFY(e.active());
        moxComposerTransmitterLinkList gone;
        moxComposerTransmitter::onTransmittersDisconnected(&e, &p1, gone);
        QVERIFY(r.isEmpty());
    }

    // A variant ends a walk on both sides: an edge into it and one out of it make two pairs.
    void aVariantEndsAWalk()
    {
        moxComposerTransmitterEmitter<double> e(nullptr);
        moxComposerTransmitterProxy p(nullptr), q(nullptr);
        moxComposerTransmitterVariant v(nullptr);
        moxComposerTransmitterReceiver<double> r(nullptr);
        moxComposerTransmitterLinkList valid, invalid;
        moxComposerTransmitter::onTransmittersConnected(&e, &p, valid, invalid);
        moxComposerTransmitter::onTransmittersConnected(&p, &v, valid, invalid);
        QCOMPARE(pairsOf(valid), (QSet<Pair>{{&e, &p}, {&p, &v}}));
        // The lists gather links over several calls, so clearing leaves only what the next two
        // edges add.
        valid.clear();
        moxComposerTransmitter::onTransmittersConnected(&v, &q, valid, invalid);
        moxComposerTransmitter::onTransmittersConnected(&q, &r, valid, invalid);
        QCOMPARE(pairsOf(valid), (QSet<Pair>{{&v, &q}, {&q, &r}}));
        // The variant reads from e and is itself a source for r, so r lists no emitter.
        QCOMPARE(v.emitters(), QList<moxComposerTransmitter *>{&e});
        QCOMPARE(r.variants(), QList<moxComposerTransmitterVariant *>{&v});
        QVERIFY(r.emitters().isEmpty());
    }

    // A port that goes is forgotten by its neighbours, readers and sources.
    void destroyingAPortDetachesIt()
    {
        moxComposerTransmitterEmitter<double> kept(nullptr);
        auto gone = std::make_unique<moxComposerTransmitterEmitter<double>>(nullptr);
        auto proxy = std::make_unique<moxComposerTransmitterProxy>(nullptr);
        auto variant = std::make_unique<moxComposerTransmitterVariant>(nullptr);
        moxComposerTransmitterReceiver<double> r(nullptr);
        auto other = std::make_unique<moxComposerTransmitterReceiver<double>>(nullptr);
        double v1 = 1, v2 = 2;
        kept.setData(&v1);
        gone->setData(&v2);
        moxComposerTransmitterLinkList valid, invalid;
        moxComposerTransmitter::onTransmittersConnected(&kept, proxy.get(), valid, invalid);
        moxComposerTransmitter::onTransmittersConnected(proxy.get(), &r, valid, invalid);
        moxComposerTransmitter::onTransmittersConnected(gone.get(), variant.get(), valid, invalid);
        moxComposerTransmitter::onTransmittersConnected(variant.get(), &r, valid, invalid);
        // Attached directly, without a proxy, so kept now has two readers: r through the proxy and
        // other.
        QVERIFY(other->connect(&kept));
        QCOMPARE(kept.receiverCount(), 2);
        QCOMPARE(r.activeVariant(), variant.get());
        gone.reset();
        QVERIFY(variant->isEmpty());
        variant.reset();
        QVERIFY(r.variants().isEmpty());
        QCOMPARE(*r.data(), 1.0);
        // With one reader left the value is shared again.
        other.reset();
        QCOMPARE(kept.receiverCount(), 1);
        QCOMPARE(r.data(), &v1);
        // The neighbour lists must clear with the proxy, yet r keeps its source: the last check
        // still finds the address of v1 with no edge left between them.
        proxy.reset();
        QVERIFY(kept.next().isEmpty());
        QVERIFY(r.previous().isEmpty());
        kept.setActive(true);
        QCOMPARE(r.data(), &v1);
    }

    // A link record is shared by its pair and freed with the first of them to go.
    void linksGoWithTheirTransmitters()
    {
        moxComposerTransmitterEmitter<double> e(nullptr);
        auto p = std::make_unique<moxComposerTransmitterProxy>(nullptr);
        moxComposerTransmitterReceiver<double> r(nullptr);
        moxComposerTransmitterLinkList valid, invalid;
        moxComposerTransmitter::onTransmittersConnected(&e, p.get(), valid, invalid);
        moxComposerTransmitter::onTransmittersConnected(p.get(), &r, valid, invalid);
        QCOMPARE(valid.count(), 2);
        // One record per pair: asking again gives the record the walk handed out.
        QVERIFY(valid.contains(moxComposerTransmitterLink::of(&e, p.get())));
        QCOMPARE(valid.count(), 2);
        // Both records in valid involve the proxy, so the list holds dangling pointers from here
        // on and must not be read through.
        p.reset();
        // The sanitizers check that the records were freed once, with the proxy.
    }
};

// The guiless main creates a core application only, so the test needs no display. The moc include
// below is there because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_walk)
#include "tst_walk.moc"
