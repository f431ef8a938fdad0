/*
 * Works on plain strings, so no editor is read or changed here. One function merges carried-over
 * attributes into a finished tag; the other joins code with a selection and turns the caret
 * request into a count from the end of the result.
 */
#include "html/insertion/MarkupText.h"

namespace markupText {

QString withExtraAttributes(const QString& code, const QString& extraAttributes)
{
    QString out = code;
    if (!out.endsWith(QLatin1Char('>')))
        return out;
    // Trimmed of blanks and control characters at both ends.
    qsizetype from = 0, to = extraAttributes.size();
    while (from < to && extraAttributes.at(from) <= QLatin1Char(' '))
        ++from;
    while (to > from && extraAttributes.at(to - 1) <= QLatin1Char(' '))
        --to;
    const QString extra = extraAttributes.mid(from, to - from);
    if (!extra.isEmpty()) {
        qsizetype last = out.size() - 1;
        while (last >= 0 && (out.at(last) == QLatin1Char('>') || out.at(last) == QLatin1Char('/')))
            --last;
        // One blank on either side; a blank already there serves as the first.
        if (last >= 0)
            out.insert(last + 1, (out.at(last) == QLatin1Char(' ') ? QString() : QStringLiteral(" ")) + extra + QLatin1Char(' '));
    }
    // `blanks` starts on the final ">" and moves down over the blanks before it, so the one added
    // after the attributes goes again unless a "/" follows it.
    qsizetype blanks = out.size() - 1;
    while (blanks > 0 && out.at(blanks - 1) == QLatin1Char(' '))
        --blanks;
    out.remove(blanks, out.size() - 1 - blanks);
    return out;
}

Wrapped wrapSelection(const QString& code, const QString& selected, int caretBack, const QString& lineBreakTemplate)
{
    Wrapped w{code, caretBack};
    const qsizetype firstClose = code.indexOf(QLatin1Char('>'));
    const bool lineBreak = !lineBreakTemplate.isEmpty() && code.toLower() == lineBreakTemplate.toLower();
    if (!selected.isEmpty() && firstClose >= 0 && !lineBreak) {
        w.text = code.left(firstClose + 1) + selected + code.mid(firstClose + 1);
        w.caretBack = 0;
    }
    // Wrapping has already set the count to 0, so -1 is left only for unwrapped text: 7 characters
    // with the last "<" at index 3 give 4.
    if (w.caretBack == -1) {
        const qsizetype lastOpen = w.text.lastIndexOf(QLatin1Char('<'));
        w.caretBack = lastOpen >= 0 ? int(w.text.size() - lastOpen) : 0;
    }
    return w;
}

} // namespace markupText
