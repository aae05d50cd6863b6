/*
 * Computes where a polygon mesh crosses one level of a coordinate and joins the crossings into
 * polylines. isolinesOf passes the output of segments, one line piece per crossed cell, to chain,
 * which uses up each piece exactly once. To find the next piece quickly, chain builds an
 * endpointIndex, a hash table over coarsened end points; the coarsening only narrows the
 * candidates, and practicallyEqual decides. Cell order shapes the result, because the free segment
 * of lowest number wins.
 */
#include "kelvaraIsolines.h"

#include <moxLog/moxLog>

#include <QVarLengthArray>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

double coordinate(const Qwt3D::Triple& node, int axis)
{
    return axis == 0 ? node.x : (axis == 1 ? node.y : node.z);
}

// The practically-equal test of the plot library: u is compared with w.
bool practicallyEqualValue(double u, double w)
{
    // The test is not symmetric around zero: u = 1e-310 equals w = 0, but u = 0 does not equal w =
    // 1e-310, since the smaller magnitude makes the tolerance 0. Keep the argument order.
    if (w == 0.0)
        return std::fabs(u) <= DBL_MIN;
    return std::fabs(u - w) <= std::min(std::fabs(u), std::fabs(w)) * DBL_EPSILON;
}

// Index of segment end points.
// Doubles map in ascending order to ascending integers. Two non-zero values that are practically
// equal have the same sign and lie at most two representable steps apart, so a value practically
// equal to u lies in the bucket of u - 4 steps or in that of u + 4 steps (buckets of 256 steps: both
// are nearly always the same one). Zeros form a class of their own, which matches every value no
// larger than the smallest normal double.
const quint64 zeroClass = ~quint64(0);
const int bucketShift = 8;
const quint64 reach = 4;

// Reads the bits of v as an integer. A positive number gets the top bit set, a negative one has
// its bits inverted, so larger magnitudes below zero give smaller integers: the results for -2,
// -1, 1 and 2 ascend in that order.
quint64 orderedBits(double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    const quint64 sign = quint64(1) << 63;
    return (bits & sign) ? ~bits : (bits | sign);
}

// Both zeros share zeroClass, which no bucket can equal: the shift leaves the top eight bits of a
// bucket number clear.
quint64 bucketOf(double v)
{
    return v == 0.0 ? zeroClass : orderedBits(v) >> bucketShift;
}

// The classes in which a value practically equal to u can lie.
int candidateClasses(double u, quint64 classes[3])
{
    if (u == 0.0) {
        classes[0] = zeroClass;
        return 1;
    }
    int n = 0;
    if (std::fabs(u) <= DBL_MIN)
        classes[n++] = zeroClass;
    const quint64 bits = orderedBits(u);
    // Bits 254 give 250 >> 8 = 0 and 258 >> 8 = 1, so two buckets are searched; bits 100 give 0
    // twice and one is enough. The bounds are clamped so that they cannot wrap. With zeroClass
    // there are at most three classes, the size of the caller's array.
    const quint64 low = (bits >= reach ? bits - reach : 0) >> bucketShift;
    const quint64 high = (bits <= ~quint64(0) - reach ? bits + reach : ~quint64(0)) >> bucketShift;
    classes[n++] = low;
    if (high != low)
        classes[n++] = high;
    return n;
}

quint64 mix(quint64 v)
{
    v ^= v >> 30;
    v *= 0xbf58476d1ce4e5b9ULL;
    v ^= v >> 27;
    v *= 0x94d049bb133111ebULL;
    v ^= v >> 31;
    return v;
}

// Finds segments by end point. Entry e stands for segment e / 2, its first point when e is even
// and its second when odd; a slot heads the list of entries with the same pair of classes, linked
// through m_next and ended by -1. The segment vector is held by reference and must outlive the
// index unchanged.
class endpointIndex
{
public:
    explicit endpointIndex(const QVector<kelvaraIsolines::Segment>& segments)
        : m_segments(segments), m_taken(size_t(segments.size()), 0), m_next(size_t(2 * segments.size()), -1)
    {
        // A power of two lets a mask replace the modulo. Ten segments give 64 slots for at most 20
        // keys, so at least half stay unused and every probe in find ends.
        size_t slotCount = 16;
        while (slotCount < size_t(4 * segments.size()))
            slotCount *= 2;
        m_slots.assign(slotCount, Slot());
        m_mask = slotCount - 1;
        // Entries are pushed in reverse so that each list runs in ascending entry order.
        for (int e = 2 * segments.size() - 1; e >= 0; --e) {
            const kelvaraIsolines::Point& p = endpoint(e);
            Slot& slot = find(bucketOf(p.first), bucketOf(p.second), true);
            m_next[size_t(e)] = slot.head;
            slot.head = e;
        }
    }

    bool taken(int s) const { return m_taken[size_t(s)] != 0; }
    void take(int s) { m_taken[size_t(s)] = 1; }

    // The lowest-numbered free segment with an end point practically equal to e, or -1.
    int lowestMatch(const kelvaraIsolines::Point& e)
    {
        quint64 first[3];
        quint64 second[3];
        const int nf = candidateClasses(e.first, first);
        const int ns = candidateClasses(e.second, second);
        int best = -1;
        for (int i = 0; i < nf; ++i) {
            for (int j = 0; j < ns; ++j) {
                Slot& slot = find(first[i], second[j], false);
                if (slot.head < 0)
                    continue;
                // Entries of taken segments are unlinked on the way, so each is passed over once.
                int* link = &slot.head;
                // link points at whatever leads to the current entry, the slot's head or the
                // m_next of the entry before, so one assignment unlinks it.
                while (*link >= 0) {
                    const int entry = *link;
                    const int s = entry >> 1;
                    if (taken(s)) {
                        *link = m_next[size_t(entry)];
                        continue;
                    }
                    if ((best < 0 || s < best) && kelvaraIsolines::practicallyEqual(e, endpoint(entry)))
                        best = s;
                    link = &m_next[size_t(entry)];
                }
            }
        }
        return best;
    }

private:
    struct Slot
    {
        quint64 first = 0;
        quint64 second = 0;
        int head = -1;
        bool used = false;
    };

    const kelvaraIsolines::Point& endpoint(int entry) const
    {
        const kelvaraIsolines::Segment& s = m_segments.at(entry >> 1);
        return (entry & 1) ? s.second : s.first;
    }

    // Probes linearly from the hashed slot until the key or an unused slot turns up. A lookup
    // without insert may return the shared m_empty, whose head must stay -1 to mean "no entries".
    Slot& find(quint64 first, quint64 second, bool insert)
    {
        size_t i = size_t(mix(first * 0x9e3779b97f4a7c15ULL ^ mix(second))) & m_mask;
        while (m_slots[i].used) {
            if (m_slots[i].first == first && m_slots[i].second == second)
                return m_slots[i];
            i = (i + 1) & m_mask;
        }
        if (!insert)
            return m_empty;
        m_slots[i].used = true;
        m_slots[i].first = first;
        m_slots[i].second = second;
        return m_slots[i];
    }

    const QVector<kelvaraIsolines::Segment>& m_segments;
    std::vector<char> m_taken;
    std::vector<int> m_next;
    std::vector<Slot> m_slots;
    size_t m_mask = 0;
    Slot m_empty;
};

// Appends segments matching the current end until none is left; secondFirst tests the second
// end point of each segment before its first.
void grow(endpointIndex& index, const QVector<kelvaraIsolines::Segment>& segments, kelvaraIsolines::Polyline& line,
          kelvaraIsolines::Point end, bool secondFirst)
{
    for (;;) {
        const int s = index.lowestMatch(end);
        if (s < 0)
            return;
        index.take(s);
        const kelvaraIsolines::Segment& segment = segments.at(s);
        // lowestMatch has made sure that one end point matches, so failing the first test means
        // the other one does. When both match, secondFirst decides, and the line leaves by the
        // opposite end point.
        bool viaFirst;
        if (secondFirst)
            viaFirst = !kelvaraIsolines::practicallyEqual(end, segment.second);
        else
            viaFirst = kelvaraIsolines::practicallyEqual(end, segment.first);
        end = viaFirst ? segment.second : segment.first;
        line.append(end);
    }
}

} // namespace

int kelvaraIsolines::levelAxis(int a, int b)
{
    for (int axis = 0; axis < 3; ++axis) {
        if (axis != a && axis != b)
            return axis;
    }
    return -1;
}

bool kelvaraIsolines::practicallyEqual(const Point& u, const Point& w)
{
    return practicallyEqualValue(u.first, w.first) && practicallyEqualValue(u.second, w.second);
}

QVector<kelvaraIsolines::Segment> kelvaraIsolines::segments(const Qwt3D::TripleField& nodes,
                                                            const Qwt3D::CellField& cells, int a, int b,
                                                            double level)
{
    QVector<Segment> result;
    if (a < 0 || a > 2 || b < 0 || b > 2) {
        moxWarn().noquote() << QString("No isolines: the axes %1 and %2 must lie in 0..2").arg(a).arg(b);
        return result;
    }
    const int axis = levelAxis(a, b);
    const size_t nodeCount = nodes.size();
    QVarLengthArray<Point, 8> points;
    for (size_t k = 0; k < cells.size(); ++k) {
        const Qwt3D::Cell& cell = cells[k];
        const size_t n = cell.size();
        points.clear();
        for (size_t s = 0; s < n; ++s) {
            const size_t c = (s + 1) % n;
            if (cell[s] >= nodeCount || cell[c] >= nodeCount) {
                moxWarn().noquote() << QString("No isolines: cell %1 names node %2 of a mesh of %3 nodes")
                                           .arg(k).arg(qMax(cell[s], cell[c])).arg(nodeCount);
                return QVector<Segment>();
            }
            const Qwt3D::Triple& ns = nodes[cell[s]];
            const Qwt3D::Triple& nc = nodes[cell[c]];
            const double vs = coordinate(ns, axis);
            const double vc = coordinate(nc, axis);
            // Negated so that a NaN value or level fails the comparisons and skips the edge. Both
            // bounds are inclusive.
            if (!((vs <= level && level <= vc) || (vc <= level && level <= vs)))
                continue;
            const double d = vc - vs;
            if (std::fabs(d) <= DBL_MIN)
                continue;
            const double t = (level - vs) / d;
            const double as = coordinate(ns, a);
            const double bs = coordinate(ns, b);
            points.append(Point(as + (coordinate(nc, a) - as) * t, bs + (coordinate(nc, b) - bs) * t));
        }
        // A level through a corner hits both edges that meet there. Corner values 0, 1, 2, 1 at
        // level 1 give four points, two at the second corner and two at the fourth; points 0 and 2
        // are one of each, whereas 0 and 1 would coincide.
        if (points.size() == 2)
            result.append(Segment(points[0], points[1]));
        else if (points.size() >= 3)
            result.append(Segment(points[0], points[2]));
    }
    return result;
}

QList<kelvaraIsolines::Polyline> kelvaraIsolines::chain(const QVector<Segment>& segments)
{
    QList<Polyline> result;
    endpointIndex index(segments);
    const int count = segments.size();
    int lowestFree = 0;
    for (;;) {
        while (lowestFree < count && index.taken(lowestFree))
            ++lowestFree;
        if (lowestFree == count)
            break;
        index.take(lowestFree);
        const Segment& first = segments.at(lowestFree);
        const bool reversed = first.second.first < first.first.first;
        const Point start = reversed ? first.second : first.first;
        const Point other = reversed ? first.first : first.second;

        Polyline line;
        line.append(start);
        // The start side grows first and is then turned round, so the line runs through start to
        // other. For a closed triangle AB, BC, CA begun at A it collects A, C, B, becomes B, C, A
        // and ends with B again; the second grow then finds nothing free.
        grow(index, segments, line, start, false);
        std::reverse(line.begin(), line.end());
        line.append(other);
        grow(index, segments, line, other, true);
        result.append(line);
    }
    return result;
}

QList<kelvaraIsolines::Polyline> kelvaraIsolines::isolinesOf(const Qwt3D::TripleField& nodes,
                                                             const Qwt3D::CellField& cells, int a, int b,
                                                             double level)
{
    if (cells.empty() || nodes.empty())
        return QList<Polyline>();
    return chain(segments(nodes, cells, a, b, level));
}
