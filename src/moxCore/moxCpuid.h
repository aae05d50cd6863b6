#ifndef MOXCPUID_H
#define MOXCPUID_H

// Reads the processor's identification with the CPUID instruction (zeros where there is none).

#include <QString>

class moxCpuid
{
public:
    moxCpuid();
    virtual ~moxCpuid();

    // Runs CPUID with EAX = leaf and keeps EAX, EBX, ECX and EDX.
    void load(unsigned int leaf);
    // The 12-character vendor string of leaf 0, such as "GenuineIntel" or "AuthenticAMD".
    QString vendor();

private:
    moxCpuid(const moxCpuid &) = delete;
    moxCpuid &operator=(const moxCpuid &) = delete;

    quint32 *m_registers;
};

#endif
