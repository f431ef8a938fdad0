#include "editor/commands/InsertTextModifier.h"

#include <QRegularExpression>

QString InsertTextModification::apply(const QString& text, bool dropTrailingBreak, const SpecialCodeSources& codes) const
{
    if (text.isEmpty())
        return text;
    const QString head = beforeOn ? resolveCodesInText(before, QString(), codes) : QString();
    const QString tail = afterOn ? resolveCodesInText(after, QString(), codes) : QString();
    const QString& lineEnd = codes.lineEnd;
    // Lines as a string list splits them: a final line break ends the last line, it does not
    // start an empty one.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(breaks);
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    QString out;
    for (const QString& line : lines)
        out += head + line + tail + lineEnd;
    if (dropTrailingBreak && out.endsWith(lineEnd))
        out.chop(lineEnd.size());
    return out;
}
