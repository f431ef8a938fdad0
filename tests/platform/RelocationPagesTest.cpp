// The program's relocation tables (and, bound at load as this test program is, its symbol tables)
// given back after the start: what is read afterwards comes back unchanged from the file, and
// functions not yet bound still bind.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <string.h>
#include <unistd.h>
#include <vector>

#include "platform/RelocationPages.h"

namespace {
// Whether the page at `address` is in this process's page table (/proc/self/pagemap).
bool resident(std::uintptr_t address)
{
    const int fd = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return true;
    std::uint64_t entry = 0;
    const long page = ::sysconf(_SC_PAGESIZE);
    const bool read = ::pread(fd, &entry, sizeof entry, off_t(address / page * sizeof entry)) == sizeof entry;
    ::close(fd);
    return !read || (entry >> 63) != 0;
}
} // namespace

TEST(RelocationPages, GivenBackTablesReadTheSameAndTheProgramStillBinds)
{
    const std::vector<RelocationPages::Range> tables = RelocationPages::tables();
    ASSERT_FALSE(tables.empty()); // a position-independent program has at least its RELA table
    std::vector<std::vector<char>> before;
    for (const RelocationPages::Range& r : tables) {
        ASSERT_LT(r.begin, r.end);
        before.emplace_back(reinterpret_cast<const char*>(r.begin), reinterpret_cast<const char*>(r.end));
    }
    const long page = ::sysconf(_SC_PAGESIZE);
    const std::size_t given = RelocationPages::release();
    EXPECT_EQ(given % std::size_t(page), 0u);
    // The first whole page of the RELA table is gone from the page table until read again.
    const std::uintptr_t first = (tables[0].begin + page - 1) & ~std::uintptr_t(page - 1);
    if (first + page <= tables[0].end) {
        EXPECT_GT(given, 0u);
        EXPECT_FALSE(resident(first));
    }
    // Read again, the tables are as they were; a function nothing called yet binds and runs.
    for (std::size_t i = 0; i < tables.size(); ++i)
        EXPECT_EQ(std::memcmp(before[i].data(), reinterpret_cast<const char*>(tables[i].begin), before[i].size()), 0);
    EXPECT_LT(::strverscmp("page9.html", "page10.html"), 0);
    // Twice is harmless.
    RelocationPages::release();
    EXPECT_LT(::strverscmp("a2", "a10"), 0);
}
