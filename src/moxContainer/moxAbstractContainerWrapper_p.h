#ifndef MOXABSTRACTCONTAINERWRAPPER_P_H
#define MOXABSTRACTCONTAINERWRAPPER_P_H

#include <moxCore/moxAbstractData_p.h>

class moxAbstractContainerWrapper;

class moxAbstractContainerWrapperPrivate : public moxAbstractDataPrivate
{
public:
    moxAbstractContainerWrapperPrivate() = default;
    // Copies the data part only: a copy never shares the held wrapper.
    explicit moxAbstractContainerWrapperPrivate(const moxAbstractDataPrivate &other)
        : moxAbstractDataPrivate(other)
    {
    }
    moxAbstractContainerWrapperPrivate(const moxAbstractContainerWrapperPrivate &) = delete;
    ~moxAbstractContainerWrapperPrivate() override;

    // The typed wrapper operations go to: null for none, the owner itself in a typed wrapper,
    // otherwise an object owned by the owner.
    moxAbstractContainerWrapper *wrapper = nullptr;
};

#endif // MOXABSTRACTCONTAINERWRAPPER_P_H
