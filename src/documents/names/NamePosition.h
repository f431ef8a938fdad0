#pragma once
// Names with a position: "file#12;5" (line, column) or "file#text" (the line that reads so).
#include <QString>
#include <functional>

namespace NamePosition {
using ExistsFn = std::function<bool(const QString&)>;
// The file part and the anchor after the last "#". A name without "#", ending in its first
// "#", or naming an existing file as it stands has no anchor.
struct Split
{
    QString file;
    QString anchor; // without the "#"
    bool hasAnchor = false;
};
Split split(const QString& name, const ExistsFn& exists);
// "12;5" or "12": whole numbers only. column is -1 when not given.
bool parseLineColumn(const QString& anchor, int& line, int& column);
// The first line (1-based) of text equal to `wanted`; with trimmed both sides are trimmed of
// blanks and control characters. -1 when none.
int findLine(const QString& text, const QString& wanted, bool trimmed);
// The first line (1-based) whose trimmed text begins with the trimmed start; -1 when none.
int findLineStart(const QString& text, const QString& start);
QString trimControls(const QString& s);
// Whether selected text names a file to open: one line that names an existing file or folder,
// a place in the active document ("#..."), or a name whose last part has an extension
// ("index.html", "docs/notes.txt#12"). Ordinary words are no file name.
bool looksLikeFileName(const QString& text, const ExistsFn& exists);
} // namespace NamePosition
