#pragma once
// The "<#n>" codes of inserted and replacement texts: 13 a line break, -1 the word at the
// caret, -2 the selected text, -3 a value asked from the user, -4 the clipboard text, any other
// n the character of the legacy code page whose code is the low 8 bits of n ("<#9>" a tab).
#include <QString>
#include <functional>

struct SpecialCodeSources
{
    QString lineEnd = QStringLiteral("\r\n");
    std::function<QString()> wordAtCaret;
    std::function<QString()> selectedText;
    std::function<QString(const QString& context)> askValue; // empty on Cancel
    std::function<QString()> clipboardText;
    // A whole item of the form "<#...>" without a number: said, and the item is kept.
    std::function<void(const QString& item)> badCode;
};

// An item of a user's list. Items of up to 3 characters come back as they are. An item that is
// one whole code becomes its value (one that is no number is said and kept, so "<#9><#9>" is);
// otherwise its codes are resolved as in resolveCodesInText.
QString resolveSpecialCodes(const QString& item, const QString& context, const SpecialCodeSources& sources);
// A free text (a search, a text put around inserted lines): its codes are replaced from the left
// until one is not a whole number, so "<#9><#9>" is two tabs.
QString resolveCodesInText(const QString& text, const QString& context, const SpecialCodeSources& sources);
