/*
 * Finds the closing partner of a typed quote or bracket and checks how a text begins.
 */
#include "editor/lang/BracketPairs.h"

namespace BracketPairs {

QString partnerOf(QChar ch, const QString& pairsSetting)
{
    if (ch == QLatin1Char('\'') || ch == QLatin1Char('"'))
        return QString(ch);
    QString pairs = pairsSetting;
    if (pairs.isEmpty() || pairs.size() % 3 != 0)
        pairs = QStringLiteral("(1)[1]{1}");
    // With "(1)[0]" the "[" matches at i = 3, but its flag is "0", so the loop runs out and no
    // partner is given.
    for (int i = 0; i + 2 < pairs.size(); i += 3)
        if (pairs.at(i) == ch && pairs.at(i + 1) == QLatin1Char('1'))
            return QString(pairs.at(i + 2));
    return {};
}

bool startsWithWordCharacter(const QString& text)
{
    if (text.isEmpty())
        return true;
    const QChar c = text.at(0);
    if (c.unicode() < 32 || c == QLatin1Char(' '))
        return false;
    return !QStringLiteral("(),./:;<=>?\\\"'-[]{}").contains(c);
}

} // namespace BracketPairs
