/*
 * Reads a clip library from its lines and answers questions about its entries. parse() first takes
 * the header settings out of the lines, then rewrites the rest into one internal form and builds
 * the entries, each holding the index of its line there. The lookups afterwards depend on that
 * form: in a library with sections a body line starts with "=" and a heading does not, while a
 * simple library has one entry a line.
 */
#include "editor/clips/ClipLibrary.h"

#include "utils/LineEnd.h"

namespace {

QString preview(const QString& text)
{
    return text.size() > ClipLibrary::kPreviewLength ? text.left(ClipLibrary::kPreviewLength) + QStringLiteral("...") : text;
}

// The first line that begins with key + "=" (any case) gives the value and leaves the list.
QString takeHeader(QStringList& lines, const QString& key, bool firstCharOnly)
{
    const QString prefix = key + QLatin1Char('=');
    for (int i = 0; i < lines.size(); ++i) {
        if (!lines.at(i).startsWith(prefix, Qt::CaseInsensitive))
            continue;
        const QString value = lines.at(i).mid(prefix.size()).toLower();
        // Removing the line keeps a setting from turning up later as a clip. The loop must end
        // here, since the indexes behind it have moved.
        lines.removeAt(i);
        return firstCharOnly ? value.left(1) : value;
    }
    return {};
}

} // namespace

QStringList ClipLibrary::splitLines(const QString& text)
{
    if (text.isEmpty())
        return {};
    QStringList lines = splitAtLineBreaks(text);
    // "a\nb\n" splits into "a", "b" and "", and only that last empty piece goes; empty lines
    // further up stay.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the final line end starts no line
    return lines;
}

ClipLibrary ClipLibrary::parse(const QString& name, const QStringList& fileLines, const std::atomic_bool* stop)
{
    ClipLibrary lib;
    lib.m_name = name;
    // Lines without any text give a library that has its name but no entries, and whose settings
    // keep their initial values.
    if (fileLines.join(QString()).isEmpty())
        return lib;
    QStringList lines = fileLines;
    ClipLibraryParams& p = lib.m_params;
    p.blockBegin = takeHeader(lines, QStringLiteral("nrvblockbeginchar"), true);
    p.blockEnd = takeHeader(lines, QStringLiteral("nrvblockendchar"), true);
    p.sectionChar = takeHeader(lines, QStringLiteral("nrvsectionfirstlastchar"), true);
    p.paramEqual = takeHeader(lines, QStringLiteral("nrvparamequalchar"), true);
    p.valuePrefix = takeHeader(lines, QStringLiteral("nrvvalueprefix"), true);
    p.valueSeparator = takeHeader(lines, QStringLiteral("nrvvalueseparator"), true);
    p.valueEnding = takeHeader(lines, QStringLiteral("nrvvalueendingchar"), false);
    p.valueEndingPostfix = takeHeader(lines, QStringLiteral("nrvvalueendingcharpostfix"), false);
    p.delimiters = takeHeader(lines, QStringLiteral("nrvdelimiters"), false);
    p.caseSensitive = takeHeader(lines, QStringLiteral("nrvcasesensitive"), true);
    if (p.caseSensitive.isEmpty())
        p.caseSensitive = QStringLiteral("0");
    // The section character alone decides the format: without one, each line that is not empty is
    // a clip of its own.
    p.simple = p.sectionChar.isEmpty();

    if (!p.simple) {
        const QChar s = p.sectionChar.at(0);
        for (QString& line : lines) {
            const QString t = line.trimmed();
            // With "#" as the section character, "#Head#" becomes the heading "Head" and "body"
            // becomes "=body". The size test keeps a lone "#" from matching as both start and end;
            // it becomes the body line "=#".
            if (t.size() > 1 && t.startsWith(s) && t.endsWith(s))
                line = t.mid(1, t.size() - 2);
            else
                line.prepend(QLatin1Char('='));
        }
    }
    // Stored only after the rewriting, because autoLine, clipText() and parameterValues() refer to
    // the lines in this form.
    lib.m_auto = lines;

    for (int i = 0; i < lines.size(); ++i) {
        // A stop request ends the loop between two lines; the library returned then holds the
        // entries found so far.
        if (stop && stop->load())
            break;
        const QString& line = lines.at(i);
        if (line.isEmpty())
            continue;
        ClipEntry e;
        e.autoLine = i;
        if (!p.simple) {
            // Body lines belong to the heading above them, and headings that begin with ";" are
            // not listed.
            if (line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('=')))
                continue;
            e.trigger = p.blockBegin;
            e.name = line;
            // Only the first body line is previewed; a heading followed directly by another
            // heading, or by the end, has an empty preview.
            const QString next = i + 1 < lines.size() ? lines.at(i + 1) : QString();
            e.preview = preview(next.startsWith(QLatin1Char('=')) ? next.mid(1) : QString());
        } else {
            // An empty paramEqual is caught first, because searching for an empty string matches
            // at position 0 and would leave each name empty.
            const qsizetype at = p.paramEqual.isEmpty() ? -1 : line.indexOf(p.paramEqual);
            e.name = at < 0 ? line : line.left(at);
            e.preview = preview(at < 0 ? QString() : line.mid(at + p.paramEqual.size()));
        }
        lib.m_entries.append(e);
    }
    return lib;
}

int ClipLibrary::find(const QString& name, Qt::CaseSensitivity cs) const
{
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries.at(i).name.compare(name, cs) == 0)
            return i;
    return -1;
}

QString ClipLibrary::clipText(int entry) const
{
    if (entry < 0 || entry >= m_entries.size())
        return {};
    const ClipEntry& e = m_entries.at(entry);
    // A simple clip inserts its name ready for a value: "width" with "=" as paramEqual gives
    // "width=".
    if (m_params.simple)
        return e.name + m_params.paramEqual;
    QStringList lines;
    // The body runs from the line after the heading to the next line without the "=" mark, which
    // is taken off each line again.
    for (int i = e.autoLine + 1; i < m_auto.size() && m_auto.at(i).startsWith(QLatin1Char('=')); ++i)
        lines.append(m_auto.at(i).mid(1));
    return lines.join(QLatin1Char('\n'));
}

QStringList ClipLibrary::parameterValues(const QString& name, bool* found) const
{
    if (found)
        *found = false;
    const QString eq = m_params.paramEqual;
    // Including the sign in the key keeps "col" from matching a line that begins with "colspan=".
    const QString key = name.trimmed() + eq;
    if (key.isEmpty() || eq.isEmpty())
        return {};
    // The first line that matches decides; later lines with the same name are not read.
    for (const QString& line : m_auto) {
        if (!line.startsWith(key, Qt::CaseInsensitive))
            continue;
        if (found)
            *found = true;
        // The separator added at the end only produces an empty last piece, which is skipped
        // below. "align=left, right" with "=" and "," gives "left" and "right".
        QString rest = line.trimmed() + m_params.valueSeparator;
        rest = rest.mid(rest.indexOf(eq) + eq.size());
        QStringList values;
        // Without a separator the rest of the line is one value; splitting at an empty string
        // would cut it into single characters.
        const QStringList pieces = m_params.valueSeparator.isEmpty() ? QStringList{rest} : rest.split(m_params.valueSeparator);
        for (const QString& piece : pieces)
            if (!piece.trimmed().isEmpty())
                values.append(piece.trimmed());
        return values;
    }
    return {};
}

QStringList ClipLibrary::unusedNames(const QString& tagText) const
{
    QStringList out;
    const QString text = tagText.toLower();
    for (const ClipEntry& e : m_entries) {
        const QString n = e.name.toLower();
        if (n.isEmpty())
            continue;
        // A name counts as used when a blank or paramEqual follows it in the text. Both sides are
        // in lower case, so the names returned are too.
        if (text.contains(n + QLatin1Char(' ')) || (!m_params.paramEqual.isEmpty() && text.contains(n + m_params.paramEqual)))
            continue;
        out.append(n);
    }
    return out;
}

QStringList ClipLibrary::completionItems() const
{
    QStringList out;
    // parse() gives each entry of a library with sections the same trigger, so the first entry's
    // serves for the whole list.
    const QString trigger = m_entries.isEmpty() ? QString() : m_entries.first().trigger;
    for (const ClipEntry& e : m_entries)
        out.append(m_params.simple ? e.name : trigger + e.name);
    return out;
}
