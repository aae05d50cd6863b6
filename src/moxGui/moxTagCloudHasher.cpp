#include "moxTagCloudHasher.h"
#include "moxTag.h"

#include <QDebug>
#include <cmath>
#include <limits>

moxTagCloudHasher::moxTagCloudHasher(int buckets, int min, int max)
    : m_min(min), m_maxPlusOne(max + 1), m_buckets(buckets)
{
    if (buckets <= 0) {
        qDebug().noquote() << "moxTagCloudHasher: Must have at least one bucket.";
        // No bucket: an infinite width puts every count into bucket 0, without a division by zero.
        m_width = buckets == 0 ? std::numeric_limits<double>::infinity()
                               : (double(m_maxPlusOne) - double(m_min)) / double(buckets);
        return;
    }
    m_width = (double(m_maxPlusOne) - double(m_min)) / double(buckets);
}

int moxTagCloudHasher::bucket(const moxTag &tag) const
{
    const float width = float(m_width);
    if (width == 0.0f)
        return 0;
    const float quotient = (float(tag.count()) - float(m_min)) / width;
    // A count far outside min .. max, or a zero width, gives no index at all.
    if (!std::isfinite(quotient))
        return 0;
    if (quotient >= float(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (quotient <= float(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(quotient);
}
