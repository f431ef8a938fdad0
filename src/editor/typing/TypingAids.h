#pragma once
// The decisions of the typing aids, on plain text: the end tag typed ">" earns, the tag pair
// Tab makes of a word, what a Ctrl+double click selects, the partner of a bracket, and what a
// clip library's activating character asks for. Columns are 1-based, offsets 0-based.
#include <QChar>
#include <QString>
#include <functional>
#include <optional>

namespace TypingAids {

struct TagChars
{
    QString tagBegin;  // TB
    QString tagEnd;    // TE
    QString endPrefix; // EP
    QString voidTags;  // blank-separated names without end tag
};

// The mask of setting 183 with "$tag$" (any letter case) replaced by the name.
QString fillEndTagMask(const QString& mask, const QString& name);

// What goes in after the caret when `key` is typed at `caretColumn` of `line`: the end tag of
// the tag being closed (with the tag end first when the key is not it), or "" for nothing.
// `identChars`: the highlighter's delimiters when it has its own ("" for the tag end alone).
// In XML mode void names get their end tag too.
QString endTagAfterKey(const QString& line, int caretColumn, QChar key, const TagChars& tags, const QString& identChars, bool xmlMode,
                       const QString& mask);

// An element's name starts with a letter, "_" or ":" (markup declarations and processing
// instructions start with "!" or "?").
bool isElementNameStart(QChar c);

// Typing `key` at `caretColumn` completes an end tag that stands right after the caret already
// ("</b" typed, then ">" before "</b>"): the length of that end tag, else 0. The program put
// it there, and the one typed takes its place.
int endTagTypedOver(const QString& line, int caretColumn, QChar key, const TagChars& tags);

// Tab after a word: the pair that replaces the word and how many characters of it stay right
// of the caret. A void name gives its closed form ("<br />", the caret before "/>").
struct TagPair
{
    QString text;
    int tailLength = 0;
};
std::optional<TagPair> tagPairFor(const QString& word, const TagChars& tags, const QString& mask);

// The run of word characters that ends at the caret ("" when the character left of it is none).
QString wordBeforeCaret(const QString& line, int caretColumn, const std::function<bool(QChar)>& isWordChar);
// Letters, digits, "_" and every character above code 126.
bool isLooseWordChar(QChar c);

// Ctrl+double click in HTML: the tag around the caret, the text between the quotes around it,
// or (nothing found on the line) the word the editor selected.
struct DoubleClickSpan
{
    enum Kind { Word, Tag, Quoted } kind = Word;
    int from = 0; // 0-based offset in the line
    int length = 0;
};
DoubleClickSpan ctrlDoubleClickSpan(const QString& line, int caretColumn);

// The closing partner of an opening character of ( < [ { ' " (quotes are their own); "" else.
QString closingCharOf(QChar opening);
// The selection after a Ctrl+double click that stands right after an opening character: up to
// the first partner at or after `selectionStart` in `text`; nullopt when none follows.
std::optional<int> partnerSelectionLength(const QString& text, int selectionStart);

// The non-blank run around the character left of the caret (around column 1 at a line start).
QString runAroundCaret(const QString& line, int caretColumn);
enum class ClipRequest { None, LibraryMenu, ClipByName };
// `run` typed with the clip library's activating character `trigger`.
ClipRequest clipRequest(const QString& run, const QString& trigger);

// Numeric-pad 5 with Shift: the selection widened over every character that is no control
// character, no blank and no delimiter of ( ) , . / : ; < = > ? \ " ' - [ ] { }.
void widenToToken(const QString& line, int& from, int& to);

} // namespace TypingAids
