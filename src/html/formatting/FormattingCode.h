#pragma once
// The code the formatting and insert commands put in, built without an editor: the template
// each formatting command fills, the heading tags, the HTML entities of the accented letters,
// the date stamp and the comment markers a line or a selection gets or loses.
#include <QDate>
#include <QString>
#include <span>

#include "core/commands/CommandId.h"

namespace formatting {

// A command that fills a numbered code template around the selection.
struct TemplateCommand
{
    OwnedId<Area::Html> action;
    int entry;              // the code template's number
    const char* parameters; // "name=value|..."
    int caretBack;          // -1: before the template's last "<"
    bool select;            // the selection rule after inserting applies
};
std::span<const TemplateCommand> templateCommands();

// "H3" -> "<h3></h3>"; the caption of the heading command names the level.
QString headingCode(const QString& caption);
constexpr int kHeadingLevels = 6;

// The characters of the entity menu, one item each.
QString entityMenuCharacters();
// Accented letters and "<", ">" as HTML entities; "ő" and "ű" (and their capitals), which have
// no named entity in HTML 4, by their code points so that the page shows the same letter.
QString htmlEntities(const QString& text);

// "2024.03.07.": the date the date command inserts.
QString dateStamp(const QDate& date);

// What a comment is made of in a language: the single-line marker (end empty) or the block's
// begin and end.
struct CommentMarkers
{
    QString begin;
    QString end;
    bool isEmpty() const { return begin.isEmpty(); }
};
// The single-line marker serves a line without a selection outside HTML and XML; otherwise the
// block markers.
CommentMarkers commentMarkers(const QString& language, const QString& singleLine, const QString& blockBegin, const QString& blockEnd,
                              bool hasSelection);
// A selection already wrapped in the markers is unwrapped, any other one wrapped.
QString toggledSelection(const QString& selection, const CommentMarkers& markers);

struct LineToggle
{
    QString line;
    int caretShift = 0; // how far the caret moves to stay on the same character
};
// A line that starts (after its indentation) with the begin marker and ends with the end marker
// loses them where they stand; any other line gets them around the whole line.
LineToggle toggledLine(const QString& line, const CommentMarkers& markers);

} // namespace formatting
