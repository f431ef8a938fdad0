#pragma once
// What each character of a page is, for the cleanup rules: part of a comment, protected text
// (attribute values, string literals, preformatted blocks), a tag's name, or anything else; and
// in which language it stands (the page's markup, a script, a style sheet, PHP). One linear scan.
// Only comments, strings and tags that are closed count: an unclosed "<!--" or "/*" is text, so
// that no rule can cut away the rest of a broken page.
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

class MarkupClassifier
{
public:
    enum Kind : std::uint8_t { Text, Comment, ParenComment, Protected, TagName };
    enum Context : std::uint8_t { Markup, Script, StyleSheet, Php };

    // One byte per character holds both: the kind in the low half, the context in the high.
    static std::uint8_t classOf(Kind kind, Context context) { return std::uint8_t(kind | (context << 4)); }
    static Kind kindOf(std::uint8_t c) { return Kind(c & 0x0f); }
    static Context contextOf(std::uint8_t c) { return Context(c >> 4); }

    // `code` names the language of the whole text when it is not a page (a style sheet alone).
    explicit MarkupClassifier(const QString& text, Context code = Markup);

    Kind kind(qsizetype i) const { return kindOf(classAt(i)); }
    Context context(qsizetype i) const { return contextOf(classAt(i)); }
    // The classes of all characters, for a caller that keeps them while it edits the text.
    std::vector<std::uint8_t> takeClasses() { return std::move(m_classes); }

private:
    std::uint8_t classAt(qsizetype i) const { return i >= 0 && i < qsizetype(m_classes.size()) ? m_classes[size_t(i)] : 0; }
    void scanMarkup(qsizetype from, qsizetype to);
    qsizetype scanTag(qsizetype at);
    qsizetype scanCode(qsizetype from, Context context, QLatin1String endTag);
    void mark(qsizetype from, qsizetype to, Kind kind, Context context);

    const QString& m_text;
    std::vector<std::uint8_t> m_classes;
    std::vector<std::pair<qsizetype, qsizetype>> m_values; // quoted values of the tag being scanned
    qsizetype m_noCommentEndFrom = -1;                     // from here on no "-->" follows
};
