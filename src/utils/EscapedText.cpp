#include "utils/EscapedText.h"

namespace {
// Plain ASCII only: the header's other bytes are code-page letters that read as text they are not.
bool printable(QChar c)
{
    return c.unicode() >= 0x20 && c.unicode() < 0x7F;
}

int hexValue(const QString& text, qsizetype at, int digits)
{
    // Near the end of the text mid() would return fewer digits, and "\x4" would pass as 4.
    if (at + digits > text.size())
        return -1;
    bool ok = false;
    const int v = text.mid(at, digits).toInt(&ok, 16);
    return ok ? v : -1;
}
} // namespace

QString escapeUnprintable(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Doubled so that a literal "\x41" in the text comes back as those four characters, not as
        // "A".
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (printable(c))
            out += c;
        else if (c.unicode() <= 0xFF)
            out += QStringLiteral("\\x") + QString::number(c.unicode(), 16).toUpper().rightJustified(2, QLatin1Char('0'));
        else
            out += QStringLiteral("\\u") + QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0'));
    }
    return out;
}

QString unescapeUnprintable(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\\') || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const QChar kind = text.at(i + 1);
        if (kind == QLatin1Char('\\')) {
            out += c;
            ++i;
        } else if (kind == QLatin1Char('x') && hexValue(text, i + 2, 2) >= 0) {
            out += QChar(hexValue(text, i + 2, 2));
            // The loop's own ++i makes the fourth step over "\xHH".
            i += 3;
        } else if (kind == QLatin1Char('u') && hexValue(text, i + 2, 4) >= 0) {
            out += QChar(hexValue(text, i + 2, 4));
            i += 5;
        } else {
            // Only the backslash is copied; the next pass handles the character after it.
            out += c;
        }
    }
    return out;
}
