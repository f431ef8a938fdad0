/*
 * Moves the three histories between memory and numbered keys of an INI file. The numbering alone
 * marks where a list ends, so writing leaves no gaps, and reading and writing must use the same
 * section and prefix for each list.
 */
#include "search/find/FindHistories.h"

#include "utils/IniFile.h"

namespace {
const QString kSearch = QStringLiteral("Search");
const QString kGoto = QStringLiteral("Goto");

void readList(const IniFile& ini, const QString& section, const QString& prefix, QStringList& list, bool keep)
{
    bool first = true;
    for (int n = 0;; ++n) {
        const QString value = ini.readString(section, prefix + QString::number(n));
        if (value.isEmpty())
            break;
        // Clearing waits for the first value, so a list the file lacks keeps its entries. With A,
        // B in memory and B, C in the file, the result is B, C, or A, B, C with `keep`.
        if (first && !keep)
            list.clear();
        first = false;
        if (!list.contains(value))
            list.append(value);
    }
}

void writeList(IniFile& ini, const QString& section, const QString& prefix, const QStringList& list)
{
    // Keys of a longer earlier list must not outlive it.
    for (int n = 0; ini.hasKey(section, prefix + QString::number(n)); ++n)
        ini.deleteKey(section, prefix + QString::number(n));
    int n = 0;
    // The number advances only for values written: "a", "", "b" become 0 and 1, as a gap would end
    // the next read early.
    for (const QString& value : list)
        if (!value.isEmpty())
            ini.writeString(section, prefix + QString::number(n++), value);
}
} // namespace

void FindHistories::read(const IniFile& workspace, bool keep)
{
    readList(workspace, kSearch, QStringLiteral("F"), search, keep);
    readList(workspace, kSearch, QStringLiteral("R"), replace, keep);
    readList(workspace, kGoto, QStringLiteral("G"), goTo, keep);
}

void FindHistories::write(IniFile& workspace) const
{
    writeList(workspace, kSearch, QStringLiteral("F"), search);
    writeList(workspace, kSearch, QStringLiteral("R"), replace);
    writeList(workspace, kGoto, QStringLiteral("G"), goTo);
}
