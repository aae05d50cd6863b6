// The controller's reader of a server's status document (moxDistributedControllerPrivate::read_status):
// the model holds at most the document's bound of CPUs, GPUs and cores (lowered here, so that a run
// stays small), no node more than 65536 of each, one node per entry of "nodes" and one job per entry
// of "jobs"; a core points at no job or at a job of the same server; another server's model is left
// as it was, and so is this server's when the document is no JSON object.

#include "fuzzCommon.h"

#include <moxDistributed/moxDistributedController_p.h>
#include <moxDistributed/moxDistributedCore>
#include <moxDistributed/moxDistributedCpu>
#include <moxDistributed/moxDistributedGpu>
#include <moxDistributed/moxDistributedJob>
#include <moxDistributed/moxDistributedNode>
#include <moxJson/moxJson>

#include <QSet>

namespace {

const qint64 documentBound = 4096;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::quiet();
    moxDistributedSetTestStatusBound(documentBound);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    moxDistributedControllerPrivate model(nullptr);
    // Another server's model, read before.
    moxDistributedNode *other = new moxDistributedNode;
    other->setName(QStringLiteral("other"));
    model.nodes[QStringLiteral("mox://other:1")] << other;
    model.read_status(bytes, nullptr); // a socket that is not registered: the key ""

    FUZZ_CHECK(model.nodes.value(QStringLiteral("mox://other:1")) == QList<moxDistributedNode *>{other});
    FUZZ_CHECK(other->name() == QLatin1String("other") && other->cpus().isEmpty());
    bool ok = false;
    const QVariant document = moxJson::parse(QString::fromUtf8(bytes), ok);
    const QVariantMap map = document.toMap();
    const QList<moxDistributedNode *> nodes = model.nodes.value(QString());
    const QList<moxDistributedJob *> jobs = model.jobs.value(QString());
    if (!ok || document.type() != QVariant::Map) {
        FUZZ_CHECK(nodes.isEmpty() && jobs.isEmpty());
    } else {
        FUZZ_CHECK(nodes.size() == map.value(QStringLiteral("nodes")).toList().size());
        FUZZ_CHECK(jobs.size() == map.value(QStringLiteral("jobs")).toList().size());
    }
    const QSet<moxDistributedJob *> known(jobs.begin(), jobs.end());
    qint64 objects = 0;
    for (moxDistributedNode *node : nodes) {
        FUZZ_CHECK(node->cpus().size() <= 65536 && node->gpus().size() <= 65536);
        qint64 cores = 0;
        for (moxDistributedCpu *cpu : node->cpus()) {
            cores += cpu->cores().size();
            for (moxDistributedCore *core : cpu->cores())
                FUZZ_CHECK(!core->job() || known.contains(core->job()));
        }
        FUZZ_CHECK(cores <= 65536);
        objects += node->cpus().size() + node->gpus().size() + cores;
    }
    FUZZ_CHECK(objects <= documentBound);
    model.clear();
    return 0;
}
