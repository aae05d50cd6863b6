#ifndef MOXZERO_H
#define MOXZERO_H

// The additive identity of an item type: converting it to T gives 0.
template <typename T>
struct moxZero
{
    operator T() const { return T(0); }
};

#endif // MOXZERO_H
