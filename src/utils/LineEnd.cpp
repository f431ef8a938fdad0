/*
 * Maps a line end to its name and bytes through one table, and splits text that may mix all three
 * breaks. Both directions read the same rows, so a name written by lineEndName is read back as the
 * same end.
 */
#include "utils/LineEnd.h"

namespace {
struct Row
{
    LineEnd end;
    const char* name;
    const char* bytes;
};
// CR LF first: the end any other name stands for.
constexpr Row kRows[] = {{LineEnd::CRLF, "CRLF", "\r\n"}, {LineEnd::LF, "LF", "\n"}, {LineEnd::CR, "CR", "\r"}};

const Row& rowOf(LineEnd end)
{
    for (const Row& r : kRows)
        if (r.end == end)
            return r;
    return kRows[0];
}
} // namespace

QString lineEndName(LineEnd end)
{
    return QString::fromLatin1(rowOf(end).name);
}

std::optional<LineEnd> lineEndFromName(QStringView name)
{
    const QStringView n = name.trimmed();
    if (n.isEmpty())
        return std::nullopt;
    for (const Row& r : kRows)
        if (n.compare(QLatin1StringView(r.name), Qt::CaseInsensitive) == 0)
            return r.end;
    return LineEnd::CRLF;
}

QByteArrayView lineBreakBytes(LineEnd end)
{
    return QByteArrayView(rowOf(end).bytes);
}

QString lineBreak(LineEnd end)
{
    return QString::fromLatin1(lineBreakBytes(end));
}

QStringList splitAtLineBreaks(QStringView text, Qt::SplitBehavior behavior)
{
    QStringList lines;
    const bool keepEmpty = !(behavior & Qt::SkipEmptyParts);
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\n' && c != u'\r')
            continue;
        if (keepEmpty || i > start)
            lines.append(text.mid(start, i - start).toString());
        // CR followed by LF is one break. Without this step "a\r\nb" would give an empty line
        // between "a" and "b".
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    // The text behind the last break: "a\n" gives "a" and an empty line, but only "a" with
    // Qt::SkipEmptyParts.
    if (keepEmpty || text.size() > start)
        lines.append(text.mid(start).toString());
    return lines;
}
