// Scalar-array nodes on 10^4 to 10^6 items: "array_scalar_all_mult" and
// "array_scalar_sum_array_scalar" against the same plain loop over std::vector<double> (ratio, target
// at most 1.5 at 10^6), and the reader's values per second from a file and from literal text, with
// the growth exponent of its time between 10^4 and 10^6 values (target at most 1.1). The two nodes
// run as the one leaf of a composition walked by the evaluator. Figures are the fastest of several
// rounds.

#include "benchEvaluation.h"

#include <moxComposer/moxComposerFactory>
#include <moxComposer/moxComposerNodeArrayScalarReader>
#include <moxComposer/moxComposerNodeLeaf>
#include <moxComposer/moxComposerTransmitterEmitterVector>
#include <moxComposer/moxComposerTransmitterVariant>
#include <moxLog/moxLogger>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// A monotonic clock, so an adjustment of the system time cannot distort a round.
typedef std::chrono::steady_clock Clock;
// The plain loops store one element here. The volatile write keeps the compiler from dropping
// loops whose results are otherwise unused.
volatile double sink = 0;

// Seconds of the fastest of at least 5 rounds and 0.2 s in total.
template <typename Body> double measure(Body body)
{
    double best = 0, total = 0;
    int rounds = 0;
    // Both conditions must be met before it stops: a body of 1 ms runs about 200 times, one of 100
    // ms runs 5 times.
    do {
        const Clock::time_point start = Clock::now();
        body();
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        // The first round sets the value outright, since the initial 0 would win every comparison.
        best = rounds == 0 ? elapsed : std::min(best, elapsed);
        total += elapsed;
        ++rounds;
    } while (rounds < 5 || total < 0.2);
    return best;
}

// True only if the attempt produced at least one valid link and no invalid one.
bool connect(moxComposerTransmitter *from, moxComposerTransmitter *to)
{
    moxComposerTransmitterLinkList valid, invalid;
    moxComposerTransmitter::onTransmittersConnected(from, to, valid, invalid);
    return !valid.isEmpty() && invalid.isEmpty();
}

void modifiers(moxComposerFactory &factory, long long n)
{
    // The emitters receive the addresses of these arrays, so the arrays are declared first and
    // outlive them.
    moxContainerVector<double> array(n, 1.0), lhs(n, 1.5), rhs(n, 2.5);
    moxComposerTransmitterEmitterVector<double> arrayOut, lhsOut, rhsOut;
    arrayOut.setData(&array);
    lhsOut.setData(&lhs);
    rhsOut.setData(&rhs);
    moxComposerTransmitterVariant value;
    // So close to 1 that repeated multiplication keeps the values in an ordinary range: 1000
    // rounds on 1.0 give about 1.0001. The plain loop uses the same factor.
    value.setData(QVariant(1.0000001));

    std::unique_ptr<moxComposerNode> mult(factory.create("array_scalar_all_mult"));
    std::unique_ptr<moxComposerNode> sum(factory.create("array_scalar_sum_array_scalar"));
    connect(&arrayOut, mult->receivers().at(0));
    connect(&value, mult->receivers().at(1));
    connect(&lhsOut, sum->receivers().at(0));
    connect(&rhsOut, sum->receivers().at(1));
    // Built once the links are in place, and declared after the nodes they point to, so they are
    // destroyed before them.
    benchEvaluation multEvaluation(mult.get());
    benchEvaluation sumEvaluation(sum.get());

    // Separate arrays with the same starting values as the nodes' own. The result is allocated
    // here, outside the timed loop.
    std::vector<double> plain(n, 1.0), left(n, 1.5), right(n, 2.5), result(n);
    const double factor = 1.0000001;
    const double nodeMult = measure([&] { multEvaluation.run(); });
    const double loopMult = measure([&] {
        for (long long i = 0; i < n; ++i)
            plain[i] *= factor;
        sink = plain[n / 2];
    });
    const double nodeSum = measure([&] { sumEvaluation.run(); });
    const double loopSum = measure([&] {
        for (long long i = 0; i < n; ++i)
            result[i] = left[i] + right[i];
        sink = result[n / 2];
    });
    std::printf("%9lld  all_mult %8.3f ms  loop %8.3f ms  ratio %5.2f   sum_array %8.3f ms  loop %8.3f ms  "
                "ratio %5.2f\n",
                n, nodeMult * 1e3, loopMult * 1e3, nodeMult / loopMult, nodeSum * 1e3, loopSum * 1e3,
                nodeSum / loopSum);
}

// Seconds of the fastest round for each source. There are no default values, so whoever creates
// one must fill both.
struct ReaderFigures
{
    double file;
    double content;
};

ReaderFigures reader(long long n, const QString &path)
{
    // The text starts with a line giving the number of values, followed by one value per line.
    QByteArray text = QByteArray::number(n) + '\n';
    // The longest value, such as 164.875, takes 8 bytes with its line break, so 12 per value is
    // enough to avoid growing the buffer.
    text.reserve(int(n * 12));
    // The values cycle through 1000 steps of 0.125 from 40 to 164.875. Each is exact in binary and
    // fits in 8 digits, so nothing is rounded in the text.
    for (long long i = 0; i < n; ++i)
        text += QByteArray::number(40.0 + double(i % 1000) * 0.125, 'g', 8) + '\n';
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text);
    file.close();
    // Converted before timing, so the content figure covers only the node's own reading of the
    // string.
    const QString content = QString::fromLatin1(text);
    moxComposerNodeArrayScalarReader node;
    ReaderFigures f;
    f.file = measure([&] { node.readFile(path); });
    f.content = measure([&] { node.readContent(content); });
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    moxLogger::instance()->setLevel(moxLog::Fatal);
    moxComposerFactory factory;
    const long long sizes[] = {10000, 100000, 1000000};

    std::printf(
        "Scalar-array nodes against a plain loop over std::vector<double> (target ratio <= 1.5 at 10^6)\n");
    for (long long n : sizes)
        modifiers(factory, n);

    QTemporaryDir dir;
    const QString path = dir.filePath("prices.txt");
    std::printf("\nReader, values per second (one value per line)\n");
    ReaderFigures first{0, 0}, last{0, 0};
    for (long long n : sizes) {
        const ReaderFigures f = reader(n, path);
        std::printf("%9lld  file %12.0f /s   content %12.0f /s\n", n, double(n) / f.file,
                    double(n) / f.content);
        // The smallest size is kept here, while last is overwritten until it holds the largest.
        if (n == sizes[0])
            first = f;
        last = f;
    }
    // The natural logarithm of 100, about 4.605. Dividing the logarithm of the time ratio by it
    // gives the exponent: 100 times the time is 1, 1000 times is 1.5.
    const double span = std::log(double(sizes[2]) / double(sizes[0]));
    std::printf("growth exponent 10^4 -> 10^6 (target <= 1.1): file %.3f   content %.3f\n",
                std::log(last.file / first.file) / span, std::log(last.content / first.content) / span);
    return 0;
}
