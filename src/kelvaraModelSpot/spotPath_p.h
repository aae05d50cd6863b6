#ifndef SPOTPATH_P_H
#define SPOTPATH_P_H

#include <kelvaraRandomStuff/kelvaraRandom>

#include <algorithm>
#include <vector>

// Fills path[1..] with step(path[i-1], Z_i) for models that draw one normal value per step.
// The normal values are drawn in blocks, in the order the one-step simulation would draw them,
// so the path is bit for bit the chain of one-step simulations.
template <class Step> inline void simulatePathInBlocks(std::vector<double> &path, Step step)
{
    const int blockSize = 256;
    double z[blockSize];
    const std::size_t n = path.size();
    std::size_t i = 1;
    while (i < n) {
        const int count = static_cast<int>(std::min<std::size_t>(blockSize, n - i));
        kelvaraRandom::normal_fill_by_rejection(z, count);
        for (int k = 0; k < count; ++k, ++i)
            path[i] = step(path[i - 1], z[k]);
    }
}

inline double standardNormal()
{
    return kelvaraRandom::normal_distribution_by_rejection(0.0, 1.0);
}

#endif // SPOTPATH_P_H
