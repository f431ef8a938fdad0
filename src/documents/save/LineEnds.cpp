#include "documents/save/LineEnds.h"

#include <QStringList>

bool LineEnds::Layout::mixed() const
{
    for (Kind k : ends)
        if (k != ends.first())
            return true;
    return false;
}

LineEnds::Kind LineEnds::Layout::dominant(Kind fallback) const
{
    if (ends.isEmpty())
        return fallback;
    int counts[3] = {0, 0, 0};
    for (Kind k : ends)
        ++counts[k];
    Kind best = ends.first();
    for (Kind k : {LF, CRLF, CR})
        if (counts[k] > counts[best])
            best = k;
    return best;
}

LineEnds::Layout LineEnds::scan(const QString& text)
{
    Layout layout;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u'\r') {
            if (i + 1 < n && text.at(i + 1) == u'\n') {
                layout.ends.append(CRLF);
                ++i;
            } else {
                layout.ends.append(CR);
            }
        } else if (c == u'\n') {
            layout.ends.append(LF);
        }
    }
    layout.finalEol = n > 0 && (text.back() == u'\n' || text.back() == u'\r');
    return layout;
}

LineEnds::Kind LineEnds::fromName(const QString& name)
{
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("lf"))
        return LF;
    if (n == QLatin1String("cr"))
        return CR;
    return CRLF;
}

QString LineEnds::toText(Kind kind)
{
    switch (kind) {
    case LF: return QStringLiteral("\n");
    case CR: return QStringLiteral("\r");
    case CRLF: break;
    }
    return QStringLiteral("\r\n");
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

QString LineEnds::apply(const QString& text, const QString& choice, const Layout& asRead, const QString& defaultName)
{
    const Layout own = scan(text);
    if (choice.trimmed().isEmpty() && own.mixed())
        return text;
    const QStringList lines = splitLines(text);
    QVector<Kind> ends(lines.size() - 1, fromName(defaultName));
    if (!choice.trimmed().isEmpty()) {
        ends.fill(fromName(choice));
    } else if (!asRead.isEmpty()) {
        const Kind rest = asRead.dominant(CRLF);
        for (qsizetype i = 0; i < ends.size(); ++i)
            ends[i] = i < asRead.ends.size() ? asRead.ends.at(i) : rest;
    }
    QString out;
    out.reserve(text.size() + lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        out += lines.at(i);
        if (i < ends.size())
            out += toText(ends.at(i));
    }
    return out;
}
