#pragma once
// The text work of the insertion routine, apart from any editor: the attributes a re-edited tag
// carries over, the wrapping of a selection and where the caret ends.
#include <QString>

namespace markupText {
// A code ending in ">" gets the extra attributes before its final ">" or "/>", with one blank
// on either side; the blanks right before a final ">" go.
QString withExtraAttributes(const QString& code, const QString& extraAttributes);

struct Wrapped
{
    QString text;
    int caretBack = 0; // characters before the text's end, as the request counts them
};
// A selection goes between the code's first tag and the rest (the caret rule then no longer
// applies), except under the line-break template, which replaces it. A caret rule of -1 puts
// the caret before the last "<".
Wrapped wrapSelection(const QString& code, const QString& selected, int caretBack, const QString& lineBreakTemplate);
} // namespace markupText
