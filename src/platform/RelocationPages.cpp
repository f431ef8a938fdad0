#include "platform/RelocationPages.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#ifndef DT_RELRSZ
#define DT_RELRSZ 35
#define DT_RELR 36
#endif

namespace RelocationPages {
namespace {

struct Program
{
    std::vector<Range> tables;
    bool done = false;
};

bool readOnlyLoad(const dl_phdr_info* info, std::uintptr_t begin, std::uintptr_t end)
{
    bool inLoad = false;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        const std::uintptr_t from = info->dlpi_addr + ph.p_vaddr;
        const std::uintptr_t to = from + ph.p_memsz;
        const bool overlaps = begin < to && from < end;
        if (ph.p_type == PT_GNU_RELRO && overlaps)
            return false;
        if (ph.p_type == PT_LOAD && overlaps) {
            if ((ph.p_flags & PF_W) || begin < from || end > to)
                return false;
            inLoad = true;
        }
    }
    return inLoad;
}

// The loader may have moved the dynamic section's addresses by the load address already.
std::uintptr_t addressOf(const dl_phdr_info* info, ElfW(Addr) value)
{
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type == PT_LOAD && value >= ph.p_vaddr && value < ph.p_vaddr + ph.p_memsz)
            return info->dlpi_addr + value;
    }
    return value;
}

int visit(dl_phdr_info* info, size_t, void* data)
{
    auto* program = static_cast<Program*>(data);
    // The first object is the program itself.
    program->done = true;
    const ElfW(Dyn)* dynamic = nullptr;
    for (int i = 0; i < info->dlpi_phnum; ++i)
        if (info->dlpi_phdr[i].p_type == PT_DYNAMIC)
            dynamic = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
    if (!dynamic)
        return 1;
    ElfW(Addr) rela = 0, relr = 0, plt = 0, symbols = 0, names = 0;
    std::size_t relaSize = 0, relrSize = 0, pltSize = 0, namesSize = 0;
    bool boundNow = false;
    for (const ElfW(Dyn)* d = dynamic; d->d_tag != DT_NULL; ++d) {
        switch (d->d_tag) {
        case DT_RELA:
            rela = d->d_un.d_ptr;
            break;
        case DT_RELASZ:
            relaSize = d->d_un.d_val;
            break;
        case DT_RELR:
            relr = d->d_un.d_ptr;
            break;
        case DT_RELRSZ:
            relrSize = d->d_un.d_val;
            break;
        case DT_JMPREL:
            plt = d->d_un.d_ptr;
            break;
        case DT_PLTRELSZ:
            pltSize = d->d_un.d_val;
            break;
        case DT_SYMTAB:
            symbols = d->d_un.d_ptr;
            break;
        case DT_STRTAB:
            names = d->d_un.d_ptr;
            break;
        case DT_STRSZ:
            namesSize = d->d_un.d_val;
            break;
        case DT_TEXTREL:
            return 1;
        case DT_FLAGS:
            if (d->d_un.d_val & DF_TEXTREL)
                return 1;
            boundNow = boundNow || (d->d_un.d_val & DF_BIND_NOW);
            break;
        case DT_FLAGS_1:
            boundNow = boundNow || (d->d_un.d_val & DF_1_NOW);
            break;
        default:
            break;
        }
    }
    // Bound at load, the program never looks up a symbol of its own again (only a backtrace or a
    // dlsym on it would, and a read maps the page back): its symbol and name tables go too.
    const std::size_t symbolTables = boundNow && symbols && names > symbols ? names + namesSize - symbols : 0;
    const std::pair<ElfW(Addr), std::size_t> found[] = {{rela, relaSize}, {relr, relrSize}, {plt, pltSize}, {symbols, symbolTables}};
    for (const auto& [address, size] : found) {
        if (!address || !size)
            continue;
        const std::uintptr_t begin = addressOf(info, address);
        if (readOnlyLoad(info, begin, begin + size))
            program->tables.push_back({begin, begin + size});
    }
    return 1;
}

// One line of /proc/self/maps: "from-to perms offset major:minor inode path". Read by hand: the
// formatted scanning of the C library is code a start would map for this alone.
struct MapsLine
{
    unsigned long from = 0, to = 0;
    char perms[5] = {};
    unsigned long inode = 0;
};

bool parseMapsLine(const char* line, MapsLine& m)
{
    char* end = nullptr;
    m.from = std::strtoul(line, &end, 16);
    if (*end != '-')
        return false;
    m.to = std::strtoul(end + 1, &end, 16);
    if (*end != ' ' || std::strlen(end + 1) < 5)
        return false;
    std::memcpy(m.perms, end + 1, 4);
    const char* p = end + 5;
    for (int field = 0; field < 2; ++field) { // the offset, then the device
        while (*p == ' ')
            ++p;
        while (*p && *p != ' ')
            ++p;
    }
    m.inode = std::strtoul(p, &end, 10);
    return end != p;
}

// Whether [begin, end) lies in one mapping that is read-only, private and backed by a file.
bool readOnlyFileMapping(std::uintptr_t begin, std::uintptr_t end)
{
    FILE* maps = std::fopen("/proc/self/maps", "re");
    if (!maps)
        return false;
    bool ok = false;
    char line[4096];
    while (std::fgets(line, sizeof line, maps)) {
        MapsLine m;
        if (!parseMapsLine(line, m))
            continue;
        if (begin >= m.from && end <= m.to) {
            ok = std::strcmp(m.perms, "r--p") == 0 && m.inode != 0;
            break;
        }
    }
    std::fclose(maps);
    return ok;
}

} // namespace

std::vector<Range> tables()
{
    Program program;
    dl_iterate_phdr(visit, &program);
    return program.tables;
}

std::size_t release()
{
    const std::uintptr_t page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    std::size_t given = 0;
    for (const Range& r : tables()) {
        const std::uintptr_t begin = (r.begin + page - 1) & ~(page - 1);
        const std::uintptr_t end = r.end & ~(page - 1);
        if (begin >= end || !readOnlyFileMapping(begin, end))
            continue;
        auto* start = reinterpret_cast<void*>(begin);
        if (::madvise(start, end - begin, MADV_DONTNEED) != 0)
            continue;
        // A later read (a lazy binding) maps back the page it needs, not the block around it.
        ::madvise(start, end - begin, MADV_RANDOM);
        given += end - begin;
    }
    return given;
}

} // namespace RelocationPages
