#include "html/emmet/EmmetInsertion.h"

#include <QRegularExpression>

namespace EmmetInsertion {

Span abbreviationAt(const QString& line, int column)
{
    int caret = qBound(0, column, int(line.size()));
    while (caret > 0 && line.at(caret - 1).unicode() > 32)
        --caret;
    int end = caret;
    while (end < line.size() && line.at(end).unicode() > 32)
        ++end;
    return {caret, end - caret};
}

bool isBlankLine(const QString& line)
{
    for (QChar c : line)
        if (c != QLatin1Char('\t') && c != QLatin1Char(' '))
            return false;
    return true;
}

Insert prepare(const QString& expansion, const QString& lineEnd)
{
    QString t = expansion;
    t.remove(QLatin1Char('\t'));
    // The editor has no tab-stop mode: a stop keeps its text and marks a caret place.
    static const QRegularExpression stop(QStringLiteral("\\$\\{[0-9]+(?::([^}]*))?\\}"));
    t.replace(stop, QStringLiteral("|\\1"));
    if (lineEnd != QLatin1String("\r\n"))
        t.replace(QStringLiteral("\r\n"), lineEnd);
    const qsizetype first = t.indexOf(QLatin1Char('|'));
    t.remove(QLatin1Char('|'));
    Insert r;
    r.caretBack = first < 0 ? 0 : int(t.size() - first);
    r.text = t;
    return r;
}

} // namespace EmmetInsertion
