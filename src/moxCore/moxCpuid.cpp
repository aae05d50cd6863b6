/*
 * Fills four words with the result of a CPUID leaf, or with zeros on other processors, and spells
 * the vendor from them.
 */
#include "moxCpuid.h"

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#define MOX_HAS_CPUID 1
#endif

moxCpuid::moxCpuid() : m_registers(new quint32[4]{0, 0, 0, 0}) {}

moxCpuid::~moxCpuid()
{
    delete[] m_registers;
}

void moxCpuid::load(unsigned int leaf)
{
#ifdef MOX_HAS_CPUID
    unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
    __cpuid(leaf, eax, ebx, ecx, edx);
    m_registers[0] = eax;
    m_registers[1] = ebx;
    m_registers[2] = ecx;
    m_registers[3] = edx;
#else
    Q_UNUSED(leaf);
    m_registers[0] = m_registers[1] = m_registers[2] = m_registers[3] = 0;
#endif
}

// Replaces whatever an earlier load() left in the registers. Without CPUID the result is twelve
// null characters, not an empty string.
QString moxCpuid::vendor()
{
    load(0);
    // EBX, EDX, ECX, each in memory (little-endian) order.
    const quint32 order[3] = {m_registers[1], m_registers[3], m_registers[2]};
    QString result;
    result.reserve(12);
    // The lowest byte comes first: 0x756E6547 gives G, e, n, u.
    for (quint32 word : order)
        for (int byte = 0; byte < 4; ++byte)
            result.append(QChar(QLatin1Char(char((word >> (8 * byte)) & 0xFF))));
    return result;
}
