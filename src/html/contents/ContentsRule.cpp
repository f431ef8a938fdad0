/*
 * Turns rule strings into tests on lines and lists the lines that pass, and reads, writes and
 * stores the named formats behind those rules. ContentsFormat::parse takes a stored definition
 * apart, rule() gives the part without the name, and the ContentsRule constructor parses that once
 * for build, which calls matches for each line. The object is not changed after construction, and
 * the functions share no other state.
 */
#include "html/contents/ContentsRule.h"

namespace {
int wholeNumberOr0(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}
} // namespace

ContentsRule::ContentsRule(const QString& rule)
{
    // The default has offset 0, mode 1, no flags and one \n, so it lists each blank line itself.
    QString rest = rule.isEmpty() ? QStringLiteral("0;1;00;\\n") : rule;
    const qsizetype first = rest.indexOf(QLatin1Char(';'));
    m_offset = wholeNumberOr0(first < 0 ? rest : rest.left(first));
    rest = first < 0 ? QString() : rest.mid(first + 1);
    if (!rest.isEmpty()) {
        const QChar m = rest[0];
        m_mode = m == QLatin1Char('0') ? LineStart : m == QLatin1Char('2') ? Contains : m == QLatin1Char('3') ? LineEnd : WholeLine;
        // Skips the mode's single character and the separator after it.
        rest = rest.mid(2);
    }
    // In "1;0;11;Fejezet" the flags are "11" and the search text is "Fejezet". A short rule such
    // as "0;2;abc" has no separator left here, so "abc" is the search text and both flags are off.
    const qsizetype flagsEnd = rest.indexOf(QLatin1Char(';'));
    const QString flags = flagsEnd < 0 ? QString() : rest.left(flagsEnd);
    m_search = flagsEnd < 0 ? rest : rest.mid(flagsEnd + 1);
    m_removeSearch = flags.size() > 0 && flags[0] == QLatin1Char('1');
    m_trim = flags.size() > 1 && flags[1] == QLatin1Char('1');
    // The backslash and n are two literal characters. Once the count is above 0, matches looks
    // only for that many blank lines and ignores the mode.
    const QString search = m_search.isEmpty() ? QStringLiteral("\\n") : m_search;
    m_emptyLines = int(search.count(QLatin1String("\\n")));
}

bool ContentsRule::matches(const QStringList& lines, int index, const std::function<QString(const QString&)>& caseFold) const
{
    if (m_emptyLines > 0) {
        // The index is the last line of the blank run; with two blank lines wanted, index 0 would
        // need a line before the first.
        if (index < m_emptyLines - 1)
            return false;
        for (int k = 0; k < m_emptyLines; ++k)
            if (!lines[index - k].trimmed().isEmpty())
                return false;
        return true;
    }
    const auto fold = [&](const QString& t) { return caseFold ? caseFold(t) : t.toLower(); };
    const QString line = lines[index].trimmed();
    switch (m_mode) {
    case LineStart:
        return fold(line).startsWith(fold(m_search));
    case Contains:
        return fold(line).contains(fold(m_search));
    case LineEnd:
        // This mode and WholeLine compare case exactly, while the other two fold it.
        return line.endsWith(m_search);
    case WholeLine:
        break;
    }
    return line == m_search;
}

QStringList ContentsRule::build(const QStringList& lines, const QString& filter, const std::function<QString(const QString&)>& caseFold,
                                const std::function<bool()>& stopped) const
{
    QStringList entries;
    const auto fold = [&](const QString& t) { return caseFold ? caseFold(t) : t.toLower(); };
    const QString folded = fold(filter);
    for (int i = 0; i < lines.size(); ++i) {
        if (stopped && stopped())
            break;
        if (!matches(lines, i, caseFold))
            continue;
        // A heading the offset puts before the first line or after the last is no line of the
        // document: listing it would offer a jump to nowhere.
        const int listed = i + m_offset;
        if (listed < 0 || listed >= lines.size())
            continue;
        QString entry = lines[listed];
        if (m_removeSearch && m_mode == LineStart)
            entry = entry.mid(m_search.size());
        if (m_trim)
            entry = entry.trimmed();
        // Tested before the number is added, so a filter of digits does not match line numbers.
        if (!filter.isEmpty() && (entry.isEmpty() || !fold(entry).contains(folded)))
            continue;
        entries << entry + QLatin1Char(' ') + QString::number(listed + 1);
    }
    return entries;
}

// For the line "1. fejezet", selecting "1." gives mode 0, "fejezet" mode 3, the whole line mode 1
// and "fej" mode 2.
QString ContentsRule::fromSelection(const QString& line, int selectionStart, const QString& selected)
{
    const bool atStart = selectionStart == 0;
    const bool atEnd = selectionStart + selected.size() >= line.size();
    const QChar mode = atStart && atEnd ? QLatin1Char('1') : atStart ? QLatin1Char('0') : atEnd ? QLatin1Char('3') : QLatin1Char('2');
    return QStringLiteral("0;") + mode + QLatin1Char(';') + selected;
}

ContentsFormat ContentsFormat::parse(const QString& definition)
{
    const QStringList parts = definition.split(QLatin1Char(';'));
    ContentsFormat f;
    f.name = parts.value(0);
    f.offset = wholeNumberOr0(parts.value(1));
    bool ok = false;
    f.mode = parts.value(2).toInt(&ok);
    if (!ok || f.mode < 0 || f.mode > 3)
        f.mode = 0;
    // The padding makes both positions readable when the flags are short or absent.
    const QString flags = parts.value(3) + QLatin1String("00");
    f.removeSearch = flags[0] == QLatin1Char('1');
    f.trim = flags[1] == QLatin1Char('1');
    // Joined again because the search text may itself contain semicolons.
    f.search = parts.mid(4).join(QLatin1Char(';'));
    return f;
}

QString ContentsFormat::rule() const
{
    return QString::number(offset) + QLatin1Char(';') + QString::number(mode) + QLatin1Char(';') + QLatin1Char(removeSearch ? '1' : '0')
        + QLatin1Char(trim ? '1' : '0') + QLatin1Char(';') + search;
}

QString ContentsFormat::definition() const
{
    return name + QLatin1Char(';') + rule();
}

int saveContentsFormat(QStringList& definitions, int selected, bool editing, const ContentsFormat& format, int* missingField)
{
    const QString fields[] = {format.name, QString::number(format.offset), format.search};
    // The offset is a number and cannot be blank, so index 1 is skipped; it keeps its place so
    // that the index fits missingField.
    for (int i : {0, 2})
        if (fields[i].trimmed().isEmpty()) {
            if (missingField)
                *missingField = i;
            return 105;
        }
    int sameName = -1;
    for (int i = 0; i < definitions.size(); ++i)
        if (ContentsFormat::parse(definitions[i]).name == format.name)
            sameName = i;
    if (selected < 0 || selected >= definitions.size()) {
        if (!editing && sameName >= 0)
            return 5;
        definitions << format.definition();
        return 0;
    }
    // Finding the name at the edited index is no clash, so a format can be saved without renaming
    // it.
    if (sameName >= 0 && sameName != selected)
        return 5;
    definitions[selected] = format.definition();
    return 0;
}
