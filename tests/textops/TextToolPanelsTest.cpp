// The column edit, the formula and the search-between panels of the input dialog.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTimer>

#include "PanelTestSupport.h"
#include "../editor/WindowHostTestSupport.h"
#include "TestSupport.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "textops/panels/ColumnEdit.h"
#include "textops/panels/ColumnEditPanel.h"
#include "textops/panels/MathPanel.h"
#include "textops/panels/SearchBetweenPanel.h"

// Checks the column edit's line functions and three panels of the input dialog, each panel added
// to a test host with a fake document and driven through its own widgets. Formula text goes from
// the editor's selection through the evaluation and a result mask back into the editor. The search
// panel takes two marks, collects the texts between them and hands the joined result to an opener.
// A test gives the document its editor before the run that reads from it. Runs that wait in the
// dialog have their closing click queued beforehand.
TEST(ColumnEdit, ChangesEveryLineAtOneColumn)
{
    // Lengths 6, 2 and 0 put column 3 inside the first line and past the end of the others. An
    // insert there appends without padding, so "ab" becomes "abx" and the empty line "x".
    const QStringList lines{QStringLiteral("abcdef"), QStringLiteral("ab"), QString()};
    EXPECT_EQ(ColumnEdit::insert(lines, 3, QStringLiteral("x")),
              (QStringList{QStringLiteral("abcxdef"), QStringLiteral("abx"), QStringLiteral("x")}));
    // Backspace takes the character before the column, index 2 here: "abcdef" loses its "c", while
    // "ab" has nothing at that index and stays whole.
    EXPECT_EQ(ColumnEdit::backspace(lines, 3), (QStringList{QStringLiteral("abdef"), QStringLiteral("ab"), QString()}));
    // Delete takes the character at the column itself, index 1: "b" goes from both filled lines.
    EXPECT_EQ(ColumnEdit::deleteAt(lines, 1), (QStringList{QStringLiteral("acdef"), QStringLiteral("a"), QString()}));
    // Nothing stands before column 0, and the lines are not joined to their predecessors.
    EXPECT_EQ(ColumnEdit::backspace(lines, 0), lines);
}

TEST(ColumnEditPanel, KeysInTheEditActOnAllLines)
{
    FakeDocument document;
    PanelTestHost host;
    auto* panel = static_cast<ColumnEditPanel*>(host.add(QStringLiteral("pColumnEdit"), new ColumnEditPanel(host, document)));
    panel->memo()->setPlainText(QStringLiteral("abc\nde"));
    panel->edit()->setText(QStringLiteral("abc"));
    // The edit's cursor gives the column for every memo line. It must move on with the typed "x",
    // from 1 to 2, or the Backspace below would take the "a" instead.
    panel->edit()->setCursorPosition(1);
    pressKey(panel->edit(), Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    EXPECT_EQ(panel->memo()->toPlainText(), QStringLiteral("axbc\ndxe"));
    EXPECT_EQ(panel->edit()->text(), QStringLiteral("axbc"));
    pressKey(panel->edit(), Qt::Key_Backspace);
    EXPECT_EQ(panel->memo()->toPlainText(), QStringLiteral("abc\nde"));
    pressKey(panel->edit(), Qt::Key_Y, Qt::ControlModifier, QStringLiteral("y")); // Ctrl keys type nothing
    EXPECT_EQ(panel->memo()->toPlainText(), QStringLiteral("abc\nde"));
}

TEST(MathPanel, MaskedResultFollowsTheFormula)
{
    const struct
    {
        // The placeholder is found whatever its case, as "$Result$" and "$RESULT$" show. Any other
        // text in the mask makes the result follow the formula; a bare placeholder replaces it.
        const char *selected, *mask, *expected;
    } cases[] = {
        {"2+3*4", " =$Result$", "2+3*4 =14"},
        {"2+3*4\n", " =$Result$", "2+3*4 =14\n"}, // before the selection's line break
        {"2+3*4", "$RESULT$", "14"},              // the result alone replaces the formula
        {"2+3*4", "($Result$)", "2+3*4(14)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MathPanel::withResult(QString::fromUtf8(c.selected), QString::fromUtf8(c.mask), QStringLiteral("14")),
                  QString::fromUtf8(c.expected))
            << c.selected << c.mask;
}

TEST(MathPanel, SelectedFormulaKeepsItsMaskedResult)
{
    FakeSettings settings;
    FakeMessages messages;
    DocEditor editor;
    FakeDocument document;
    document.editorWidget = &editor;
    PanelTestHost host;
    auto* panel = static_cast<MathPanel*>(host.add(QStringLiteral("pMath"), new MathPanel(host, document)));
    panel->prepareAtCreation();
    editor.buffer().setText(QStringLiteral("x 2*(3+4) y"));
    // Start 2 and length 7 cover exactly "2*(3+4)", so the "x " and " y" around it must survive
    // the insertion.
    editor.setSelStart(2);
    editor.setSelLength(7);
    panel->run(QStringLiteral("Képlet kiértékelés..."));
    EXPECT_EQ(editor.buffer().text(), QStringLiteral("x 2*(3+4) =14 y"));
    // With a formula selected the run finishes without showing the dialog.
    EXPECT_FALSE(host.isVisible());

    // A broken formula is said and nothing is inserted.
    editor.buffer().setText(QStringLiteral("2*(3"));
    editor.selectAll(true);
    panel->run(QString());
    EXPECT_EQ(editor.buffer().text(), QStringLiteral("2*(3"));
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_EQ(messages.shown.last().level, 3);

    // "=" twice with one formula logs one line.
    panel->formula()->setEditText(QStringLiteral("1+1"));
    // A repeated evaluation still succeeds; only its log line is left out.
    EXPECT_TRUE(panel->evaluate(false));
    EXPECT_TRUE(panel->evaluate(false));
    EXPECT_EQ(panel->log()->toPlainText().count(QStringLiteral("1+1 = 2")), 1);
}

TEST(SearchBetweenPanel, NeedsBothMarksAndKeepsThemOnceInTheirHistories)
{
    FakeDocument document;
    FakeOpener opener;
    PanelTestHost host;
    auto* panel =
        static_cast<SearchBetweenPanel*>(host.add(QStringLiteral("pSearchBetween"), new SearchBetweenPanel(host, document, opener)));
    host.show();
    panel->show();
    // Setting the edit text adds no list entry. The counts below therefore stay 0 until both marks
    // are accepted.
    panel->startMark()->setEditText(QStringLiteral("["));
    EXPECT_FALSE(host.runCommand(QStringLiteral("btnsave10Click"), QStringLiteral("btnsave10")) && panel->confirmed());
    EXPECT_TRUE(host.isVisible()); // an empty end mark: open, nothing kept
    EXPECT_EQ(panel->startMark()->count(), 0);
    EXPECT_EQ(panel->endMark()->count(), 0);

    panel->endMark()->setEditText(QStringLiteral("]"));
    EXPECT_TRUE(panel->acceptMarks());
    EXPECT_FALSE(host.isVisible());
    // Accepting the marks hid the host, so it is shown again for the second round.
    host.show();
    EXPECT_TRUE(panel->acceptMarks()); // the same marks again are not listed twice
    EXPECT_EQ(panel->startMark()->count(), 1);
    EXPECT_EQ(panel->endMark()->count(), 1);
    EXPECT_EQ(panel->startMark()->currentText(), QStringLiteral("["));
}

TEST(SearchBetweenPanel, ConfirmedMarksOpenTheCollectedTextsAsANewDocument)
{
    FakeMessages messages;
    DocEditor editor;
    FakeDocument document;
    FakeOpener opener;
    PanelTestHost host;
    auto* panel =
        static_cast<SearchBetweenPanel*>(host.add(QStringLiteral("pSearchBetween"), new SearchBetweenPanel(host, document, opener)));

    panel->run(QStringLiteral("Szövegkeresés tartományban")); // no document: said, no dialog
    EXPECT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(opener.texts.isEmpty());

    document.editorWidget = &editor;
    // The marks enclose "a", " b " and "a". Trimming gives "a", "b", "a", and dropping repeats
    // leaves "a" and "b", each ended by CR LF.
    editor.buffer().setText(QStringLiteral("<b>a</b> <b> b </b>\n<b>a</b>"));
    panel->startMark()->setEditText(QStringLiteral("<b>"));
    panel->endMark()->setEditText(QStringLiteral("</b>"));
    panel->unique()->setChecked(true);
    panel->trim()->setChecked(true);
    // Queued before run, because run returns only once the dialog is closed; the click arrives
    // from the event loop meanwhile.
    QTimer::singleShot(0, &host, [&host] { host.runCommand(QStringLiteral("btnsave10Click"), QStringLiteral("btnsave10")); });
    panel->run(QStringLiteral("Szövegkeresés tartományban"));
    EXPECT_EQ(host.helpKey, QStringLiteral("searchbetween"));
    ASSERT_EQ(opener.texts.size(), 1);
    EXPECT_EQ(opener.texts.first(), QStringLiteral("a\r\nb\r\n")); // one line per text, a repeat once

    // Closed without the save button: nothing opens.
    QTimer::singleShot(0, &host, [&host] { host.reject(); });
    panel->run(QStringLiteral("Szövegkeresés tartományban"));
    // Still the one text of the confirmed run before.
    EXPECT_EQ(opener.texts.size(), 1);
}
