// The spell check in steps between the window's events: it finds what one walk over the text
// finds, follows changes of the text made between its steps, and is listed and stopped as the
// other long jobs are.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <memory>

#include "TestSupport.h"
#include "core/TextTables.h"
#include "core/operations/Operations.h"
#include "editor/control/DocEditor.h"
#include "editor/spelling/ReadableHtmlText.h"
#include "editor/spelling/SpellCheckRun.h"

namespace {

// A word is wrong when it holds "qq".
SpellService::WordCheck qqIsWrong(const QString& word)
{
    SpellService::WordCheck result;
    result.status = word.contains(QStringLiteral("qq")) ? SpellService::WordStatus::Misspelled : SpellService::WordStatus::Correct;
    result.suggestions = {QStringLiteral("x")};
    return result;
}

// Lines of right words, and a wrong one in some of them.
QString sampleText(int lines, bool html)
{
    static const char* const words[] = {"alma", "k\u00f6rte", "isn't", "well-known", "barack", "d\u2019Artagnan", "szilva"};
    QString text = html ? QStringLiteral("<!DOCTYPE html>\n<html><body>\n") : QString();
    unsigned seed = 7;
    for (int line = 0; line < lines; ++line) {
        if (html)
            text += QStringLiteral("<p class=\"qqhidden\" title=\"%1\">")
                        .arg(line % 89 == 0 ? QStringLiteral("qqtitle") : QStringLiteral("fine"));
        for (int w = 0; w < 8; ++w) {
            seed = seed * 1103515245u + 12345u;
            text += QString::fromUtf8(words[(seed >> 16) % 7]) + QLatin1Char(' ');
        }
        if (line % 97 == 13)
            text += QStringLiteral("wrqqong");
        text += html ? QStringLiteral("</p>\n") : QStringLiteral("\n");
    }
    return text;
}

struct SpellCheckRunTest : ::testing::Test
{
    FakeSettings settings;
    DocEditor editor;
    int stepMs = SpellCheckRun::stepMs;
    int listAfterMs = SpellCheckRun::listAfterMs;

    void SetUp() override { SpellCheckRun::stepMs = 0; } // a step a line
    void TearDown() override
    {
        SpellCheckRun::stepMs = stepMs;
        SpellCheckRun::listAfterMs = listAfterMs;
    }

    std::unique_ptr<SpellCheckRun> makeRun(SpellScanner::Position from, bool html)
    {
        SpellCheckRun::Request request;
        request.editor = &editor;
        request.from = from;
        request.check = qqIsWrong;
        if (html)
            request.readable = [](QStringView text) { return ReadableHtmlText::mask(text); };
        request.caption = QStringLiteral("oldal.html");
        return std::make_unique<SpellCheckRun>(request);
    }

    // Turns of the event loop, a step or so each, until `enough`; false when the check ended first.
    template <class Enough> static bool stepUntil(SpellCheckRun& run, Enough enough)
    {
        QElapsedTimer waited;
        waited.start();
        while (run.isRunning() && !enough() && waited.elapsed() < 20000)
            QCoreApplication::processEvents();
        return run.isRunning();
    }
    static bool finish(SpellCheckRun& run)
    {
        return !stepUntil(run, [] { return false; });
    }

    // Every misspelt word from the top, one walk over the text as it is.
    QStringList oneWalk(bool html)
    {
        const SpellScanner scanner(editor.lineCount(), [this](int line) { return editor.lineText(line); });
        SpellScanner::CharacterFilter filter;
        if (html)
            filter = [this, readable = ReadableHtmlText::mask(editor.wholeText())](int line, int column) {
                const int at = editor.indexFromCoord({column, line});
                return readable.testBit(at);
            };
        QStringList out;
        SpellScanner::Position at;
        for (SpellScanner::Hit hit; (hit = scanner.findMisspeltStep(at, qqIsWrong, filter, {})).found();)
            out << QStringLiteral("%1:%2 %3").arg(hit.line).arg(hit.column).arg(hit.word);
        return out;
    }
};

} // namespace

// Checked in steps (one a line, the window's events between them), page and plain text alike
// find every word one walk finds, at the same places; the page's text is read on a worker.
TEST_F(SpellCheckRunTest, StepsFindWhatOneWalkFinds)
{
    for (const bool html : {false, true}) {
        editor.setText(sampleText(3000, html));
        ASSERT_GT(editor.textLength(), 128 * 1024);
        const QStringList expected = oneWalk(html);
        ASSERT_GT(expected.size(), 30);

        int ticks = 0;
        QTimer beat;
        QObject::connect(&beat, &QTimer::timeout, [&ticks] { ++ticks; });
        beat.start(0);
        QStringList found;
        SpellScanner::Position from;
        for (;;) {
            std::unique_ptr<SpellCheckRun> run = makeRun(from, html);
            run->start();
            ASSERT_TRUE(finish(*run));
            if (run->outcome() != SpellCheckRun::Outcome::Found) {
                EXPECT_EQ(run->outcome(), SpellCheckRun::Outcome::NotFound);
                EXPECT_EQ(run->percent(), 100);
                break;
            }
            const SpellScanner::Hit& hit = run->hit();
            EXPECT_EQ(editor.lineText(hit.line).mid(hit.column - 1, hit.word.size()), hit.word);
            found << QStringLiteral("%1:%2 %3").arg(hit.line).arg(hit.column).arg(hit.word);
            from = {hit.line, hit.column + int(hit.word.size())};
        }
        EXPECT_EQ(found, expected) << html;
        // The window's own events ran between the steps.
        EXPECT_GT(ticks, 100) << html;
    }
}

// The text changes between two steps: the word found is the first wrong one from the start in
// the text as it is at the end, wherever the change was.
TEST_F(SpellCheckRunTest, ChangesBetweenStepsAreFollowed)
{
    const QString right = QStringLiteral("alma k\u00f6rte isn't szilva\n");
    const struct
    {
        const char* what;
        int line; // where text goes in or out (1-based), once the check is past line 40
        int removeLines;
        const char* insert;
        int expectedLine; // 0: nothing is found
        const char* expectedWord;
    } cases[] = {
        {"a wrong word typed into checked text", 30, 0, "ujqqszo ", 30, "ujqqszo"},
        {"a wrong word typed at the start", 10, 0, "elqqso ", 10, "elqqso"},
        {"a wrong word typed above the start", 5, 0, "fentqq\n", 61, "vegqq"},
        {"lines taken out above the start", 2, 5, "", 55, "vegqq"},
        {"lines taken out of checked text", 20, 10, "", 50, "vegqq"},
        {"the wrong word at the end taken out", 60, 1, "", 0, ""},
        {"a wrong word typed after the place reached", 55, 0, "kesoqq ", 55, "kesoqq"},
        {"the whole text replaced", 1, 80, "egy qqketto\nharom\n", 1, "qqketto"},
    };
    for (const auto& c : cases) {
        QString text;
        for (int i = 1; i < 60; ++i)
            text += right;
        text += QStringLiteral("alma vegqq\n") + right;
        editor.setText(text);
        std::unique_ptr<SpellCheckRun> run = makeRun({10, 1}, false);
        run->start();
        ASSERT_TRUE(stepUntil(*run, [&run] { return run->percent() > 60; })) << c.what;
        const int from = editor.indexFromCoord({1, c.line});
        const int to = c.removeLines ? qMin(editor.textLength(), editor.indexFromCoord({1, c.line + c.removeLines})) : from;
        editor.replaceRange(from, to - from, QString::fromUtf8(c.insert));
        ASSERT_TRUE(finish(*run)) << c.what;
        if (!c.expectedLine) {
            EXPECT_EQ(run->outcome(), SpellCheckRun::Outcome::NotFound) << c.what;
            continue;
        }
        ASSERT_EQ(run->outcome(), SpellCheckRun::Outcome::Found) << c.what;
        EXPECT_EQ(run->hit().line, c.expectedLine) << c.what;
        EXPECT_EQ(run->hit().word, QString::fromUtf8(c.expectedWord)) << c.what;
        EXPECT_EQ(editor.lineText(run->hit().line).mid(run->hit().column - 1, run->hit().word.size()), run->hit().word) << c.what;
    }
}

// Listed with its progress among the running operations; stopped from there, by the caller or
// by its document going away, it ends with nothing found.
TEST_F(SpellCheckRunTest, ListedWithItsProgressAndStoppedFromThereOrByTheCaller)
{
    SpellCheckRun::listAfterMs = 0;
    editor.setText(sampleText(400, false).remove(QStringLiteral("qq")));
    const auto entryOf = [](const SpellCheckRun&) {
        for (const Operations::Entry& e : nrv::operations().entries())
            if (e.group == QStringLiteral("Szóellenőrzés") && e.caption == QStringLiteral("oldal.html"))
                return std::optional<Operations::Entry>(e);
        return std::optional<Operations::Entry>();
    };

    std::unique_ptr<SpellCheckRun> run = makeRun({1, 1}, false);
    run->start();
    ASSERT_TRUE(entryOf(*run).has_value());
    EXPECT_TRUE(entryOf(*run)->running);
    ASSERT_TRUE(stepUntil(*run, [&] { return entryOf(*run)->progress >= 20; }));
    nrv::operations().requestStop(entryOf(*run)->id);
    ASSERT_TRUE(finish(*run));
    EXPECT_EQ(run->outcome(), SpellCheckRun::Outcome::Stopped);
    EXPECT_LT(run->percent(), 100);
    EXPECT_FALSE(entryOf(*run)->running);
    EXPECT_EQ(entryOf(*run)->resultText, nrv::texts().word(112)); // "Megszakítva!"
    nrv::operations().clearFinished();

    run = makeRun({1, 1}, false);
    run->start();
    ASSERT_TRUE(run->isRunning());
    run->stop();
    EXPECT_EQ(run->outcome(), SpellCheckRun::Outcome::Stopped);
    nrv::operations().clearFinished();

    // The document closed under a running check.
    auto closing = std::make_unique<DocEditor>();
    closing->setText(editor.text());
    SpellCheckRun::Request request;
    request.editor = closing.get();
    request.check = qqIsWrong;
    SpellCheckRun orphan(request);
    orphan.start();
    ASSERT_TRUE(orphan.isRunning());
    closing.reset();
    ASSERT_TRUE(finish(orphan));
    EXPECT_EQ(orphan.outcome(), SpellCheckRun::Outcome::Stopped);
    nrv::operations().clearFinished();
}
