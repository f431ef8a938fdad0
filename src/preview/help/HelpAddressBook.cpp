/*
 * Reads the address book from its text form into a flat list of rows, edits that list and writes
 * it back. Each row carries its category and a flag, and the flag links the steps: keepList()
 * marks rows as removed, listOf() and lines() pass over them, and save() finally drops them along
 * with their saved pages. The order of the rows matters, because lines() starts a new header
 * whenever the category changes.
 */
#include "preview/help/HelpAddressBook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "utils/AtomicFile.h"
#include "utils/IniFile.h"
#include "utils/LineEnd.h"

void HelpAddressBook::parse(const QStringList& lines)
{
    m_rows.clear();
    // Stays empty until the first header, so addresses above it belong to no category.
    QString category;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            category = line.mid(1, line.size() - 2);
            continue;
        }
        // The line "|abc" becomes the entry "abc" with flag "1". A lone "|" leaves an empty entry
        // and adds no row.
        const bool isDefault = line.startsWith(QLatin1Char('|'));
        const QString entry = isDefault ? line.mid(1) : line;
        if (!entry.isEmpty())
            m_rows.append({category, entry, isDefault ? QStringLiteral("1") : QString()});
    }
}

bool HelpAddressBook::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    parse(splitAtLineBreaks(IniFile::decode(file.readAll())));
    return true;
}

QStringList HelpAddressBook::lines() const
{
    // Rows without a category must come first: the format has no way to end a section, so after a
    // header they would be read back into that category.
    QStringList out;
    QVector<HelpBookRow> ordered;
    for (const HelpBookRow& row : m_rows)
        if (row.category.isEmpty())
            ordered.append(row);
    for (const HelpBookRow& row : m_rows)
        if (!row.category.isEmpty())
            ordered.append(row);
    QString previous;
    for (const HelpBookRow& row : ordered) {
        // previous starts out empty, so the rows without a category get no header.
        if (row.category != previous)
            out << QLatin1Char('[') + row.category + QLatin1Char(']');
        previous = row.category;
        if (row.flag == QLatin1String("0"))
            continue;
        out << (row.flag == QLatin1String("1") ? QStringLiteral("|") : QString()) + row.entry;
    }
    return out;
}

bool HelpAddressBook::save(const QString& path, const QString& savedPagesFolder, QString* error)
{
    // The flagged rows are the only record of which pages to delete, so this has to run before
    // they are erased below.
    for (const HelpBookRow& row : m_rows) {
        if (row.flag != QLatin1String("0") || !isSavedPage(row.entry))
            continue;
        const QString page = savedPagePath(savedPagesFolder, row.entry);
        if (!page.isEmpty())
            QFile::remove(page);
    }
    m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(), [](const HelpBookRow& r) { return r.flag == QLatin1String("0"); }),
                 m_rows.end());
    QDir().mkpath(QFileInfo(path).absolutePath());
    return AtomicFile::write(path, IniFile::encodeUtf16(lines().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")), error);
}

void HelpAddressBook::sortByCategory()
{
    // Categories run in descending order, with the empty one last. The sort must be stable to keep
    // the entries of a category in their listed order.
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const HelpBookRow& a, const HelpBookRow& b) { return a.category > b.category; });
}

HelpAddressBook::List HelpAddressBook::listOf(const QString& category)
{
    sortByCategory();
    const QString name = category.toUpper();
    List list;
    for (const HelpBookRow& row : m_rows) {
        if (row.category != name || row.flag == QLatin1String("0"))
            continue;
        // The size before the append is the index this entry is about to get. If several rows are
        // marked, the last one wins.
        if (row.flag == QLatin1String("1"))
            list.defaultIndex = int(list.entries.size());
        list.entries << row.entry;
    }
    // A category with entries but no marked row falls back to its first entry, so callers can rely
    // on a valid index whenever the list is not empty.
    if (list.defaultIndex < 0 && !list.entries.isEmpty())
        list.defaultIndex = 0;
    return list;
}

void HelpAddressBook::keepList(const QString& category, const QStringList& list, const QString& shown)
{
    const QString name = category.toUpper();
    if (name.isEmpty())
        return;
    for (HelpBookRow& row : m_rows)
        if (row.category == name && !list.contains(row.entry))
            row.flag = QStringLiteral("0");
    for (const QString& entry : list) {
        // A removed row does not count as known, so an address that comes back gets a fresh row.
        // Rows added in this loop are seen too, which keeps a repeated entry from being added
        // twice.
        const bool known = std::any_of(m_rows.cbegin(), m_rows.cend(), [&](const HelpBookRow& r) {
            return r.category == name && r.entry == entry && r.flag != QLatin1String("0");
        });
        if (!known)
            m_rows.append({name, entry, QString()});
    }
    sortByCategory();
    // With an empty list every row of the category is now flagged removed, and no default is left
    // to choose.
    if (list.isEmpty())
        return;
    for (HelpBookRow& row : m_rows) {
        if (row.category != name || row.flag == QLatin1String("0"))
            continue;
        // Rewrites the flag of each remaining row, so the old default is cleared. If shown matches
        // no entry, none is marked and listOf() falls back to the first.
        row.flag = row.entry.compare(shown, Qt::CaseInsensitive) == 0 ? QStringLiteral("1") : QString();
    }
}

QString HelpAddressBook::savedPagePath(const QString& folder, const QString& entry)
{
    // "Tag list" becomes "Tag_list.htm".
    QString name = entry;
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    name += QStringLiteral(".htm");
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QStringLiteral("..")))
        return {};
    const QString path = QDir(folder).filePath(name);
    // A link inside the folder may still point out of it: only a page that stays inside counts.
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QFileInfo info(path);
    // A page that does not exist yet passes this test and its path is returned, so callers check
    // for the file themselves.
    if (info.exists() && !canonicalFolder.isEmpty() && QFileInfo(info.canonicalFilePath()).absolutePath() != canonicalFolder)
        return {};
    return path;
}

bool HelpAddressBook::sameAddress(const QString& a, const QString& b)
{
    const auto plain = [](QString s) {
        if (s.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
            s.remove(0, 7);
        if (s.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
            s.remove(0, 4);
        if (s.endsWith(QLatin1Char('/')))
            s.chop(1);
        return s;
    };
    return plain(a) == plain(b);
}
