// The column edit and the formula panel of the input dialog.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "PanelTestSupport.h"
#include "TestSupport.h"
#include "editor/control/DocEditor.h"
#include "textops/panels/ColumnEdit.h"
#include "textops/panels/ColumnEditPanel.h"
#include "textops/panels/MathPanel.h"

TEST(ColumnEdit, ChangesEveryLineAtOneColumn)
{
    const QStringList lines{QStringLiteral("abcdef"), QStringLiteral("ab"), QString()};
    EXPECT_EQ(ColumnEdit::insert(lines, 3, QStringLiteral("x")),
              (QStringList{QStringLiteral("abcxdef"), QStringLiteral("abx"), QStringLiteral("x")}));
    EXPECT_EQ(ColumnEdit::backspace(lines, 3), (QStringList{QStringLiteral("abdef"), QStringLiteral("ab"), QString()}));
    EXPECT_EQ(ColumnEdit::deleteAt(lines, 1), (QStringList{QStringLiteral("acdef"), QStringLiteral("a"), QString()}));
    EXPECT_EQ(ColumnEdit::backspace(lines, 0), lines);
}

TEST(ColumnEditPanel, KeysInTheEditActOnAllLines)
{
    FakeDocument document;
    PanelTestHost host;
    auto* panel = static_cast<ColumnEditPanel*>(host.add(QStringLiteral("pColumnEdit"), new ColumnEditPanel(host, document)));
    panel->memo()->setPlainText(QStringLiteral("abc\nde"));
    panel->edit()->setText(QStringLiteral("abc"));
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
    editor.setText(QStringLiteral("x 2*(3+4) y"));
    editor.setSelStart(2);
    editor.setSelLength(7);
    panel->run(QStringLiteral("Képlet kiértékelés..."));
    EXPECT_EQ(editor.text(), QStringLiteral("x 2*(3+4) =14 y"));
    EXPECT_FALSE(host.isVisible());

    // A broken formula is said and nothing is inserted.
    editor.setText(QStringLiteral("2*(3"));
    editor.selectAll(true);
    panel->run(QString());
    EXPECT_EQ(editor.text(), QStringLiteral("2*(3"));
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_EQ(messages.shown.last().level, 3);

    // "=" twice with one formula logs one line.
    panel->formula()->setEditText(QStringLiteral("1+1"));
    EXPECT_TRUE(panel->evaluate(false));
    EXPECT_TRUE(panel->evaluate(false));
    EXPECT_EQ(panel->log()->toPlainText().count(QStringLiteral("1+1 = 2")), 1);
}
