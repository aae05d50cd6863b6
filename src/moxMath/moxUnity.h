#ifndef MOXUNITY_H
#define MOXUNITY_H

// The multiplicative identity of an item type: converting it to T gives 1.
template <typename T>
struct moxUnity
{
    operator T() const { return T(1); }
};

#endif // MOXUNITY_H
