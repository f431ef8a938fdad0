#pragma once
// The element the caret stands in: scanned back from the caret for the open tag that is still
// open, then forward for its end tag (or the end marker of a language block such as "<?php" …
// "?>"). Both scans keep to the lines on screen, so the cost does not grow with the text.
#include <QString>
#include <functional>
#include <optional>

#include "editor/marks/TextLines.h"

struct TagLanguage
{
    QString tagBegin;  // "<"
    QString tagEnd;    // ">"
    QString endPrefix; // "/"
    QString voidTags;  // blank-separated names without end tag; empty: every open tag counts
    // The end marker of a block begin marker ("<?php" -> "?>"); "" when it is none.
    std::function<QString(const QString& marker)> blockEndOf;
};

struct TagScanWindow
{
    int topLine = 1; // first visible line, 1-based
    int linesInWindow = 0;
};

struct EnclosingElement
{
    QString tagBegin;   // the language's tag begin
    QString name;       // as written
    QString blockEnd;   // the block's end marker, or ""
    int line = 0;       // of the open tag
    int tagColumn = 0;  // of the tag begin
    int nameColumn = 0; // of the name's first character
    QString tagText;    // the open tag up to its first tag end (the floating label's text)

    bool endFound = false;
    LineRange openMark; // the name, or tag begin + name for a block
    LineRange endMark;  // the end tag's name, or the block's end marker
    // The whole element: from the open tag's begin to the end tag's end (its tag end included).
    LineRange selectionStart; // length 0
    LineRange selectionEnd;   // column just past the element, length 0
};

namespace TagMatcher {
// `delimiters`: the name delimiters of setting 375 ("?" and "%" are dropped so that "<?php"
// and "<%" read as names). `caret` is 1-based.
std::optional<EnclosingElement> enclosingElement(const TextLines& text, int caretLine, int caretColumn, const TagScanWindow& window,
                                                 const TagLanguage& language, const QString& delimiters);
// The name that starts at 0-based `from` of `line`: up to the line's end or a character of
// `stops`.
QString nameAt(const QString& line, int from, const QString& stops);
} // namespace TagMatcher
