/*
 * Checks the random stream against a second dSFMT state given the same seed: expected values are
 * worked out from the reference's uniforms with the same formulas, so both a changed formula and a
 * changed number or order of draws show up. Several tests end by comparing one more uniform, which
 * matches only if the calls before it took exactly the expected number. The stream is shared by
 * the whole process, so the tests seed it before drawing from it. The gamma methods are also
 * checked by sample moments and by their refusal of bad arguments.
 */
#include <kelvaraRandomStuff/kelvaraRandom>

#include <QtTest>

#include <dSFMT.h>

#include <cmath>
#include <ctime>
#include <iostream>
#include <sstream>

// Reference generator: dSFMT called directly, seeded like the stream.
class Reference
{
public:
    // The cast wraps negative seeds as set_seed does, so -7 starts both generators alike; -1 has
    // no clock meaning here.
    explicit Reference(int seed) { dsfmt_chk_init_gen_rand(&state, static_cast<uint32_t>(seed), 19937); }
    double next() { return dsfmt_genrand_open_close(&state); }

private:
    alignas(16) dsfmt_t state;
};

// Captures what is written to std::cout while it lives.
class CoutCapture
{
public:
    // buffer is declared before old and so exists when its stream buffer is installed. rdbuf
    // returns the previous one, which the destructor puts back before buffer goes away.
    CoutCapture() : old(std::cout.rdbuf(buffer.rdbuf())) {}
    ~CoutCapture() { std::cout.rdbuf(old); }
    std::string text() const { return buffer.str(); }

private:
    std::ostringstream buffer;
    std::streambuf *old;
};

class StreamTest : public QObject
{
    Q_OBJECT

private slots:
    void uniformMatchesReferenceAcrossBlocks_data();
    void uniformMatchesReferenceAcrossBlocks();
    void sameSeedSameSequence();
    void clockSeedAndLoadSeed();
    void randSfmtRange();
    void normalDrawsMatchReference();
    void normalFillIsSuccessiveDraws();
    void gammaUnknownDrawsUniformBeforeRecursion();
    void gammaIntegerShapeIsSumOfExponentials();
    void gammaDrawsAreConsistent_data();
    void gammaDrawsAreConsistent();
    void gammaArgumentErrors_data();
    void gammaArgumentErrors();
};

void StreamTest::uniformMatchesReferenceAcrossBlocks_data()
{
    // -1 is not among the rows, since set_seed would replace it with the clock and return another
    // value.
    QTest::addColumn<int>("seed");
    QTest::newRow("seed 0") << 0;
    QTest::newRow("seed 1234") << 1234;
    QTest::newRow("negative seed") << -7;
    QTest::newRow("large seed") << 2147483647;
}

void StreamTest::uniformMatchesReferenceAcrossBlocks()
{
    QFETCH(int, seed);
    QCOMPARE(kelvaraRandom::set_seed(seed), seed);
    Reference ref(seed);
    // Several whole blocks of 382 values and a part of the next.
    for (int i = 0; i < 382 * 4 + 17; ++i) {
        const double expected = ref.next();
        const double got = kelvaraRandom::rand_sfmt(0.0, 1.0);
        // Compared with != because QCOMPARE on doubles allows a small relative difference.
        if (got != expected)
            QFAIL(qPrintable(
                QString("draw %1: %2 != %3").arg(i).arg(got, 0, 'g', 17).arg(expected, 0, 'g', 17)));
    }
    // Re-seeding in the middle of a block starts over with a regeneration.
    kelvaraRandom::set_seed(seed);
    Reference again(seed);
    // 400 draws run past the first 382, so the second regeneration after the reseeding is covered
    // too.
    for (int i = 0; i < 400; ++i)
        QCOMPARE(kelvaraRandom::rand_sfmt(-2.0, 3.0), -2.0 + 5.0 * again.next());
}

void StreamTest::sameSeedSameSequence()
{
    // Mixes methods that take a fixed number of uniforms with rejection loops that take a varying
    // one, so any state left over between calls would make the second run differ.
    auto run = []() {
        std::vector<double> values;
        kelvaraRandom::set_seed(99);
        for (int i = 0; i < 50; ++i) {
            values.push_back(kelvaraRandom::rand_sfmt(1.0, 2.0));
            values.push_back(kelvaraRandom::normal_distribution(0.0, 1.0));
            values.push_back(kelvaraRandom::normal_distribution_by_rejection(1.0, 2.0));
            values.push_back(kelvaraRandom::gamma_distribution_unknown(0.7, 1.5));
            values.push_back(kelvaraRandom::gamma_distribution_gentle(2.5, 1.0));
            values.push_back(kelvaraRandom::gamma_distribution_gentle(0.4, 1.0));
            values.push_back(kelvaraRandom::gamma_distribution(2.3, 0.5));
        }
        return values;
    };
    QCOMPARE(run(), run());
}

void StreamTest::clockSeedAndLoadSeed()
{
    const int loadSeed = kelvaraRandom::random_seed;
    // The clock may tick during the call, so the seed is held between a reading before it and one
    // after.
    const long before = static_cast<long>(std::time(nullptr));
    const int used = kelvaraRandom::set_seed(-1);
    const long after = static_cast<long>(std::time(nullptr));
    QVERIFY(used >= before && used <= after);
    QVERIFY(loadSeed > 0 && loadSeed <= after);

    kelvaraRandom::set_seed(5);
    QCOMPARE(kelvaraRandom::random_seed, loadSeed);

    // The clock seed gives the same stream as seeding with its value.
    const int clockSeed = kelvaraRandom::set_seed(-1);
    const double first = kelvaraRandom::rand_sfmt(0.0, 1.0);
    Reference ref(clockSeed);
    QCOMPARE(first, ref.next());
}

void StreamTest::randSfmtRange()
{
    kelvaraRandom::set_seed(3);
    // About 262 blocks. The lower bound is strict because the distributions take logarithms of
    // such values.
    for (int i = 0; i < 100000; ++i) {
        const double u = kelvaraRandom::rand_sfmt(0.0, 1.0);
        QVERIFY(u > 0.0 && u <= 1.0);
    }
}

void StreamTest::normalDrawsMatchReference()
{
    const int seed = 2024;
    kelvaraRandom::set_seed(seed);
    Reference ref(seed);
    for (int i = 0; i < 1000; ++i) {
        // Polar method: only p is used; s = 1 is accepted.
        double p, s;
        // The loop must reject exactly as the tested method does, or the reference would fall out
        // of step for the later draws. One uniform per statement fixes the order of p and q.
        do {
            p = 2.0 * ref.next() - 1.0;
            const double q = 2.0 * ref.next() - 1.0;
            s = p * p + q * q;
        } while (s > 1.0);
        const double polar = 0.5 + 2.0 * p * std::sqrt(-2.0 * std::log(s)) / std::sqrt(s);
        QCOMPARE(kelvaraRandom::normal_distribution_by_rejection(0.5, 2.0), polar);

        const double u1 = ref.next();
        const double u2 = ref.next();
        const double boxMuller = -1.0 + 3.0 * std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * M_PI * u2);
        QCOMPARE(kelvaraRandom::normal_distribution(-1.0, 3.0), boxMuller);
    }
}

void StreamTest::normalFillIsSuccessiveDraws()
{
    kelvaraRandom::set_seed(606);
    std::vector<double> one(1000);
    for (double &v : one)
        v = kelvaraRandom::normal_distribution_by_rejection(0.0, 1.0);
    // Taken right after the last draw, to show later that the fills used the same number of
    // uniforms.
    const double after = kelvaraRandom::rand_sfmt(0.0, 1.0);

    kelvaraRandom::set_seed(606);
    std::vector<double> filled(1000);
    kelvaraRandom::normal_fill_by_rejection(filled.data(), 3);
    // A count of 0 neither writes nor draws, and splitting 1000 into 3 and 997 must not change the
    // sequence.
    kelvaraRandom::normal_fill_by_rejection(filled.data() + 3, 0);
    kelvaraRandom::normal_fill_by_rejection(filled.data() + 3, 997);
    QCOMPARE(filled, one);
    QCOMPARE(kelvaraRandom::rand_sfmt(0.0, 1.0), after);
}

void StreamTest::gammaUnknownDrawsUniformBeforeRecursion()
{
    kelvaraRandom::set_seed(11);
    const double g = kelvaraRandom::gamma_distribution_unknown(0.5, 2.0);
    const double next = kelvaraRandom::rand_sfmt(0.0, 1.0);

    kelvaraRandom::set_seed(11);
    const double u = kelvaraRandom::rand_sfmt(0.0, 1.0);
    const double g15 = kelvaraRandom::gamma_distribution_unknown(1.5, 2.0);
    // The exponent is 2 here. g15 already carries the scale 2.0, so it is not multiplied in again.
    QCOMPARE(g, std::pow(u, 1.0 / 0.5) * g15);
    QCOMPARE(kelvaraRandom::rand_sfmt(0.0, 1.0), next);
}

void StreamTest::gammaIntegerShapeIsSumOfExponentials()
{
    const int seed = 77;
    for (int round = 0; round < 3; ++round) {
        kelvaraRandom::set_seed(seed + round);
        Reference ref(seed + round);
        const double u1 = ref.next(), u2 = ref.next(), u3 = ref.next();
        // The two uniforms for the fraction come after the three exponentials; w is read only to
        // keep the reference in step.
        const double w = ref.next(), v = ref.next();
        // Best's loop with a = 0 accepts at once with x = 0 unless v is exactly 1.
        const double x = v < 1.0 ? 0.0 : 0.82;
        Q_UNUSED(w);
        const double expected = 1.0 * (x + -(std::log(u1) + std::log(u2) + std::log(u3)));
        QCOMPARE(kelvaraRandom::gamma_distribution(3.0, 1.0), expected);
        QCOMPARE(kelvaraRandom::rand_sfmt(0.0, 1.0), ref.next());
    }
}

// method 0 is gamma_distribution_unknown, 1 is gamma_distribution_gentle and any other value
// gamma_distribution. The rows reach the branches below, at and above shape 1; shape 0.6 in the
// sum method has no exponentials, only the fraction.
void StreamTest::gammaDrawsAreConsistent_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<double>("shape");
    QTest::addColumn<double>("scale");
    QTest::newRow("unknown 0.5") << 0 << 0.5 << 2.0;
    QTest::newRow("unknown 3") << 0 << 3.0 << 0.5;
    QTest::newRow("gentle 0.4") << 1 << 0.4 << 1.0;
    QTest::newRow("gentle 1") << 1 << 1.0 << 2.0;
    QTest::newRow("gentle 4.5") << 1 << 4.5 << 1.0;
    QTest::newRow("sum 2.3") << 2 << 2.3 << 0.5;
    QTest::newRow("sum 0.6") << 2 << 0.6 << 3.0;
}

// Sample means and variances agree with shape * scale and shape * scale^2.
void StreamTest::gammaDrawsAreConsistent()
{
    QFETCH(int, method);
    QFETCH(double, shape);
    QFETCH(double, scale);
    // The fixed seed makes the outcome repeatable. For shape 0.5 and scale 2 the mean of 200000
    // draws has a standard error of about 0.0032, against a tolerance of 0.02.
    kelvaraRandom::set_seed(42);
    const int n = 200000;
    double sum = 0.0, sum2 = 0.0;
    for (int i = 0; i < n; ++i) {
        double g = 0.0;
        switch (method) {
        case 0:
            g = kelvaraRandom::gamma_distribution_unknown(shape, scale);
            break;
        case 1:
            g = kelvaraRandom::gamma_distribution_gentle(shape, scale);
            break;
        default:
            g = kelvaraRandom::gamma_distribution(shape, scale);
            break;
        }
        // Checked before adding, as one infinite or not-a-number value would spoil both sums.
        QVERIFY(g >= 0.0 && std::isfinite(g));
        sum += g;
        sum2 += g * g;
    }
    const double mean = sum / n;
    const double variance = sum2 / n - mean * mean;
    QVERIFY2(std::fabs(mean - shape * scale) < 0.02 * shape * scale, qPrintable(QString::number(mean)));
    QVERIFY2(std::fabs(variance - shape * scale * scale) < 0.05 * shape * scale * scale,
             qPrintable(QString::number(variance)));
}

void StreamTest::gammaArgumentErrors_data()
{
    QTest::addColumn<double>("shape");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("message");
    const QString first = "Function gamma: first parameter must be positive \n";
    const QString second = "Function gamma: second parameter must be positive\n";
    QTest::newRow("zero shape") << 0.0 << 1.0 << first;
    QTest::newRow("both bad") << -1.0 << -1.0 << first;
    QTest::newRow("zero scale") << 2.0 << 0.0 << second;
    QTest::newRow("negative scale") << 0.5 << -3.0 << second;
    QTest::newRow("shape not a number") << std::nan("") << 1.0 << first;
    QTest::newRow("scale not a number") << 1.0 << std::nan("") << second;
}

void StreamTest::gammaArgumentErrors()
{
    QFETCH(double, shape);
    QFETCH(double, scale);
    QFETCH(QString, message);
    for (int method = 0; method < 3; ++method) {
        kelvaraRandom::set_seed(8);
        // Starts away from 0 so that the zero expected below must come from the call.
        double g = 1.0;
        std::string text;
        {
            // The inner scope puts std::cout back before the checks run; the text has to be read
            // while the capture still lives.
            CoutCapture capture;
            switch (method) {
            case 0:
                g = kelvaraRandom::gamma_distribution_unknown(shape, scale);
                break;
            case 1:
                g = kelvaraRandom::gamma_distribution_gentle(shape, scale);
                break;
            default:
                g = kelvaraRandom::gamma_distribution(shape, scale);
                break;
            }
            text = capture.text();
        }
        QCOMPARE(g, 0.0);
        QCOMPARE(QString::fromStdString(text), message);
        // Nothing was drawn.
        Reference ref(8);
        QCOMPARE(kelvaraRandom::rand_sfmt(0.0, 1.0), ref.next());
    }
}

// No application object is created, as nothing here needs an event loop.
QTEST_APPLESS_MAIN(StreamTest)
#include "tst_stream.moc"
