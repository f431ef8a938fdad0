#include "html/cleanup/SourceObfuscator.h"

namespace {
// Must be a single digit, because the decoder takes just the last character as the shift.
constexpr int kShift = 3;
const QString kObfuscatorCrLf = QStringLiteral("\r\n");

// These characters pass through unchanged. Quotes and backslashes are not among them, so escaped
// text fits into a double-quoted script string.
bool keptByEscape(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '@' || u == '*' || u == '_' || u == '+'
        || u == '-' || u == '.' || u == '/';
}

// The decoder the page carries: it undoes encodeForDecoder and writes the page.
const QString kDecoder =
    QStringLiteral("function dF(s){var s1=unescape(s.substr(0,s.length-1));var n=s.substr(s.length-1,1)*1;var t='';"
                   "for(var i=0;i<s1.length;i++)t+=String.fromCharCode(s1.charCodeAt(i)-n);document.write(unescape(t));}");
} // namespace

QString javaScriptEscape(const QString& text)
{
    QString out;
    out.reserve(text.size() * 3);
    for (QChar c : text) {
        if (keptByEscape(c))
            out += c;
        else if (c.unicode() < 256)
            out += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            out += QStringLiteral("%u") + QStringLiteral("%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

QString javaScriptUnescape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        bool ok = false;
        if (c == QLatin1Char('%')) {
            // The four-digit form is tried first; if its digits don't convert, the two-digit form
            // follows, and failing that the percent sign is copied as it is.
            if (i + 5 < text.size() && text.at(i + 1) == QLatin1Char('u')) {
                const ushort u = text.mid(i + 2, 4).toUShort(&ok, 16);
                if (ok) {
                    out += QChar(u);
                    i += 5;
                    continue;
                }
            }
            if (i + 2 < text.size()) {
                const ushort u = text.mid(i + 1, 2).toUShort(&ok, 16);
                if (ok) {
                    out += QChar(u);
                    i += 2;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

QString encodeForDecoder(const QString& text, int shift)
{
    // With shift 3, "<" is escaped to "%3C", shifted to "(6F" and escaped again to "%286F"; the
    // appended shift gives "%286F3".
    QString shifted = javaScriptEscape(text);
    for (QChar& c : shifted)
        c = QChar(ushort(c.unicode() + shift));
    return javaScriptEscape(shifted) + QString::number(shift);
}

QString decodeLikeDecoder(const QString& encoded)
{
    if (encoded.isEmpty() || !encoded.back().isDigit())
        return QString();
    // Works backwards: "%286F3" gives shift 3, then "(6F", then "%3C", and the last unescape
    // yields "<".
    const int shift = encoded.back().digitValue();
    QString s1 = javaScriptUnescape(encoded.left(encoded.size() - 1));
    for (QChar& c : s1)
        c = QChar(ushort(c.unicode() - shift));
    return javaScriptUnescape(s1);
}

QString obfuscatePage(const QString& text, const ObfuscationOptions& o)
{
    // The decoder goes in escaped as well, so that the source shows no readable code; every "<"
    // is escaped, so no text of the page can end the script early.
    const QString script = QStringLiteral("<script type=\"text/javascript\">document.write(unescape(\"")
        + javaScriptEscape(QStringLiteral("<script type=\"text/javascript\">") + kDecoder + QStringLiteral("</script>"))
        + QStringLiteral("\"));</script><script type=\"text/javascript\">dF(\"") + encodeForDecoder(text, kShift)
        + QStringLiteral("\");</script>");
    QString result = script;
    if (o.useFrame && !o.frame.isEmpty()) {
        QString frame = o.frame;
        // A frame without the marker gets the script at its end; one with several markers gets it
        // at each.
        if (!frame.contains(QLatin1String("$source$")))
            frame += QStringLiteral("$source$");
        result = frame.replace(QLatin1String("$source$"), script);
    }
    // Prepending makes the order count: the blank lines go in first, so the comment added next
    // ends up above them.
    for (int i = 0; i < o.emptyLines; ++i)
        result.prepend(kObfuscatorCrLf);
    if (!o.firstLine.isEmpty())
        result.prepend(QStringLiteral("<!--") + o.firstLine + QStringLiteral("-->") + kObfuscatorCrLf);
    if (o.useNoScript && !o.noScript.isEmpty())
        result += kObfuscatorCrLf + QStringLiteral("<noscript>") + o.noScript + QStringLiteral("</noscript>");
    return result;
}
