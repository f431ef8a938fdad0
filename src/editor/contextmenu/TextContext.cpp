/*
 * Classifies the text around one column of a line by trying four patterns in a fixed order:
 * address, hex colour, rgb colour, tag. The first pattern with a match covering the column decides
 * the result, so an address inside a tag's attribute counts as an address. If none fits, the
 * default plain result is returned with empty text and zero length.
 */
#include "editor/contextmenu/TextContext.h"

#include <QRegularExpression>

namespace {

// The match of `re` in `line` that covers `column`, or an invalid match.
QRegularExpressionMatch covering(const QRegularExpression& re, const QString& line, int column, int group = 0)
{
    auto it = re.globalMatch(line);
    while (it.hasNext()) {
        const auto m = it.next();
        // Both ends count, so a caret just behind the last character still hits the match. The
        // whole match is tested even when the caller wants a group.
        if (m.capturedStart(0) <= column && column <= m.capturedEnd(0) && m.capturedStart(group) >= 0)
            return m;
    }
    return {};
}

} // namespace

TextContext textContextAt(const QString& line, int column, bool (*isAddress)(const QString&))
{
    TextContext c;
    // An address: the run of characters that cannot end an address in markup.
    static const QRegularExpression word(QStringLiteral("[^\\s\"'<>()]+"));
    if (const auto m = covering(word, line, column); m.hasMatch()) {
        QString text = m.captured(0);
        // Sentence punctuation is cut from the end alone, so the start of the match stays valid.
        while (!text.isEmpty() && QStringLiteral(".,;:!?").contains(text.back()))
            text.chop(1);
        if (isAddress && !text.isEmpty() && isAddress(text)) {
            c.kind = TextContext::Kind::Link;
            c.text = text;
            c.start = int(m.capturedStart(0));
            c.length = int(text.size());
            return c;
        }
    }
    static const QRegularExpression hex(QStringLiteral("#(?:[0-9A-Fa-f]{6})(?![0-9A-Za-z])"));
    if (const auto m = covering(hex, line, column); m.hasMatch()) {
        c.kind = TextContext::Kind::Color;
        c.text = m.captured(0);
        c.start = int(m.capturedStart(0));
        c.length = int(m.capturedLength(0));
        return c;
    }
    // For "rgb(255, 0, 10)" the text is "255, 0, 10" with start 4 and length 10.
    static const QRegularExpression rgb(QStringLiteral("rgba?\\(\\s*(\\d{1,3}\\s*,\\s*\\d{1,3}\\s*,\\s*\\d{1,3})"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (const auto m = covering(rgb, line, column, 1); m.hasMatch()) {
        c.kind = TextContext::Kind::Color;
        c.text = m.captured(1);
        c.start = int(m.capturedStart(1));
        c.length = int(m.capturedLength(1));
        return c;
    }
    static const QRegularExpression tag(QStringLiteral("</?([A-Za-z][A-Za-z0-9:_-]*)[^<>]*>?"));
    if (const auto m = covering(tag, line, column); m.hasMatch()) {
        c.kind = TextContext::Kind::Tag;
        // The text is the lower-case name, while start and length span the whole tag: "</DIV>"
        // gives "div", 0 and 6.
        c.text = m.captured(1).toLower();
        c.start = int(m.capturedStart(0));
        c.length = int(m.capturedLength(0));
        return c;
    }
    return c;
}
