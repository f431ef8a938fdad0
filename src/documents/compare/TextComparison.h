#pragma once
// Two texts compared line by line: the lines' checksums aligned by the line engine, one row per
// change record, and within each row whose two lines differ the changed characters enclosed in
// marker texts. No widget: the comparison worker runs it, the result page shows its rows, and
// tests and benchmarks call it directly.
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <vector>

#include "documents/compare/DiffEngine.h"
#include "documents/compare/TextLines.h"

// A run of changed characters of a row: where it stands in each side's own line. A side that
// has none of it has length 0 at the place where it would stand.
struct ChangedSpan
{
    int leftStart = 0, leftLength = 0;
    int rightStart = 0, rightLength = 0;
};

// The two lines of a row as shown (trimmed when trimming is on), each with its own characters
// only, its changed ones enclosed in the begin and end markers; and the runs of changes in order.
struct MarkedLines
{
    QString left;
    QString right;
    std::vector<ChangedSpan> spans;
};

// One row of a comparison: what happened to a line, and where it stands on each side. Rows
// hold no text but where the row's two lines differ: the others show their lines as they are
// (ComparisonState::rowText), and a comparison of 100,000 lines makes no string for them.
struct ComparisonRow
{
    DiffKind kind = DiffKind::Unchanged;
    int left = -1;  // index of the left line; -1 when the row has none (added)
    int right = -1; // index of the right line; -1 when the row has none (deleted)
    std::shared_ptr<const MarkedLines> marked;
};

struct ComparisonCounts
{
    int unchanged = 0, modified = 0, added = 0, deleted = 0;
    bool hasDifferences() const { return modified + added + deleted > 0; }
    void add(DiffKind kind)
    {
        ++(kind == DiffKind::Unchanged ? unchanged : kind == DiffKind::Modified ? modified : kind == DiffKind::Added ? added : deleted);
    }
    ComparisonCounts& operator+=(const ComparisonCounts& other)
    {
        unchanged += other.unchanged;
        modified += other.modified;
        added += other.added;
        deleted += other.deleted;
        return *this;
    }
};

// The marker texts (settings "HighlightBegin" and "HighlightEnd" of section TextDiff).
struct ComparisonMarkers
{
    QString begin = QStringLiteral("<|BC_nrv_program:>");
    QString end = QStringLiteral("<|BC_nrv_program/>");
};

class TextComparison
{
public:
    struct Options
    {
        bool trim = false;         // leading and trailing characters below code 33 do not count
        bool lowerCase = false;    // letter case does not count
        bool removeBlanks = false; // TAB and space do not count
        ComparisonMarkers markers;
    };

    TextComparison();

    // Compares; false when cancelled or failed (errorText() then says why, empty when
    // cancelled). May run on any thread; cancel() from another, also before the run starts.
    bool run(const TextLines& left, const TextLines& right, const Options& options);
    void cancel();
    bool isCancelled() const { return m_cancelled.load(); }
    QString errorText() const { return m_error; }

    const std::vector<ComparisonRow>& rows() const { return m_rows; }
    std::vector<ComparisonRow> takeRows() { return std::move(m_rows); }
    ComparisonCounts counts() const { return m_counts; }
    // The line engine of the last run (its records, before any confirmation by text).
    const DiffEngine& lineEngine() const { return *m_lines; }

    // ---- Pieces the result page uses on single rows.
    // A line as compared: trimmed of characters below code 33 with `trim`.
    static QStringView shownLine(QStringView line, bool trim);
    // The character records of `engine` (run over a row's two shown lines) as the row shows
    // them: a run only one side has stands after the characters both sides share around it.
    static std::vector<DiffChange> characterChanges(const DiffEngine& engine);
    // Lines that share less than half of the longer one, in letters here and there (more than
    // two runs of changes), are two different lines changed as wholes: the letters they happen
    // to share would only break them up.
    static bool changedAsWholes(const std::vector<DiffChange>& changes, qsizetype leftLength, qsizetype rightLength);
    // The row's two lines with their changed characters marked, from the records of `engine`
    // run over `left` and `right`: each side keeps its own text, and a begin marker goes before
    // each run of its changed characters, an end marker after it.
    static MarkedLines markCharacters(const DiffEngine& engine, const ComparisonMarkers& markers, const QString& left,
                                      const QString& right);
    // A text with the markers taken out.
    static QString withoutMarkers(QString text, const ComparisonMarkers& markers);

private:
    std::unique_ptr<DiffEngine> m_lines;
    std::atomic<bool> m_cancelled{false};
    std::vector<ComparisonRow> m_rows;
    ComparisonCounts m_counts;
    QString m_error;
};
