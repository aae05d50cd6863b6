// Run time of the vector, square-matrix, 3D-vector and quaternion nodes, each fed by emitters
// that feed one receiver (so nothing is copied), against the plain computation: vectorReal_sum,
// vectorReal_scal_mult and vectorReal_dot_prod on 10^4 to 10^6 items against a loop over
// std::vector<double>; matrixSquare_real_mult for n = 50 to 400 against the template's product
// alone, each node the one leaf of a composition walked by the evaluator; nanoseconds per run() of
// the 3D-vector and quaternion nodes, and per evaluation of such a composition. Fastest of several
// rounds.

#include "../composernodes/benchEvaluation.h"

#include <moxComposer/moxComposerFactory>
#include <moxComposer/moxComposerNodeLeaf>
#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterVariant>
#include <moxLog/moxLog>
#include <moxMath/moxMatrixSquared>
#include <moxMath/moxQuaternion>
#include <moxMath/moxVector3D>
#include <moxMath/moxVector>

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Writes to a volatile must be carried out, so the compiler cannot drop a plain loop whose result
// nothing else uses.
volatile double sink = 0;
// A monotonic clock: setting the system time during a round cannot distort it.
typedef std::chrono::steady_clock Clock;

// Nanoseconds of the fastest of at least 5 rounds and 0.2 s of calls to body.
template <typename Body> double measure(Body body)
{
    long long rounds = 0;
    double best = 0;
    double total = 0;
    // Both limits must be met before the loop ends: a body of 1 ms runs about 200 rounds to fill
    // 0.2 s, while one of 100 ms passes that after two rounds but still runs five.
    do {
        const Clock::time_point start = Clock::now();
        body();
        const double elapsed = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        // The first round sets best directly, since no time could be lower than its initial 0.
        best = rounds == 0 ? elapsed : std::min(best, elapsed);
        total += elapsed;
        ++rounds;
    } while (rounds < 5 || total < 2e8);
    return best;
}

// Succeeds only if at least one link was accepted and none refused; a partly accepted connection
// counts as a failure.
bool link(moxComposerTransmitter *from, moxComposerTransmitter *to)
{
    moxComposerTransmitterLinkList valid;
    moxComposerTransmitterLinkList invalid;
    moxComposerTransmitter::onTransmittersConnected(from, to, valid, invalid);
    return !valid.isEmpty() && invalid.isEmpty();
}

// A node of type with emitters of the given values on its inputs.
struct tstBench
{
    // The cast is unchecked, so type must name a leaf node.
    explicit tstBench(const QString &type) : node(static_cast<moxComposerNodeLeaf *>(factory.create(type))) {}
    // T follows from the pointer, so the argument's type decides the emitter's type. The callers
    // pass addresses of locals declared before the bench, which therefore outlive it.
    template <typename T> void feed(int port, T *value)
    {
        auto *emitter = new moxComposerTransmitterEmitter<T>;
        emitter->setData(value);
        // The bench owns the emitter before linking, so it is freed even if the link is refused.
        sources.emplace_back(emitter);
        if (!link(emitter, node->receivers().value(port)))
            std::printf("cannot link port %d\n", port);
    }
    // One evaluation of the composition made of the node.
    void evaluate()
    {
        // Built on the first call, after the ports have been fed, and reused from then on. That
        // cost falls into the first round only, and measure keeps the fastest, so it stays out of
        // the figures.
        if (!evaluation)
            evaluation.reset(new benchEvaluation(node.get()));
        evaluation->run();
    }
    // ns of one run() and of one evaluation.
    void print(const char *type)
    {
        // One run is too short to time alone, so each round makes 1000 calls and the result is
        // divided by 1000: a round of 50,000 ns prints as 50.0.
        const double run = measure([&] {
                               for (int k = 0; k < 1000; ++k)
                                   node->run();
                           }) /
                           1000;
        const double evaluated = measure([&] {
                                     for (int k = 0; k < 1000; ++k)
                                         evaluate();
                                 }) /
                                 1000;
        std::printf("%-22s %12.1f %12.1f\n", type, run, evaluated);
    }
    // Declared before node because the constructor calls create() on it while initialising node.
    // Members are destroyed in reverse: the evaluation goes first, then the emitters, the node and
    // the factory.
    moxComposerFactory factory;
    std::unique_ptr<moxComposerNodeLeaf> node;
    std::vector<std::unique_ptr<moxComposerTransmitter>> sources;
    std::unique_ptr<benchEvaluation> evaluation;
};

void vectorRows()
{
    std::printf("%-22s %9s %12s %12s %7s\n", "node", "items", "node ns", "loop ns", "ratio");
    for (unsigned int n : {10000u, 100000u, 1000000u}) {
        moxVector<double> a(n), b(n);
        std::vector<double> x(n), y(n), z(n);
        // Node and loop get equal operands: for i = 1 both hold 1.5 and 0.5.
        for (unsigned int i = 0; i < n; ++i) {
            a[i] = x[i] = 0.5 + i;
            b[i] = y[i] = 1.0 / (1.0 + i);
        }
        // Just above 1 because the plain loop scales x in place on every call: after 10,000 calls
        // the values have grown by only about 0.1 percent, far from overflow.
        double scalar = 1.0000001;
        {
            // Each block frees its node and emitters before the next node is built.
            tstBench sum(QStringLiteral("vectorReal_sum"));
            sum.feed(0, &a);
            sum.feed(1, &b);
            const double node = measure([&] { sum.evaluate(); });
            const double loop = measure([&] {
                for (unsigned int i = 0; i < n; ++i)
                    z[i] = x[i] + y[i];
                // One element is enough to make the result count as used, and adds almost nothing
                // to the time.
                sink = z[n / 2];
            });
            std::printf("%-22s %9u %12.0f %12.0f %7.2f\n", "vectorReal_sum", n, node, loop, node / loop);
        }
        {
            tstBench mult(QStringLiteral("vectorReal_scal_mult"));
            mult.feed(0, &a);
            mult.feed(1, &scalar);
            const double node = measure([&] { mult.evaluate(); });
            // x stays scaled for the dot product loop below; only times are compared, not results.
            const double loop = measure([&] {
                for (unsigned int i = 0; i < n; ++i)
                    x[i] *= scalar;
                sink = x[n / 2];
            });
            std::printf("%-22s %9u %12.0f %12.0f %7.2f\n", "vectorReal_scal_mult", n, node, loop,
                        node / loop);
        }
        {
            tstBench dot(QStringLiteral("vectorReal_dot_prod"));
            dot.feed(0, &a);
            dot.feed(1, &b);
            const double node = measure([&] { dot.evaluate(); });
            const double loop = measure([&] {
                double s = 0;
                for (unsigned int i = 0; i < n; ++i)
                    s = s + x[i] * y[i];
                // The sum is stored once, after the loop, so the volatile write does not slow each
                // step.
                sink = s;
            });
            std::printf("%-22s %9u %12.0f %12.0f %7.2f\n", "vectorReal_dot_prod", n, node, loop, node / loop);
        }
    }
}

void matrixRows()
{
    std::printf("\n%-22s %9s %12s %12s %7s\n", "node", "n", "node ns", "template ns", "ratio");
    for (unsigned int n : {50u, 100u, 200u, 400u}) {
        moxMatrixSquared<double> a(n), b(n);
        for (unsigned int i = 0; i < n; ++i)
            for (unsigned int j = 0; j < n; ++j) {
                // For i = 2 and j = 3 the entries are 6 and 1/7. The largest i * j is 399 * 399 =
                // 159201, well within unsigned int.
                a[i][j] = 1.0 + i + j;
                b[i][j] = 1.0 / (1.0 + i * j);
            }
        tstBench mult(QStringLiteral("matrixSquare_real_mult"));
        mult.feed(0, &a);
        mult.feed(1, &b);
        const double node = measure([&] { mult.evaluate(); });
        // The timing includes creating and destroying the result matrix c, as well as the product.
        const double product = measure([&] {
            moxMatrixSquared<double> c = a * b;
            sink = c[0][0];
        });
        std::printf("%-22s %9u %12.0f %12.0f %7.2f\n", "matrixSquare_real_mult", n, node, product,
                    node / product);
    }
}

// The nodes are grouped by the inputs they take: two, three or one of the same kind, or one with a
// scalar. Each type gets a new bench, while the operands are shared by all rows.
void smallRows()
{
    std::printf("\n%-22s %12s %12s\n", "node", "ns per run", "ns per eval");
    moxVector3D<double> u(1, 2, 3), v(0.5, -1, 2), w(3, 0, 1);
    moxQuaternion<double> p(1, 2, 3, 4), q(0.5, -1, 2, 1);
    double scalar = 1.0;
    const char *pairs3D[] = {"vector3D_sum", "vector3D_substract", "vector3D_cross_prod",
                             "vector3D_dot_prod"};
    for (const char *type : pairs3D) {
        tstBench b{QString::fromLatin1(type)};
        b.feed(0, &u);
        b.feed(1, &v);
        b.print(type);
    }
    for (const char *type : {"vector3D_triple_prod", "vector3D_mixed_prod"}) {
        tstBench b{QString::fromLatin1(type)};
        b.feed(0, &u);
        b.feed(1, &v);
        b.feed(2, &w);
        b.print(type);
    }
    for (const char *type : {"vector3D_norm", "vector3D"}) {
        tstBench b{QString::fromLatin1(type)};
        b.feed(0, &u);
        b.print(type);
    }
    {
        tstBench b{QStringLiteral("vector3D_scal_mult")};
        b.feed(0, &u);
        // Port 1 takes a plain double here, so the emitter is of another type than the one on port
        // 0.
        b.feed(1, &scalar);
        b.print("vector3D_scal_mult");
    }
    for (const char *type : {"quat_sum", "quat_substract", "quat_mult"}) {
        tstBench b{QString::fromLatin1(type)};
        b.feed(0, &p);
        b.feed(1, &q);
        b.print(type);
    }
    for (const char *type : {"quat_norm", "quaternion"}) {
        tstBench b{QString::fromLatin1(type)};
        b.feed(0, &p);
        b.print(type);
    }
    {
        tstBench b{QStringLiteral("quat_scal_mult")};
        b.feed(0, &p);
        b.feed(1, &scalar);
        b.print("quat_scal_mult");
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Set before any node exists, so lower-level log messages do not add to the timings.
    moxLogger::instance()->setLevel(moxLog::Fatal);
    vectorRows();
    matrixRows();
    smallRows();
    return 0;
}
