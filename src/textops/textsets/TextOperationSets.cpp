/*
 * Edits the caller's rows of operation sets in place, and converts steps between their stored
 * lines and the form that is shown and run. A change enters through apply, which blanks a deleted
 * row instead of removing it, so the lookups treat an empty name as a free row. Stored lines pass
 * through stepFromLine, and the code it gives a step decides which branch of run takes it. During
 * a run the steps work one after another on the shared run text, which a scope object puts back at
 * the end.
 */
#include "textops/textsets/TextOperationSets.h"

#include "core/operations/UserOperationRun.h"

namespace {
const QString kPlugin = QStringLiteral("Plugin.");
// Both spaces belong to the mark, so "a>b" is not a pair.
const QString kPairMark = QStringLiteral(" > ");
} // namespace

const QStringList& TextOperationSets::recordableGroups()
{
    // Each word is the prefix of a stored line and also the code of its step, so changing one
    // would orphan the sets already saved with it.
    static const QStringList groups{QStringLiteral("mi_stringother"), QStringLiteral("mi_change")};
    return groups;
}

int TextOperationSets::indexOf(const QString& name) const
{
    // Deleted sets leave rows with empty names, which an empty search would otherwise match.
    if (name.isEmpty())
        return -1;
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const OperationGroup* TextOperationSets::find(const QString& name) const
{
    const int i = indexOf(name);
    // Points into the row vector, so it must not be kept across an apply that can append a row.
    return i < 0 ? nullptr : &m_rows[i];
}

QStringList TextOperationSets::names() const
{
    QStringList out;
    // Emptied rows are skipped, so a position in the result is not a row number.
    for (const OperationGroup& g : m_rows)
        if (!g.name.isEmpty())
            out << g.name;
    return out;
}

QStringList TextOperationSets::pasteSetNames() const
{
    QStringList out;
    for (const OperationGroup& g : m_rows)
        if (!g.name.isEmpty() && g.visiblePasteSpecial == QLatin1String("1"))
            out << g.name;
    return out;
}

TextOperationSets::Change TextOperationSets::apply(const QStringList& list)
{
    Change change;
    // Values 0 to 4 are read directly below; value 5 is read through value() and may be absent.
    if (list.size() < 5)
        return change;
    change.name = list[0];
    change.oldName = list[4];
    if (list[3] == QLatin1String("1")) {
        // A deletion is looked up by the first value, not the old name.
        const int row = indexOf(list[0]);
        if (row < 0)
            return change;
        // Blanking keeps the numbers of the rows behind it.
        m_rows[row] = OperationGroup{}; // the emptied row is skipped when written
        change.outcome = Outcome::Deleted;
        change.row = row;
        return change;
    }
    QStringList steps = list.mid(6);
    // Blank lines go first, so a list holding nothing but blank steps is refused before a row is
    // touched.
    steps.removeAll(QString());
    if (steps.isEmpty() || list[0].isEmpty()) {
        change.outcome = Outcome::Refused;
        return change;
    }
    // The old name is tried first, so renaming X to Y rewrites the row of X. Without a match
    // there, an existing set with the new name is overwritten.
    int row = change.oldName.isEmpty() ? -1 : indexOf(change.oldName);
    if (row < 0)
        row = indexOf(list[0]);
    if (row < 0) {
        // An emptied row is taken again before the list grows.
        for (int i = 0; i < m_rows.size() && row < 0; ++i)
            if (m_rows[i].name.isEmpty())
                row = i;
        if (row < 0) {
            m_rows.append(OperationGroup{});
            row = int(m_rows.size()) - 1;
        }
    }
    OperationGroup& g = m_rows[row];
    g.name = list[0];
    g.shortCut = list[1];
    g.visibleMenu = list[2];
    g.visiblePasteSpecial = list.value(5);
    g.actions = steps;
    change.outcome = Outcome::Stored;
    change.row = row;
    return change;
}

bool TextOperationSets::isActionCode(const QString& code)
{
    for (const char* prefix : {"mi_text2", "acttxt2", "mi_text6"})
        if (code.startsWith(QLatin1String(prefix)))
            return true;
    return false;
}

// The first form that fits decides, even when it yields nothing: a line with a group prefix whose
// operation is gone is not tried as a pair.
std::optional<TextSetStep> TextOperationSets::stepFromLine(const QString& stored, const OperationExists& exists,
                                                           const ActionStep& actionStep)
{
    // The added space lets "abc >" count as a pair with an empty replacement.
    const QString line = stored + QLatin1Char(' ');
    // Line operations and conversions are kept while their action exists.
    if (isActionCode(stored))
        return actionStep ? actionStep(stored) : std::nullopt;
    for (const QString& group : recordableGroups())
        if (stored.startsWith(group + QLatin1Char('.'))) {
            // "mi_change.Upper" gives the title Upper and the code mi_change.
            const QString title = stored.mid(group.size() + 1);
            if (title.isEmpty() || !exists || !exists(title))
                return std::nullopt;
            return TextSetStep{title, group, QStringLiteral("A")};
        }
    // Tested before the pair form, so a plug-in caption may itself contain " > ".
    if (stored.startsWith(kPlugin) && stored.size() > kPlugin.size())
        return TextSetStep{stored.mid(kPlugin.size()), QStringLiteral("3"), QString()};
    if (line.contains(kPairMark))
        return TextSetStep{stored, QLatin1Char('|') + stored, QString()};
    return std::nullopt;
}

QList<TextSetStep> TextOperationSets::stepsOf(const OperationGroup& set, const OperationExists& exists, const ActionStep& actionStep)
{
    QList<TextSetStep> out;
    for (const QString& line : set.actions)
        if (auto step = stepFromLine(line, exists, actionStep))
            out << *step;
    return out;
}

QString TextOperationSets::lineFromStep(const TextSetStep& step)
{
    if (step.code.isEmpty())
        return {};
    // Covers "|caption" and "||row" alike, so no row number is stored; the line comes back as a
    // "|" code and is looked up by caption when run.
    if (step.code.startsWith(QLatin1Char('|')))
        return step.caption; // replacement lists are kept by their caption
    if (recordableGroups().contains(step.code))
        return step.code + QLatin1Char('.') + step.caption;
    if (step.code == QLatin1String("3"))
        return kPlugin + step.caption;
    return step.code;
}

QString TextSetRunner::applyPair(const QString& pair, const QString& text)
{
    const QString padded = pair + QLatin1Char(' ');
    const int at = padded.indexOf(kPairMark);
    // No mark, or nothing before it, leaves the text unchanged.
    if (at <= 0)
        return text;
    const QString what = pair.left(at);
    // For "abc >" this starts beyond the end and gives an empty string, so each match is deleted.
    const QString to = pair.mid(at + kPairMark.size());
    QString out = text;
    return out.replace(what, to, Qt::CaseInsensitive);
}

QString TextSetRunHost::applyPairCaption(const QString& caption, const QString& text) const
{
    return TextSetRunner::applyPair(caption, text);
}

namespace {
// Leaves the run state and the history switch as they were, however the run ends.
class RunScope
{
public:
    explicit RunScope(TextSetRunHost& host) : m_host(host), m_recording(host.historyRecording())
    {
        nrv::UserOperationRun& run = nrv::userOperationRun();
        m_mode = run.mode;
        m_text = run.sourceText;
        run.mode = 2;
        host.setHistoryRecording(false);
    }
    ~RunScope()
    {
        nrv::UserOperationRun& run = nrv::userOperationRun();
        run.mode = m_mode;
        run.sourceText = m_text;
        m_host.setHistoryRecording(m_recording);
    }

private:
    TextSetRunHost& m_host;
    bool m_recording;
    int m_mode = 0;
    QString m_text;
};
} // namespace

QString TextSetRunner::run(const QList<TextSetStep>& steps, const QString& input, TextSetRunHost& host)
{
    // Must come before the input is assigned, or the scope would save the input as the earlier
    // text.
    RunScope scope(host);
    nrv::UserOperationRun& run = nrv::userOperationRun();
    run.sourceText = input;
    for (const TextSetStep& step : steps) {
        const QString& code = step.code;
        if (TextOperationSets::recordableGroups().contains(code)) {
            host.replayOperation(step.caption);
        } else if (TextOperationSets::isActionCode(code)) {
            // Tested before the single bar, which these codes also start with.
            host.runActionStep(code);
        } else if (code.startsWith(QLatin1String("||"))) {
            bool ok = false;
            // "||3" means row 3; a non-number, row 0 or a row past the end leaves the text alone.
            const int row = code.mid(2).toInt(&ok);
            if (ok && row > 0 && row < host.replacementRows())
                run.sourceText = host.applyReplacement(row, run.sourceText);
        } else if (code.startsWith(QLatin1Char('|'))) {
            const QString caption = code.mid(1);
            int found = -1;
            // The search starts at row 1 and the first equal caption wins; with none, the caption
            // itself is applied as the pair.
            for (int r = 1; r < host.replacementRows() && found < 0; ++r)
                if (host.replacementCaption(r) == caption)
                    found = r;
            run.sourceText = found > 0 ? host.applyReplacement(found, run.sourceText) : host.applyPairCaption(caption, run.sourceText);
        } else if (code == QLatin1String("3")) {
            host.runPlugin(step.caption, run.sourceText);
        }
        // Codes that match nothing do nothing.
    }
    // The result is copied out before the scope's destructor restores the earlier text.
    return run.sourceText;
}
