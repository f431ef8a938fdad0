/*
 * Finds the line breaks of a text, keeps their kinds as runs of equal ends, and writes a text out
 * with the ends it should have. scan feeds the breaks to Layout::append; write scans the text,
 * compares its ends with the wanted ones and converts only when they differ. The bytes are UTF-8,
 * where CR and LF cannot occur inside another character, so a plain byte search is enough.
 */
#include "documents/save/LineEnds.h"

#include <QByteArray>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstring>

#include "core/Services.h"
#include "utils/Encoding.h"

namespace {
// Calls `each(position, kind)` for every break of the text, in order; position is where the
// break starts. memchr finds both kinds far faster than a byte loop on long lines.
template <typename F> void forEachBreak(QByteArrayView text, F&& each)
{
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const auto find = [end](const char* from, char c) {
        const void* hit = from < end ? std::memchr(from, c, size_t(end - from)) : nullptr;
        return hit ? static_cast<const char*>(hit) : end;
    };
    // Each pointer holds the next unreported break of its kind, or `end`. "a\r\nb\rc" reports CRLF
    // at 1 and CR at 4; for the pair both pointers move on, so its LF is not reported again.
    const char* cr = find(begin, '\r');
    const char* lf = find(begin, '\n');
    while (cr < end || lf < end) {
        if (cr < lf) {
            if (lf < end && cr + 1 == lf) {
                each(qsizetype(cr - begin), LineEnd::CRLF);
                lf = find(lf + 1, '\n');
            } else {
                each(qsizetype(cr - begin), LineEnd::CR);
            }
            cr = find(cr + 1, '\r');
        } else {
            each(qsizetype(lf - begin), LineEnd::LF);
            lf = find(lf + 1, '\n');
        }
    }
}

} // namespace

namespace {
// How many lines of the layout end with each kind, indexed by LineEnd.
std::array<qsizetype, 3> countsOf(const LineEnds::Layout& layout)
{
    std::array<qsizetype, 3> counts = {0, 0, 0};
    qsizetype from = 0;
    for (const LineEnds::Layout::Run& run : layout.runs) {
        // `until` is the line number just past the run, counted from the start of the text: runs
        // LF until 3 and CRLF until 5 give 3 LF and 2 CRLF.
        counts[size_t(run.end)] += run.until - from;
        from = run.until;
    }
    return counts;
}
} // namespace

LineEnd LineEnds::Layout::at(qsizetype line) const
{
    const auto run = std::upper_bound(runs.cbegin(), runs.cend(), line, [](qsizetype l, const Run& r) { return l < r.until; });
    return run != runs.cend() ? run->end : runs.last().end;
}

// Lengthens the last run or starts a new one, so neighbouring runs always differ in kind; mixed()
// relies on this.
void LineEnds::Layout::append(LineEnd end)
{
    if (!runs.isEmpty() && runs.last().end == end)
        ++runs.last().until;
    else
        runs.append({end, size() + 1});
}

bool LineEnds::Layout::mixed() const
{
    return runs.size() > 1;
}

// A tie with the first line's kind goes to that kind, because another must have strictly more
// lines to replace it.
LineEnd LineEnds::Layout::dominant(LineEnd fallback) const
{
    if (runs.isEmpty())
        return fallback;
    const std::array<qsizetype, 3> counts = countsOf(*this);
    LineEnd best = runs.first().end;
    for (LineEnd k : {LineEnd::LF, LineEnd::CRLF, LineEnd::CR})
        if (counts[size_t(k)] > counts[size_t(best)])
            best = k;
    return best;
}

// Here ties go to LF, then CRLF, whatever the first line has; no value means a text without
// breaks.
std::optional<LineEnd> LineEnds::Layout::mostFrequent() const
{
    const std::array<qsizetype, 3> counts = countsOf(*this);
    const qsizetype lf = counts[int(LineEnd::LF)], crlf = counts[int(LineEnd::CRLF)], cr = counts[int(LineEnd::CR)];
    if (lf + crlf + cr == 0)
        return std::nullopt;
    if (lf >= crlf && lf >= cr)
        return LineEnd::LF;
    return crlf >= cr ? LineEnd::CRLF : LineEnd::CR;
}

LineEnds::Layout LineEnds::scan(QByteArrayView text)
{
    Layout layout;
    forEachBreak(text, [&layout](qsizetype, LineEnd kind) { layout.append(kind); });
    layout.finalEol = !text.isEmpty() && (text.back() == '\n' || text.back() == '\r');
    return layout;
}

LineEnds::Layout LineEnds::scan(const QString& text)
{
    return scan(QByteArrayView(text.toUtf8()));
}

LineEnd LineEnds::defaultEnd()
{
    return lineEndFromName(nrv::settings().text(Setting::EditorDefaultEOL)).value_or(LineEnd::LF);
}

// Gives one line more than there are breaks: "a\r\nb\n" becomes "a", "b" and "", and an empty text
// one empty line.
QStringList LineEnds::splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    lines.append(text.mid(start));
    return lines;
}

// Sends the text to `sink` with the wanted ends; false when the sink fails. A choice applies to
// all lines. Without one, a text of mixed ends goes out unchanged, otherwise each line takes the
// end it had in `asRead`, and without a layout `fallback` is used. An empty text succeeds without
// calling the sink.
bool LineEnds::write(QByteArrayView text, std::optional<LineEnd> choice, const Layout& asRead, LineEnd fallback, const Sink& sink,
                     qsizetype piece)
{
    const Layout own = scan(text);
    const bool chosen = choice.has_value();
    if (!chosen && own.mixed())
        return text.isEmpty() || sink(text);
    const LineEnd fixed = choice.value_or(fallback);
    const bool byLayout = !chosen && !asRead.isEmpty();
    // Lines beyond those in `asRead`, such as ones added since reading, take its dominant end.
    const LineEnd rest = asRead.dominant(LineEnd::CRLF);
    // The end wanted for each line, asked in increasing line order (a fresh one per pass).
    const auto wantedInOrder = [&] {
        return [&, run = qsizetype(0)](qsizetype line) mutable {
            if (!byLayout)
                return fixed;
            if (line >= asRead.size())
                return rest;
            while (asRead.runs.at(run).until <= line)
                ++run;
            return asRead.runs.at(run).end;
        };
    };
    // Compares first, so a text that already has the right ends goes to the sink in one call
    // without being copied.
    auto wantedForCheck = wantedInOrder();
    bool same = true;
    qsizetype line = 0;
    for (const Layout::Run& run : own.runs) {
        for (; same && line < run.until; ++line)
            same = run.end == wantedForCheck(line);
        if (!same)
            break;
    }
    if (same)
        return text.isEmpty() || sink(text);

    // One pass: the text between breaks is copied into a piece, each break as asked.
    QByteArray out;
    // A break grows by at most one byte, from LF or CR to CRLF, so one extra byte per line is
    // enough.
    out.reserve(std::min(text.size() + own.size(), piece + 2));
    qsizetype from = 0, index = 0;
    auto wanted = wantedInOrder();
    bool ok = true;
    const auto flush = [&] {
        if (ok && !out.isEmpty())
            ok = sink(out);
        // The buffer is used again for the next piece, so the sink must be done with the bytes
        // when it returns.
        out.resize(0);
    };
    const auto copy = [&](QByteArrayView part) {
        if (!ok)
            return;
        // What is already collected goes out before a part that does not fit, which keeps the
        // bytes in order. After a failed sink call nothing more is sent.
        if (out.size() + part.size() > piece) {
            flush();
            if (part.size() > piece) { // a long line goes on as it is
                ok = ok && sink(part);
                return;
            }
        }
        out.append(part);
    };
    forEachBreak(text, [&](qsizetype at, LineEnd kind) {
        copy(text.sliced(from, at - from));
        copy(lineBreakBytes(wanted(index++)));
        from = at + (kind == LineEnd::CRLF ? 2 : 1);
    });
    // The text after the last break has no end of its own and is copied without adding one.
    copy(text.sliced(from));
    flush();
    return ok;
}

// Runs write over the UTF-8 form and collects the pieces. This sink cannot fail, so the result of
// write is not needed.
QString LineEnds::apply(const QString& text, std::optional<LineEnd> choice, const Layout& asRead, LineEnd fallback)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    write(utf8, choice, asRead, fallback, [&out](QByteArrayView part) {
        out.append(part);
        return true;
    });
    return textOfUtf8(out);
}
