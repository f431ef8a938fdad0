// Text-operation sets: the store over the settings records, stored lines as steps, and a run
// of a set over one text with a fake of the program around it.
#include <gtest/gtest.h>

#include "core/operations/UserOperationRun.h"
#include "textops/textsets/TextOperationSets.h"

namespace {

QStringList setList(const QString& name, const QString& oldName, const QStringList& steps, const QString& del = QString())
{
    return QStringList{name, QStringLiteral("Ctrl+1"), QStringLiteral("1"), del, oldName, QStringLiteral("1")} + steps;
}

TEST(TextOperationSets, StoresRenamesAndDeletesByTheListForm)
{
    QVector<OperationGroup> rows;
    TextOperationSets sets(rows);
    EXPECT_EQ(sets.apply({"a", "b", "c", ""}).outcome, TextOperationSets::Outcome::Ignored);

    EXPECT_EQ(sets.apply(setList("Egy", "", {"a > b"})).outcome, TextOperationSets::Outcome::Stored);
    EXPECT_EQ(sets.apply(setList("Kettő", "", {"c > d", "e > f"})).outcome, TextOperationSets::Outcome::Stored);
    EXPECT_EQ(sets.indexOf("EGY"), 0); // names compare case-insensitively
    EXPECT_EQ(rows[1].actions, (QStringList{"c > d", "e > f"}));
    EXPECT_EQ(rows[1].shortCut, "Ctrl+1");

    // Storing under the same name replaces; a rename finds the row by its old name.
    sets.apply(setList("egy", "", {"x > y"}));
    EXPECT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].actions, QStringList{"x > y"});
    sets.apply(setList("Három", "egy", {"x > y"}));
    EXPECT_EQ(sets.names(), (QStringList{"Három", "Kettő"}));

    // No steps: refused, nothing changes.
    const auto refused = sets.apply(setList("Három", "", {}));
    EXPECT_EQ(refused.outcome, TextOperationSets::Outcome::Refused);
    EXPECT_EQ(rows[0].actions, QStringList{"x > y"});

    // Delete empties the row; a new set takes it again.
    EXPECT_EQ(sets.apply(setList("három", "", {}, "1")).outcome, TextOperationSets::Outcome::Deleted);
    EXPECT_EQ(sets.names(), QStringList{"Kettő"});
    EXPECT_EQ(sets.apply(setList("nincs", "", {}, "1")).outcome, TextOperationSets::Outcome::Ignored);
    sets.apply(setList("Négy", "", {"a > b"}));
    EXPECT_EQ(rows.size(), 2);
    EXPECT_EQ(sets.indexOf("Négy"), 0);
}

TEST(TextOperationSets, StoredLinesBecomeStepsAndBack)
{
    const auto exists = [](const QString& title) { return title == QStringLiteral("Idézőjelek"); };
    struct Case
    {
        QString line;
        std::optional<TextSetStep> step;
    };
    const Case cases[] = {
        {"mi_stringother.Idézőjelek", TextSetStep{"Idézőjelek", "mi_stringother", "A"}},
        {"mi_change.Idézőjelek", TextSetStep{"Idézőjelek", "mi_change", "A"}},
        {"mi_change.Törölt", std::nullopt}, // its operation is gone
        {"Plugin.Szűrő", TextSetStep{"Szűrő", "3", ""}},
        {"a > b", TextSetStep{"a > b", "|a > b", ""}},
        {"a >", TextSetStep{"a >", "|a >", ""}}, // read with a blank appended: deletes "a"
        {"mi_text21", std::nullopt},             // no action look-up given: dropped
        {"acttxt25", std::nullopt},
        {"mi_text61", std::nullopt},
        {"valami", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const auto step = TextOperationSets::stepFromLine(c.line, exists);
        EXPECT_EQ(step, c.step);
        if (step) {
            EXPECT_EQ(TextOperationSets::lineFromStep(*step), c.line);
        }
    }
    // A user replacement list from the palette is stored by its caption; empty codes are not stored.
    EXPECT_EQ(TextOperationSets::lineFromStep({"x > y", "||3", "B"}), "x > y");
    EXPECT_EQ(TextOperationSets::lineFromStep({"semmi", "", ""}), "");
}

class FakeRunHost : public TextSetRunHost
{
public:
    bool replayOperation(const QString& title) override
    {
        replayed << title;
        modes << nrv::userOperationRun().mode;
        recordingDuringRun << recording;
        if (title == QLatin1String("upper"))
            nrv::userOperationRun().sourceText = nrv::userOperationRun().sourceText.toUpper();
        return title == QLatin1String("upper");
    }
    int replacementRows() const override { return 3; }
    QString replacementCaption(int row) const override { return row == 1 ? "a > b" : "1,2 > x,y"; }
    QString applyReplacement(int row, const QString& text) const override
    {
        QString t = text;
        return row == 1 ? t.replace("a", "b") : t.replace("1", "x").replace("2", "y");
    }
    void setHistoryRecording(bool on) override { recording = on; }
    bool historyRecording() const override { return recording; }
    bool runPlugin(const QString& caption, QString& text) override
    {
        plugins << caption;
        text += "!";
        return true;
    }

    bool recording = true;
    QStringList replayed;
    QStringList plugins;
    QList<int> modes;
    QList<bool> recordingDuringRun;
};

TEST(TextSetRunner, RunsStepsInOrderOnOneTextAndRestoresTheState)
{
    FakeRunHost host;
    nrv::userOperationRun().mode = 0;
    const QList<TextSetStep> steps{
        {"a > b", "|a > b", ""},         // a replacement row found by its caption
        {"upper", "mi_change", "A"},     // a recorded operation, replayed in mode 2
        {"gone", "mi_stringother", "A"}, // fails: later steps still run
        {"B > c", "|B > c", ""},         // no row: applied as a pair, case ignored
        {"1,2 > x,y", "||2", "B"},       // a user list by row
        {"", "||9", "B"},                // a row that no longer exists
        {"Szűrő", "3", ""},              // a plug-in works on the run text
        {"?", "mi_find", "C"},
    };
    EXPECT_EQ(TextSetRunner::run(steps, "a12\nbab", host), "cxy\nccc!");
    EXPECT_EQ(host.plugins, QStringList{"Szűrő"});
    EXPECT_EQ(host.replayed, (QStringList{"upper", "gone"}));
    EXPECT_EQ(host.modes, (QList<int>{2, 2}));
    EXPECT_EQ(host.recordingDuringRun, (QList<bool>{false, false}));
    EXPECT_TRUE(host.recording);
    EXPECT_EQ(nrv::userOperationRun().mode, 0);
    EXPECT_TRUE(nrv::userOperationRun().sourceText.isEmpty());
}

TEST(TextSetRunner, KeepsHistorySwitchedOffWhenItWasOff)
{
    FakeRunHost host;
    host.recording = false;
    EXPECT_EQ(TextSetRunner::run({{"upper", "mi_change", "A"}}, "x", host), "X");
    EXPECT_FALSE(host.recording);
}

} // namespace
