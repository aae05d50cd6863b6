// What the OAR and Torque managers read from their tools' outputs (moxDistributedBatchOutput_p.h);
// the first byte picks the reader, the rest is the output (the two outputs of a status cut at the
// first zero byte). A status is a JSON object that the controller's reader takes within its bounds,
// a Torque node holds at most 65536 cores and the document at most 2^20; a job id is one word that
// fits on a reply line: OAR's digits only, Torque's without a blank, a "." or a line end, or "ERROR".

#include "fuzzCommon.h"

#include <moxDistributed/moxDistributedBatchOutput_p.h>
#include <moxDistributed/moxDistributedController_p.h>
#include <moxDistributed/moxDistributedCpu>
#include <moxDistributed/moxDistributedNode>
#include <moxJson/moxJson>

#include <QVariantList>

namespace {

void checkStatus(const QByteArray &status, bool torque)
{
    bool ok = false;
    const QVariant document = moxJson::parse(QString::fromUtf8(status), ok);
    FUZZ_CHECK(ok && document.type() == QVariant::Map);
    const QVariantMap map = document.toMap();
    FUZZ_CHECK(torque == map.contains(QStringLiteral("version")));
    qint64 cores = 0;
    for (const QVariant &node : map.value(QStringLiteral("nodes")).toList()) {
        const qint64 count = node.toMap().value(QStringLiteral("cores")).toList().size();
        if (torque)
            FUZZ_CHECK(count <= 65536);
        cores += count;
    }
    if (torque)
        FUZZ_CHECK(cores <= (1 << 20));
    // What the server would send, read as the controller reads it.
    moxDistributedControllerPrivate model(nullptr);
    model.read_status(status, nullptr);
    FUZZ_CHECK(model.nodes.value(QString()).size() == map.value(QStringLiteral("nodes")).toList().size());
    model.clear();
}

bool oneWord(const QString &id)
{
    for (const QChar c : id)
        if (c.isSpace() || c == QLatin1Char('.'))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    const int zero = input.indexOf('\0');
    const QString first = QString::fromUtf8(zero < 0 ? input : input.left(zero));
    const QString second = QString::fromUtf8(zero < 0 ? QByteArray() : input.mid(zero + 1));
    switch (data[0] % 4) {
    case 0:
        checkStatus(moxDistributedOarStatus(first, second), false);
        break;
    case 1:
        checkStatus(moxDistributedTorqueStatus(QStringLiteral("1.0"), moxDistributedTorqueXml(first),
                                               moxDistributedTorqueXml(second)),
                    true);
        break;
    case 2: {
        const QString id = moxDistributedOarJobId(QString::fromUtf8(input));
        for (const QChar c : id)
            FUZZ_CHECK(c >= QLatin1Char('0') && c <= QLatin1Char('9'));
        break;
    }
    default: {
        const QString id = moxDistributedTorqueJobId(QString::fromUtf8(input));
        FUZZ_CHECK(id == QLatin1String("ERROR") || oneWord(id));
        break;
    }
    }
    return 0;
}
