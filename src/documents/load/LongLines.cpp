#include "documents/load/LongLines.h"

#include <QFileInfo>

#include <cstring>

#include "core/Services.h"
#include "utils/EncodingDetect.h"

namespace LongLines {

namespace {
constexpr int kDefaultLimit = 10000;

// Calls `each(start, end)` for the content of every line (without its end).
template <typename F> void forEachLine(QByteArrayView text, F&& each)
{
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* p = begin;
    while (p <= end) {
        const char* stop = p;
        // A line ends at CR or LF; memchr for LF first, then a CR inside the line cuts it shorter.
        const void* lf = p < end ? std::memchr(p, '\n', size_t(end - p)) : nullptr;
        stop = lf ? static_cast<const char*>(lf) : end;
        const void* cr = stop > p ? std::memchr(p, '\r', size_t(stop - p)) : nullptr;
        if (cr)
            stop = static_cast<const char*>(cr);
        each(qsizetype(p - begin), qsizetype(stop - begin));
        if (stop == end)
            break;
        p = stop + ((*stop == '\r' && stop + 1 < end && stop[1] == '\n') ? 2 : 1);
    }
}

// Characters of a stretch: every byte that does not continue a character.
qsizetype characters(const char* p, qsizetype n)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < n; ++i)
        count += EncodingScan::isUtf8Continuation(p[i]) ? 0 : 1;
    return count;
}
} // namespace

int limit()
{
    const int value = nrv::settings().integer(Setting::EditorLongLineLimit);
    return value < 0 ? kDefaultLimit : value;
}

bool any(QByteArrayView utf8, int limit)
{
    if (limit <= 0)
        return false;
    // A line of more than `limit` characters has more than `limit` bytes without a break. The text
    // is walked a stretch of limit + 1 bytes at a time, on from the last break in it (one search
    // backwards per stretch, not two searches per line: a big file has millions of short lines);
    // only a stretch without any break is counted in characters.
    const char* const end = utf8.data() + utf8.size();
    const char* p = utf8.data(); // a line's start, or a break
    const size_t stretch = size_t(limit) + 1;
    while (end - p > limit) {
        // CR is looked for only after the last LF: most texts have none, or just before the LF.
        const char* lf = static_cast<const char*>(memrchr(p, '\n', stretch));
        const char* tail = lf ? lf + 1 : p;
        const char* cr = static_cast<const char*>(memrchr(tail, '\r', size_t(p + stretch - tail)));
        if (lf || cr) {
            p = (cr ? cr : lf) + 1;
            continue;
        }
        const char* lineEnd = p + stretch;
        while (lineEnd < end && *lineEnd != '\n' && *lineEnd != '\r')
            ++lineEnd;
        if (characters(p, lineEnd - p) > limit)
            return true;
        p = lineEnd;
    }
    return false;
}

bool any(QByteArrayView before, QByteArrayView after, int limit)
{
    if (limit <= 0)
        return false;
    if (any(before, limit) || any(after, limit))
        return true;
    // The line the two parts share: neither side of it is longer than the limit.
    const auto isBreak = [](char c) { return c == '\n' || c == '\r'; };
    qsizetype tail = before.size();
    while (tail > 0 && !isBreak(before[tail - 1]))
        --tail;
    qsizetype head = 0;
    while (head < after.size() && !isBreak(after[head]))
        ++head;
    return characters(before.data() + tail, before.size() - tail) + characters(after.data(), head) > limit;
}

int split(QByteArray& utf8, int limit, LineEnd kind)
{
    if (limit <= 0 || !any(utf8, limit))
        return 0;
    const QByteArray breakBytes = lineBreakBytes(kind).toByteArray();
    const QByteArrayView text(utf8);
    QByteArray out;
    out.reserve(text.size() + text.size() / limit * breakBytes.size() + breakBytes.size());
    int broken = 0;
    qsizetype copied = 0;
    forEachLine(text, [&](qsizetype from, qsizetype to) {
        if (to - from <= limit || characters(text.data() + from, to - from) <= limit)
            return;
        ++broken;
        out.append(text.sliced(copied, from - copied));
        qsizetype at = from;
        while (at < to) {
            // `limit` characters on, or the line's end.
            qsizetype stop = at;
            for (int chars = 0; stop < to && chars < limit; ++chars) {
                ++stop;
                while (stop < to && EncodingScan::isUtf8Continuation(text.at(stop)))
                    ++stop;
            }
            out.append(text.sliced(at, stop - at));
            if (stop < to)
                out.append(breakBytes);
            at = stop;
        }
        copied = to;
    });
    out.append(text.sliced(copied));
    utf8 = std::move(out);
    return broken;
}

QString notice(const QString& fileName, int lines, int limit)
{
    return QStringLiteral("A(z) %1 állomány %2 sora hosszabb %3 karakternél. A megjelenítéshez ezeket a sorokat "
                          "tördeltem, és az állományt csak olvasásra nyitottam meg: a lemezen semmi sem változik. "
                          "Ha mégis szerkeszted és mented, a tördelés is a mentésbe kerül. A határ a Beállítások > "
                          "Szerkesztő > Haladó lapon állítható.")
        .arg(QFileInfo(fileName).fileName())
        .arg(lines)
        .arg(limit);
}

} // namespace LongLines
