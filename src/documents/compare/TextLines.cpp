#include "documents/compare/TextLines.h"

TextLines TextLines::split(const QString& text)
{
    TextLines lines;
    lines.m_text = text;
    const QChar* p = text.constData();
    const qsizetype n = text.size();
    // Room for every line at once: growing a list of 100,000 lines moves it again and again.
    lines.m_spans.reserve(text.count(QLatin1Char('\n')) + 1);
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c != u'\r' && c != u'\n')
            continue;
        lines.m_spans.append({start, i - start});
        if (c == u'\r' && i + 1 < n && p[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.m_spans.append({start, n - start});
    return lines;
}

TextLines TextLines::of(const QStringList& list)
{
    TextLines lines;
    lines.m_spans.reserve(list.size());
    for (const QString& line : list) {
        lines.m_spans.append({lines.m_text.size(), line.size()});
        lines.m_text += line;
    }
    return lines;
}

QString TextLines::value(qsizetype i) const
{
    return i >= 0 && i < size() ? view(i).toString() : QString();
}

QStringView TextLines::lineEnd(qsizetype i) const
{
    if (i < 0 || i >= size())
        return {};
    const qsizetype at = m_spans[i].start + m_spans[i].length;
    const qsizetype next = i + 1 < size() ? m_spans[i + 1].start : m_text.size();
    // Lines made by hand follow each other without anything between them.
    return QStringView(m_text).mid(at, next - at);
}

QString TextLines::join(const QString& separator) const
{
    QString out;
    out.reserve(m_text.size() + separator.size() * size());
    for (qsizetype i = 0; i < size(); ++i) {
        if (i > 0)
            out += separator;
        out += view(i);
    }
    return out;
}

QStringList TextLines::toList() const
{
    QStringList list;
    list.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        list.append(view(i).toString());
    return list;
}
