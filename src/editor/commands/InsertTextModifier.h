#pragma once
// The insert-text modifier: puts a text before and/or after every line of a text about to be
// inserted (pasted, or made by a wizard). The texts may hold the "<#n>" codes of the user's
// texts (a line break, the word, the selection, an asked value, the clipboard, a character).
#include <QString>

#include "utils/SpecialCodes.h"

struct InsertTextModification
{
    bool beforeOn = false;
    QString before; // as typed, "<#n>" not yet resolved
    bool afterOn = false;
    QString after;

    bool changesText() const { return (beforeOn && !before.isEmpty()) || (afterOn && !after.isEmpty()); }
    // Every line of `text` with the resolved texts around it, each followed by the line end of
    // `codes`; with dropTrailingBreak the last line end is left off. The codes are resolved once
    // per call, so a value asked from the user is asked once.
    QString apply(const QString& text, bool dropTrailingBreak, const SpecialCodeSources& codes = {}) const;
};
