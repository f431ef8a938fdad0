#pragma once
// What a comparison result page knows, without its widgets: where each side's text came from,
// the lines as loaded, the rows the grid shows (loaded lines, or one row per change record
// after a comparison), and the questions the page's commands ask of them: the next difference,
// the line number of a row, the lines of selected rows, the line a take-over writes.
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include "documents/compare/TextComparison.h"

// Where a side's text comes from.
enum class ComparisonSource : quint8 {
    File = 0,          // a file read with its encoding detected
    ClipboardText = 1, // the clipboard's text
    Selection = 2,     // the active document's selected text
    Document = 3,      // an open document's text
    ClipboardFile = 4, // the file the clipboard's text names; stored as File once read
};

enum class ComparisonSide : quint8 { Left = 0, Right = 1 };

inline ComparisonSide otherSide(ComparisonSide side)
{
    return side == ComparisonSide::Left ? ComparisonSide::Right : ComparisonSide::Left;
}

// One side of a page.
struct ComparisonSideState
{
    QString sourceName; // the file or document name ("" for the clipboard and selections)
    ComparisonSource source = ComparisonSource::File;
    QString documentName;     // the open document a Document or Selection side was read from
    QString longDescription;  // the side's top label
    QString shortDescription; // its half of the page's caption
    TextLines lines;          // as loaded, untrimmed
    bool endsWithLineEnd = false;
    QString lineEnds;     // the kinds of line end of the text as loaded ("CRLF", "LF", ...)
    bool loaded = false;  // lines were read at least once (the line count is known)
    bool hasText = false; // the last load read a text that was not empty
};

// A replacement of one line of a document, as the take-over makes it.
struct LineEdit
{
    enum class Kind { None, Replace, InsertAfter, Remove };
    Kind kind = Kind::None;
    int line = 0; // 1-based; InsertAfter 0 inserts before the first line
    QString text; // the new line (Replace, InsertAfter)
};

class ComparisonState
{
public:
    ComparisonSideState& side(ComparisonSide s) { return m_sides[int(s)]; }
    const ComparisonSideState& side(ComparisonSide s) const { return m_sides[int(s)]; }

    // ---- Contents of the grid
    // A side was loaded: the rows go back to showing the loaded lines of both sides.
    void setLines(ComparisonSide s, const TextLines& lines, bool endsWithLineEnd, const QString& lineEnds = QString());
    // A comparison finished: one row per record.
    void setResult(std::vector<ComparisonRow> rows, const ComparisonCounts& counts, bool trimmed);
    bool isCompared() const { return m_compared; }
    bool wasTrimmed() const { return m_trimmed; }
    const std::vector<ComparisonRow>& rows() const { return m_rows; }
    int rowCount() const { return int(m_rows.size()); }
    ComparisonCounts counts() const { return m_counts; }
    // "left count|right count"; each part empty until its side was loaded.
    QString lineCounts() const;
    // The summary line of a comparison (the counts in the order unchanged, modified, added,
    // deleted filled into `format`'s "%s" places).
    QString summary(const QString& format) const;

    // How the loaded texts differ in their line ends ("left: CRLF; right: LF", a final line end on
    // one side only, and for texts that mix kinds the lines whose ends differ); "" when every
    // line ends alike. Lines compare without their line ends, so texts that differ only here
    // have no differing row.
    QString lineEndDifference() const;

    // ---- Questions of the commands
    // The first row after (forward) or before `row` whose record is not unchanged; -1 none.
    int nextDifference(int row, bool forward) const;
    // The 1-based line number of side `s` at `row`, or of the nearest row above with one; -1.
    int lineNumberAt(int row, ComparisonSide s) const;
    // The text the grid shows for side `s` at `row`: the loaded line, or after a comparison the
    // line as compared with its markers.
    QString rowText(int row, ComparisonSide s) const;
    // The runs of changed characters of a compared row whose two lines differ; empty for others.
    std::vector<ChangedSpan> changedSpans(int row) const;
    // The line of side `s` at `row` as loaded; empty when the row has none.
    QString loadedLine(int row, ComparisonSide s) const;
    // The lines of `s` as loaded in the given rows, top to bottom, skipping rows without one,
    // joined by CR LF.
    QString copyText(QList<int> rows, ComparisonSide s) const;
    // The edit that takes the other side's line of `row` over into side `target`. The whole line
    // goes over, or, with selLength > 0, the part of the other side's line selected in
    // [selStart, selStart + selLength) of it (as the detail view shows it) takes the place of
    // the target's characters there, with those only the target has at its edges. With trimming the
    // target keeps its own indentation and trailing blanks. A row without the other side's line
    // removes the target's line; a row without the target's line inserts after the nearest line
    // above.
    LineEdit takeOver(int row, ComparisonSide target, int selStart = -1, int selLength = 0) const;
    // The whole text of side `s` as loaded (commands that overwrite a document with it).
    QString wholeText(ComparisonSide s, const QString& lineEnd) const;

private:
    ComparisonSideState m_sides[2];
    std::vector<ComparisonRow> m_rows;
    ComparisonCounts m_counts;
    bool m_compared = false;
    bool m_trimmed = false;
};
