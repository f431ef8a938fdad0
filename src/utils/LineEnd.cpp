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
