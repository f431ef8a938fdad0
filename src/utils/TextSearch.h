#pragma once
// Search, replace-all and small text shapers that every part of the program calls.
// Positions are 1-based UTF-16 indexes, 0 meaning "not found". Byte flags are on only at 1.
#include <QString>

#include "utils/IReplaceEditor.h"

// The first occurrence of `what` in `text` at or after `start` (backward = 0), or the last one
// starting at or before `start` (backward = 1). Start 1 always searches forward.
int findFrom(QStringView what, QStringView text, int start, int backward);

// Literal replace-all. Without an editor it returns the replaced text; with an editor it
// replaces in the editor's selection (or all of its text when wholeText = 1) and returns "".
// `count` is left untouched when nothing matches; otherwise -1, or the number of matches when
// countFirst = 1.
QString regexReplaceLiteral(const QString& text, const QString& what, const QString& replacement, int& count, int caseSensitive,
                            int wholeWord, int countFirst, IReplaceEditor* editor, int wholeText);
// caseFlag 1 = case-sensitive; any other value ignores case.
QString replaceAllText(const QString& text, const QString& what, const QString& replacement, int caseFlag);
// ignoreCase 1 ignores case; any other value compares case-sensitively.
QString replaceLiteral(const QString& text, const QString& what, const QString& replacement, int ignoreCase);
// flags: bit 0 replace all (else only the first), bit 1 ignore case.
QString replaceLiteralRegex(const QString& text, const QString& what, const QString& replacement, int flags);

QString middleText(const QString& text, int index, int count);
bool isWordSeparator(char16_t c);
QString capitalizeWords(const QString& text);
// Mode 1: every CR LF, CR and LF becomes `replacement`. Other modes drop one final line break.
QString convertLineBreaks(const QString& text, int mode, IReplaceEditor* editor, const QString& replacement);
// Settings 147 (quote attribute values) and 148 (the quote text), as the caller read them.
struct ValueQuoting
{
    bool on = false;
    QString quote;
};
// Quotes the value when quoting is on and it is not quoted yet; `quote` other than a blank
// wins over the setting's quote text.
QString quoteValue(const QString& value, const QString& quote, const ValueQuoting& quoting);
QString replaceChar(const QString& text, QChar find, QChar put);
QString collectBetween(const QString& text, const QString& startMark, const QString& endMark, int unique, int lineNumbers, int skipBlank,
                       int trim);
QString pipeSeparatedPart(const QString& text, int before);
QString cleanCaption(const QString& caption);
QString stripTrailingColon(const QString& text);
QString stripLabelSuffix(const QString& text);
QString zeroPadded(int number, int width);
QString groupThousands(const QString& digits);
