#pragma once
// Text-operation sets: named, ordered chains of text operations that run as one command on one
// shared text. The sets live in the settings records (section "Text operation Group"), the one
// store the writer saves; this class reads and changes them there. Steps are kept as stored
// lines and become (caption, code, kind) rows for the window and the run.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

#include "core/settings/StoredRecords.h"

struct TextSetStep
{
    QString caption;
    QString code;
    QString kind;
    bool operator==(const TextSetStep&) const = default;
};

class TextOperationSets
{
public:
    // The commands whose recorded operations can be steps of a set.
    static const QStringList& recordableGroups();
    // Whether a recorded operation of that title exists.
    using OperationExists = std::function<bool(const QString& title)>;
    // The step of a stored line operation or conversion by its action name; nullopt when the
    // action is gone.
    using ActionStep = std::function<std::optional<TextSetStep>(const QString& name)>;

    explicit TextOperationSets(QVector<OperationGroup>& rows) : m_rows(rows) {}

    const QVector<OperationGroup>& rows() const { return m_rows; }
    // Row of the set, names compared case-insensitively; -1 when none.
    int indexOf(const QString& name) const;
    const OperationGroup* find(const QString& name) const;
    // Names of the live sets in row order.
    QStringList names() const;
    // Live sets offered for directed paste.
    QStringList pasteSetNames() const;

    enum class Outcome { Ignored, Deleted, Stored, Refused };
    struct Change
    {
        Outcome outcome = Outcome::Ignored;
        int row = -1;
        QString name, oldName;
    };
    // Stores, renames or deletes a set from the list [name, shortcut, "1" shown in the menu,
    // "1" delete, old name, "1" offered for directed paste, step lines...]. Fewer than 5 values
    // are ignored; a store without a step line is refused and changes nothing.
    Change apply(const QStringList& list);

    // A stored line as the step the window shows; nullopt when the line is dropped (its
    // operation or action is gone, or it matches no step form).
    static std::optional<TextSetStep> stepFromLine(const QString& line, const OperationExists& exists, const ActionStep& actionStep = {});
    static QList<TextSetStep> stepsOf(const OperationGroup& set, const OperationExists& exists, const ActionStep& actionStep = {});
    // Whether a code names a line operation, a line insert or a conversion.
    static bool isActionCode(const QString& code);
    // The stored line of a step; empty for a step without a code (it is not stored).
    static QString lineFromStep(const TextSetStep& step);

private:
    QVector<OperationGroup>& m_rows;
};

// What a run of a set needs from the program around it.
class TextSetRunHost
{
public:
    virtual ~TextSetRunHost() = default;
    // Replays the recorded operation on the shared run text (nrv::userOperationRun().sourceText).
    virtual bool replayOperation(const QString& title) = 0;
    // Number of replacement rows and a row's "find > replacement" caption and application.
    virtual int replacementRows() const = 0;
    virtual QString replacementCaption(int row) const = 0;
    virtual QString applyReplacement(int row, const QString& text) const = 0;
    // A pair given by its caption (a fixed pair, or a pair typed into a set) applied to `text`.
    virtual QString applyPairCaption(const QString& caption, const QString& text) const;
    // Switches recording of commands in the used-actions history.
    virtual void setHistoryRecording(bool on) = 0;
    virtual bool historyRecording() const = 0;
    // Runs a line operation, line insert or conversion by its action name on the run text.
    virtual void runActionStep(const QString& /*name*/) {}
    // Runs the plug-in of that caption on `text` and waits for its result; false when it did
    // not run (the text is then left as it was).
    virtual bool runPlugin(const QString& /*caption*/, QString& /*text*/) { return false; }
};

namespace TextSetRunner {
// Runs the steps in order on one text (replay mode 2) and returns the result. Steps whose code
// matches nothing, or whose operation is gone, do nothing; later steps still run. History
// recording is off during the run and as before afterwards, however the run ends.
QString run(const QList<TextSetStep>& steps, const QString& input, TextSetRunHost& host);
// A "what > to" pair applied to `text`, case ignored; used when no replacement row carries it.
QString applyPair(const QString& pair, const QString& text);
} // namespace TextSetRunner
