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

    // `code` names the language of the whole text when it is not a page (a style sheet alone).
    explicit MarkupClassifier(const QString& text, Context code = Markup);

    Kind kind(qsizetype i) const { return i >= 0 && i < qsizetype(m_kind.size()) ? Kind(m_kind[size_t(i)]) : Text; }
    Context context(qsizetype i) const { return i >= 0 && i < qsizetype(m_context.size()) ? Context(m_context[size_t(i)]) : Markup; }
    // The text in lower case, as the scan compared it.
    const QString& lowered() const { return m_lower; }

private:
    void scanMarkup(qsizetype from, qsizetype to);
    qsizetype scanTag(qsizetype at);
    qsizetype scanCode(qsizetype from, Context context, const QString& endTag);
    void mark(qsizetype from, qsizetype to, Kind kind, Context context);

    const QString& m_text;
    QString m_lower;
    std::vector<std::uint8_t> m_kind;
    std::vector<std::uint8_t> m_context;
    std::vector<std::pair<qsizetype, qsizetype>> m_values; // quoted values of the tag being scanned
    qsizetype m_noCommentEndFrom = -1;                     // from here on no "-->" follows
};
