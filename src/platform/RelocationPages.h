#pragma once
// The loader reads the program's relocation tables once, at load, and never again (a lazy binding
// reads one entry of the PLT's table). Their pages stay resident all the same: a few hundred
// kilobytes of a read-only part of the program file. Once the window is up they are given back;
// a later read just maps its page again from the file.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace RelocationPages {

struct Range
{
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
};

// The program's relocation tables in memory (RELA, RELR and the PLT's), from its dynamic
// section, and its symbol and name tables when it was bound at load; only those inside a
// read-only load segment outside the part made read-only after relocation, so never written,
// and none when the program relocates its code.
std::vector<Range> tables();

// Gives back the whole pages inside tables() whose mapping is read-only and backed by the
// program file, so nothing written can be lost; answers the bytes given back.
std::size_t release();

} // namespace RelocationPages
