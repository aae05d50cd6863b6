#ifndef MOXSMARTPOINTER_H
#define MOXSMARTPOINTER_H

// Intrusive pointer to a moxAbstractObject: it retains what it holds and releases it when it lets go.

template <typename T> class moxSmartPointer
{
public:
    moxSmartPointer() : m_pointer(nullptr) {}
    moxSmartPointer(T *pointer) : m_pointer(pointer)
    {
        if (m_pointer)
            m_pointer->retain();
    }
    moxSmartPointer(const moxSmartPointer<T> &other) : m_pointer(other.m_pointer)
    {
        if (m_pointer)
            m_pointer->retain();
    }
    ~moxSmartPointer()
    {
        if (m_pointer)
            m_pointer->release();
    }

    moxSmartPointer<T> &operator=(T *pointer)
    {
        if (pointer == m_pointer)
            return *this;
        T *former = m_pointer;
        m_pointer = pointer;
        if (m_pointer)
            m_pointer->retain();
        if (former)
            former->release();
        return *this;
    }
    moxSmartPointer<T> &operator=(const moxSmartPointer<T> &other) { return operator=(other.m_pointer); }

    // Adopts a reference that the caller already holds: the new pointer is not retained.
    void takePointer(T *pointer)
    {
        if (pointer == m_pointer)
            return;
        T *former = m_pointer;
        m_pointer = pointer;
        if (former)
            former->release();
    }

    T *data() const { return m_pointer; }
    T *operator->() const { return m_pointer; }
    operator T *() const { return m_pointer; }

private:
    T *m_pointer;
};

#endif
