#pragma once
// The list of the highlighter chooser: the built-in highlighters and the definition files of the
// highlighters folder, and copying a definition file (with its colours inverted for a dark look).
#include <QString>
#include <QStringList>

struct HighlighterList
{
    QStringList lines;   // "<caption>" lines first, then file names
    QStringList entries; // per file line: name + "|" + FileTypes + "|"
    int builtinCount = 0;
};

namespace Highlighters {
// Builds the list from the built-in captions and the INI files of `folder`; with `onlyForExt`
// a file is listed only when `ext` occurs in its FileTypes (substring, any case). Files that
// cannot be read are left out.
HighlighterList build(const QStringList& builtin, const QString& folder, bool onlyForExt, const QString& ext);
// The list line a document's highlighter code selects: a one-character code is the index (0
// when not a number), a longer one the line equal to it (0 when absent).
int lineForCode(const QStringList& lines, const QString& code);
// "name|htm|html|" -> "*.htm;*.html"
QString fileTypesMask(const QString& entry);
} // namespace Highlighters

// `SetIniIntValueInverted`: "key=<integer colour>" gets the channel-wise inverted colour;
// other lines, and values that are no integer, stay as they are.
QString invertIniColourValue(const QString& line, const QString& key);
// Copies `source` to `target` and, with `invert`, inverts BackgroundColor and ForeColor.
bool copyHighlighterFile(const QString& source, const QString& target, bool invert);
