#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <iostream>
#include <random>
#include <thread>

#include "ShellTools.h"
#include "documents/compare/DiffEngine.h"
#include "documents/compare/LineChecksum.h"

namespace {

using K = DiffKind;

std::vector<std::int32_t> ints(std::initializer_list<int> v)
{
    return std::vector<std::int32_t>(v.begin(), v.end());
}

// Rebuilds sequence 2 from sequence 1 and the records, checking on the way that the records
// walk both sequences in order and carry the right elements; false with the reason otherwise.
::testing::AssertionResult walksBothSequences(const DiffEngine& e, const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b)
{
    int i1 = -1, i2 = -1;
    std::vector<std::int32_t> rebuilt;
    for (std::size_t r = 0; r < e.changes().size(); ++r) {
        const DiffChange& c = e.changes()[r];
        const bool has1 = c.kind != K::Added, has2 = c.kind != K::Deleted;
        if (c.index1 != i1 + (has1 ? 1 : 0) || c.index2 != i2 + (has2 ? 1 : 0))
            return ::testing::AssertionFailure() << "record " << r << " indexes " << c.index1 << "," << c.index2;
        if ((has1 && c.value1 != a[std::size_t(c.index1)]) || (has2 && c.value2 != b[std::size_t(c.index2)]) || (!has1 && c.value1 != 0)
            || (!has2 && c.value2 != 0))
            return ::testing::AssertionFailure() << "record " << r << " values";
        if (c.kind == K::Unchanged && c.value1 != c.value2)
            return ::testing::AssertionFailure() << "record " << r << " unchanged but different";
        i1 = c.index1;
        i2 = c.index2;
        if (has2)
            rebuilt.push_back(c.value2);
    }
    if (rebuilt != b || i1 != int(a.size()) - 1)
        return ::testing::AssertionFailure() << "sequence 2 not rebuilt";
    const int n = int(a.size()), m = int(b.size());
    if (e.unchangedCount() + e.deletedCount() + e.modifiedCount() != n || e.unchangedCount() + e.addedCount() + e.modifiedCount() != m
        || e.unchangedCount() + e.addedCount() + e.deletedCount() + e.modifiedCount() != e.changeCount())
        return ::testing::AssertionFailure() << "counts";
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(DiffEngine, EdgeCases)
{
    struct Case
    {
        const char16_t* a;
        const char16_t* b;
        std::vector<DiffChange> expected;
    };
    const Case cases[] = {
        {u"", u"", {}},
        {u"ab", u"ab", {{K::Unchanged, 0, 0, 'a', 'a'}, {K::Unchanged, 1, 1, 'b', 'b'}}},
        {u"ab", u"abc", {{K::Unchanged, 0, 0, 'a', 'a'}, {K::Unchanged, 1, 1, 'b', 'b'}, {K::Added, 1, 2, 0, 'c'}}},
        {u"a", u"b", {{K::Modified, 0, 0, 'a', 'b'}}},
        {u"", u"xyz", {{K::Added, -1, 0, 0, 'x'}, {K::Added, -1, 1, 0, 'y'}, {K::Added, -1, 2, 0, 'z'}}},
        {u"abc", u"", {{K::Deleted, 0, -1, 'a', 0}, {K::Deleted, 1, -1, 'b', 0}, {K::Deleted, 2, -1, 'c', 0}}},
        // Three deletions then two additions: the first two deletions become modifications, in
        // order; the third stays a deletion, after the second right element.
        {u"xabcy",
         u"xdey",
         {{K::Unchanged, 0, 0, 'x', 'x'},
          {K::Modified, 1, 1, 'a', 'd'},
          {K::Modified, 2, 2, 'b', 'e'},
          {K::Deleted, 3, 2, 'c', 0},
          {K::Unchanged, 4, 3, 'y', 'y'}}},
        // And the other way round: additions beyond the deletions stay additions.
        {u"xay",
         u"xdey",
         {{K::Unchanged, 0, 0, 'x', 'x'}, {K::Modified, 1, 1, 'a', 'd'}, {K::Added, 1, 2, 0, 'e'}, {K::Unchanged, 2, 3, 'y', 'y'}}},
    };
    for (const Case& c : cases) {
        const QString a = QString::fromUtf16(c.a), b = QString::fromUtf16(c.b);
        DiffEngine e;
        ASSERT_TRUE(e.compareChars(a, b)) << a.toStdString();
        EXPECT_EQ(e.changes(), c.expected) << a.toStdString() << " / " << b.toStdString();
        std::vector<std::int32_t> ia, ib;
        for (QChar ch : a)
            ia.push_back(ch.unicode());
        for (QChar ch : b)
            ib.push_back(ch.unicode());
        EXPECT_TRUE(walksBothSequences(e, ia, ib)) << a.toStdString();
        // The integer comparison gives the same records.
        DiffEngine ei;
        ASSERT_TRUE(ei.compareIntegers(ia, ib));
        EXPECT_EQ(ei.changes(), c.expected);
    }
}

TEST(DiffEngine, NewRunReplacesRecordsAndClearResets)
{
    DiffEngine e;
    ASSERT_TRUE(e.compareIntegers(ints({1, 2, 3}), ints({1, 5, 3, 4})));
    EXPECT_EQ(e.modifiedCount(), 1);
    EXPECT_EQ(e.addedCount(), 1);
    ASSERT_TRUE(e.compareIntegers(ints({7}), ints({7})));
    ASSERT_EQ(e.changeCount(), 1);
    EXPECT_EQ(e.changeAt(0), (DiffChange{K::Unchanged, 0, 0, 7, 7}));
    EXPECT_FALSE(e.hasDifferences());
    e.clear();
    EXPECT_EQ(e.changeCount(), 0);
    EXPECT_EQ(e.unchangedCount(), 0);
}

// A second run while one is in progress is refused and leaves the records alone; a cancelled
// run ends with no records and says so.
TEST(DiffEngine, RunningRunRefusesAnotherAndCancelEndsIt)
{
    // Two long sequences with nothing in common: far more work than the test waits for.
    std::vector<std::int32_t> a(60000), b(60000);
    for (std::size_t i = 0; i < a.size(); ++i) {
        a[i] = std::int32_t(i);
        b[i] = -1 - std::int32_t(i);
    }
    DiffEngine e;
    bool result = true;
    std::thread worker([&] { result = e.compareIntegers(a, b); });
    while (!e.isRunning())
        std::this_thread::yield();
    EXPECT_FALSE(e.compareIntegers(ints({1}), ints({2})));
    EXPECT_TRUE(e.isRunning());
    e.cancel();
    worker.join();
    EXPECT_FALSE(result);
    EXPECT_TRUE(e.isCancelled());
    EXPECT_FALSE(e.isRunning());
    EXPECT_EQ(e.changeCount(), 0);
    EXPECT_TRUE(e.errorText().isEmpty());
    // The next run starts afresh.
    EXPECT_TRUE(e.compareIntegers(ints({1}), ints({2})));
    EXPECT_FALSE(e.isCancelled());
}

TEST(DiffEngine, RefusesSequencesBeyondItsRange)
{
    DiffEngine e;
    EXPECT_FALSE(e.compareIntegers(nullptr, nullptr, DiffEngine::MaxLength + 1, 0));
    EXPECT_FALSE(e.errorText().isEmpty());
    EXPECT_FALSE(e.isRunning());
}

TEST(LineChecksum, Crc32AndLineOptions)
{
    EXPECT_EQ(LineChecksum::bufferCrc32("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(LineChecksum::bufferCrc32("", 0), 0u);
    EXPECT_EQ(LineChecksum::of(u""), 0u);
    const QString line = QStringLiteral(" a\tB ");
    EXPECT_EQ(LineChecksum::of(line, true, true), LineChecksum::bufferCrc32("ab", 2));
    EXPECT_EQ(LineChecksum::of(line, false, false), LineChecksum::bufferCrc32(" a\tB ", 5));
    EXPECT_EQ(LineChecksum::of(QStringLiteral(" \t"), false, true), 0u);
    // UTF-8 bytes: characters one 8-bit page would merge stay apart, and any text hashes as
    // its UTF-8 form does (surrogate pairs included).
    EXPECT_NE(LineChecksum::of(u"tűrő"), LineChecksum::of(u"tűrõ"));
    for (const QString& t : {QStringLiteral("árvíztűrő"), QString::fromUtf8("emoji \xF0\x9F\x98\x80 end")}) {
        const QByteArray u = t.toUtf8();
        EXPECT_EQ(LineChecksum::of(t), LineChecksum::bufferCrc32(u.constData(), std::size_t(u.size())));
    }
    EXPECT_EQ(LineChecksum::of(u"ÁRVÍZ", true), LineChecksum::of(u"árvíz"));
}

// Random pairs against GNU diff: the records are a valid edit script (they rebuild sequence 2),
// and they keep as many lines as the longest common subsequence `diff --minimal` finds.
TEST(DiffEngine, MatchesGnuDiffMinimal)
{
    if (!haveTool(QStringLiteral("diff")))
        GTEST_SKIP() << "GNU diff is not installed";
    QTemporaryDir dir;
    const QString file1 = dir.filePath(QStringLiteral("1.txt")), file2 = dir.filePath(QStringLiteral("2.txt"));
    auto write = [](const QString& name, const std::vector<std::int32_t>& v) {
        QByteArray bytes;
        for (std::int32_t x : v)
            bytes += QByteArray::number(x) + '\n';
        QFile f(name);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    std::mt19937 rng(20240611);
    double worst = 1.0;
    for (int run = 0; run < 200; ++run) {
        const int n = 10 + int(rng() % 1991);
        const int alphabet = 2 + int(rng() % 60); // small alphabets make many equal lines
        std::vector<std::int32_t> a(static_cast<std::size_t>(n)), b;
        for (auto& x : a)
            x = std::int32_t(rng() % unsigned(alphabet));
        if (run % 3 == 0) {
            b.resize(10 + rng() % 1991);
            for (auto& x : b)
                x = std::int32_t(rng() % unsigned(alphabet));
        } else {
            // An edited copy: some lines dropped, replaced or followed by a new one.
            const unsigned p = rng() % 30;
            for (std::int32_t x : a) {
                const unsigned v = rng() % 300;
                if (v < p)
                    continue;
                if (v < 2 * p)
                    b.push_back(std::int32_t(rng() % unsigned(alphabet)));
                else
                    b.push_back(x);
                if (v >= 2 * p && v < 3 * p)
                    b.push_back(std::int32_t(rng() % unsigned(alphabet)));
            }
        }
        DiffEngine e;
        ASSERT_TRUE(e.compareIntegers(a, b)) << run;
        ASSERT_TRUE(walksBothSequences(e, a, b)) << run;
        ASSERT_TRUE(write(file1, a) && write(file2, b));
        const QByteArray out = runTool(QStringLiteral("diff"), {QStringLiteral("--minimal"), file1, file2}, {});
        const int deleted = int(out.count("\n<")) + (out.startsWith('<') ? 1 : 0);
        const int lcs = n - deleted;
        EXPECT_LE(e.unchangedCount(), lcs) << run;
        if (lcs > 0)
            worst = std::min(worst, double(e.unchangedCount()) / lcs);
    }
    std::cout << "[          ] lines kept / longest common subsequence, worst of 200: " << worst << std::endl;
    EXPECT_EQ(worst, 1.0);
}
