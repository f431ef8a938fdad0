#pragma once
// The text arithmetic of the Emmet command, apart from the editor: which part of the caret line
// is the abbreviation, and how an expansion is turned into the text that goes in with the place
// of its caret.
#include <QChar>
#include <QString>

namespace EmmetInsertion {

struct Span
{
    int start = 0;  // 0-based column in the line
    int length = 0; // 0: there is no abbreviation at the caret
    // False when a bracket, brace, parenthesis or quote of the abbreviation has no partner: it is
    // no abbreviation and nothing is expanded.
    bool balanced = true;
};

// The abbreviation that ends at or runs through the caret (`column`, 0-based; past the line's
// end it counts as the end): the run of characters above the blank, where blanks inside
// attribute brackets, text braces and quotes belong to the run.
Span abbreviationAt(const QString& line, int column);

// True when every bracket, brace, parenthesis and quote of the abbreviation has its partner.
bool isBalanced(const QString& text);

// True when a blank or control character stands outside the attribute brackets, text braces and
// quotes of the text: it is words, not an abbreviation.
bool hasLooseBlank(const QString& text);

// The start of the run of characters that holds a "{" or "[" opened before `start` (0-based) and
// never closed on the line: the abbreviation at `start` is the unfinished end of that one. -1
// without one.
int unclosedOpenerBefore(const QString& line, int start);

// The part of `span` between the tags written out in it ("<p>", "</li>") in which the caret
// (`column`, 0-based) stands or ends: in "<li>ul>li</li>" the abbreviation is "ul>li". A span
// without tags is returned as it is; length 0 when the caret stands in a tag.
Span betweenTags(const QString& line, const Span& span, int column);

// True when the caret (`column`, 0-based) stands inside a tag written out on the line, between
// its "<" and its ">" ("<p class=\"x\"|>").
bool insideTag(const QString& line, int column);

// True when a tag written out ("<" and a letter, "/", "!" or "?") stands outside the attribute
// brackets, text braces and quotes of the text: it is markup, not an abbreviation.
bool hasMarkup(const QString& text);

// An element name of HTML (any letter case), the obsolete ones included.
bool isHtmlElementName(const QString& name);

// The TABs and blanks the line starts with.
QString leadingBlanks(const QString& line);

// True when the line holds nothing but TABs and blanks.
bool isBlankLine(const QString& line);

// What the command asks the engine to make of a "|" written in the abbreviation or the wrap
// text: a character no caret marker is, turned back into "|" by prepare.
inline constexpr QChar kTextBar{0xE001};

struct Insert
{
    QString text;      // without caret markers, line ends as `lineEnd`
    int caretBack = 0; // characters from the first caret marker to the end of the text
};

// An expansion (CR LF line ends, a TAB per level of nesting at the start of its lines) made
// ready for a document with `lineEnd` line ends. Tab stops of snippets become their text; the
// first of them or of the caret markers gives the caret. Each of its lines after the first that
// holds anything starts with `lineIndent` (the blanks the line it goes into starts with), then
// with `indentUnit` once per level of nesting: the document's own indentation, TABs or blanks.
Insert prepare(const QString& expansion, const QString& lineEnd, const QString& lineIndent = {},
               const QString& indentUnit = QStringLiteral("\t"));

} // namespace EmmetInsertion
