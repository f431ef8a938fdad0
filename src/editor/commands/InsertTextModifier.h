#pragma once
// The insert-text modifier: puts a text before and/or after every line of a text about to be
// inserted (pasted, or made by a wizard). "<#code>" in the texts stands for the character of
// that decimal code.
#include <QString>

struct InsertTextModification
{
    bool beforeOn = false;
    QString before; // as typed, "<#code>" not yet decoded
    bool afterOn = false;
    QString after;

    bool changesText() const { return (beforeOn && !before.isEmpty()) || (afterOn && !after.isEmpty()); }
    // Every line of `text` with the decoded texts around it, each followed by `lineEnd`; with
    // dropTrailingBreak the last line end is left off.
    QString apply(const QString& text, bool dropTrailingBreak, const QString& lineEnd = QStringLiteral("\r\n")) const;
};
