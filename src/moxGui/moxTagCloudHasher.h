#ifndef MOXTAGCLOUDHASHER_H
#define MOXTAGCLOUDHASHER_H

// Sorts the counts of one tag cloud render into equally wide buckets between a least and a greatest count.

class moxTag;

class moxTagCloudHasher
{
public:
    // Fewer than one bucket is reported on the debug output; every tag then falls into bucket 0.
    moxTagCloudHasher(int buckets, int min, int max);

    // (count - min) / width, truncated toward zero: 0 .. buckets - 1 for counts from min to max.
    int bucket(const moxTag &tag) const;

    double width() const { return m_width; }

private:
    int m_min;
    int m_maxPlusOne;
    int m_buckets;
    double m_width;
};

#endif
