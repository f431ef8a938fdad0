#include "documents/save/LineEnds.h"

#include <QByteArray>
#include <QStringList>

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

bool LineEnds::Layout::mixed() const
{
    for (LineEnd k : ends)
        if (k != ends.first())
            return true;
    return false;
}

LineEnd LineEnds::Layout::dominant(LineEnd fallback) const
{
    if (ends.isEmpty())
        return fallback;
    int counts[3] = {0, 0, 0};
    for (LineEnd k : ends)
        ++counts[int(k)];
    LineEnd best = ends.first();
    for (LineEnd k : {LineEnd::LF, LineEnd::CRLF, LineEnd::CR})
        if (counts[int(k)] > counts[int(best)])
            best = k;
    return best;
}

std::optional<LineEnd> LineEnds::Layout::mostFrequent() const
{
    qsizetype counts[3] = {0, 0, 0};
    for (LineEnd k : ends)
        ++counts[int(k)];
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
    forEachBreak(text, [&layout](qsizetype, LineEnd kind) { layout.ends.append(kind); });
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

bool LineEnds::write(QByteArrayView text, std::optional<LineEnd> choice, const Layout& asRead, LineEnd fallback, const Sink& sink,
                     qsizetype piece)
{
    const Layout own = scan(text);
    const bool chosen = choice.has_value();
    if (!chosen && own.mixed())
        return text.isEmpty() || sink(text);
    const LineEnd fixed = choice.value_or(fallback);
    const bool byLayout = !chosen && !asRead.isEmpty();
    const LineEnd rest = asRead.dominant(LineEnd::CRLF);
    const auto wanted = [&](qsizetype i) {
        if (!byLayout)
            return fixed;
        return i < asRead.ends.size() ? asRead.ends.at(i) : rest;
    };
    bool same = true;
    for (qsizetype i = 0; same && i < own.ends.size(); ++i)
        same = own.ends.at(i) == wanted(i);
    if (same)
        return text.isEmpty() || sink(text);

    // One pass: the text between breaks is copied into a piece, each break as asked.
    QByteArray out;
    out.reserve(std::min(text.size() + own.ends.size(), piece + 2));
    qsizetype from = 0, index = 0;
    bool ok = true;
    const auto flush = [&] {
        if (ok && !out.isEmpty())
            ok = sink(out);
        out.resize(0);
    };
    const auto copy = [&](QByteArrayView part) {
        if (!ok)
            return;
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
    copy(text.sliced(from));
    flush();
    return ok;
}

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
