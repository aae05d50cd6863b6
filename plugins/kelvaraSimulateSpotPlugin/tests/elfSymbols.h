/*
 * Reads a whole ELF file into memory and walks from its header to the section table, then to each
 * dynamic symbol table and the string table linked to it. Offsets and sizes taken from the file
 * are checked against its length before they are followed.
 */
#ifndef ELFSYMBOLS_H
#define ELFSYMBOLS_H

// Test helper: the names of the symbols that a 64-bit ELF shared object defines in its dynamic
// symbol table, read from the file. Empty when the file is no such object.

#include <QFile>
#include <QStringList>

#include <cstring>
#include <elf.h>

inline QStringList definedDynamicSymbols(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    const char *base = bytes.constData();
    const qint64 size = bytes.size();
    // Subtracting after the first comparison avoids a sum of offset and length that could wrap
    // around.
    auto fits = [size](quint64 offset, quint64 length) {
        return offset <= quint64(size) && length <= quint64(size) - offset;
    };
    Elf64_Ehdr header;
    if (!fits(0, sizeof header))
        return {};
    std::memcpy(&header, base, sizeof header);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
        header.e_shentsize != sizeof(Elf64_Shdr) ||
        !fits(header.e_shoff, quint64(header.e_shnum) * sizeof(Elf64_Shdr)))
        return {};
    // Copies the header out because its offset in the buffer need not be aligned. The index must
    // be below e_shnum, the range checked above.
    auto section = [&](int k) {
        Elf64_Shdr s;
        std::memcpy(&s, base + header.e_shoff + quint64(k) * sizeof(Elf64_Shdr), sizeof s);
        return s;
    };
    QStringList names;
    for (int k = 0; k < header.e_shnum; ++k) {
        const Elf64_Shdr symbols = section(k);
        if (symbols.sh_type != SHT_DYNSYM || symbols.sh_link >= header.e_shnum ||
            !fits(symbols.sh_offset, symbols.sh_size))
            continue;
        const Elf64_Shdr strings = section(int(symbols.sh_link));
        if (!fits(strings.sh_offset, strings.sh_size))
            return {};
        for (quint64 at = 0; at + sizeof(Elf64_Sym) <= symbols.sh_size; at += sizeof(Elf64_Sym)) {
            Elf64_Sym symbol;
            std::memcpy(&symbol, base + symbols.sh_offset + at, sizeof symbol);
            // Skips symbols the module only imports and entries without a name.
            if (symbol.st_shndx == SHN_UNDEF || symbol.st_name == 0 || symbol.st_name >= strings.sh_size)
                continue;
            const char *name = base + strings.sh_offset + symbol.st_name;
            // The length limit stops the read at the end of the string table if no terminator
            // comes first.
            names << QString::fromLatin1(name, int(qstrnlen(name, uint(strings.sh_size - symbol.st_name))));
        }
    }
    // Sorted so that callers can compare with a fixed list, whatever the table's order.
    names.sort();
    return names;
}

#endif
