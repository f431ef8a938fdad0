#pragma once
// The parts of a text whose every byte is content: what a preformatted element or a text area
// holds, attribute values, comments, and the literals and comments of embedded code (strings,
// template literals, regular expressions). The formatter sees each part as one stand-in without
// blanks or line breaks, so no rule can reach inside it, and gets the parts back at the end.
#include <QString>
#include <QStringList>
#include <optional>

class VerbatimParts
{
public:
    enum class Kind {
        Page,   // HTML (or a page of another markup), with its scripts, style sheets and PHP blocks
        Script, // JavaScript
        Style,  // CSS
        Php,    // PHP code
    };

    // Kind of the language a section of the language definitions names ("html", "style", ...).
    static Kind kindOf(const QString& language);

    VerbatimParts(const QString& text, Kind kind);

    // The text with every part replaced by its stand-in.
    const QString& masked() const { return m_masked; }
    int count() const { return int(m_parts.size()); }
    // `text` (made from the masked text) with the parts put back; none when a stand-in was lost,
    // cut or repeated on the way.
    std::optional<QString> restored(const QString& text) const;

private:
    QString m_masked;
    QStringList m_parts;
};
