/*
 * Drives the translation editor, the command that opens it and the functions that collect and
 * apply window texts, with made-up rows in place of the program's windows. Rows come from the fake
 * into the editor's grids; text set in the memo goes back through a commit to the fake, and
 * through a save into a language file in a temporary folder. A second editor on the same path then
 * has to load what the first one wrote. The text tables are one instance shared by the whole
 * process, so the test that changes a line puts it back.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QMainWindow>
#include <QScopeGuard>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>

#include "TestSupport.h"
#include "tools/translation/LanguageFile.h"
#include "tools/translation/Translation.h"
#include "tools/translation/TranslationWindow.h"
#include "core/TextTables.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/windows/WindowTable.h"
#include "tools/translation/InterfaceTranslation.h"

namespace {
// Each row holds window, component, caption, hint and list text. Only row 0 has a hint, so the
// walk over untranslated cells goes from column 2 to column 3 there, while in the other rows only
// the caption waits.
QVector<QStringList> collected(int count)
{
    QVector<QStringList> rows;
    for (int i = 0; i < count; ++i)
        rows.append({"frmMain", QStringLiteral("mi_c%1").arg(i), QStringLiteral("Felirat %1").arg(i), i == 0 ? "Súgó %s" : "", ""});
    return rows;
}

// The program's windows as a test gives them: collected rows of its own, applied rows kept.
class FakeTargets : public TranslationTargets
{
public:
    // Nothing to create: the rows are invented, so no real window has to exist before they are
    // collected.
    void createAllWindows() override {}
    QVector<QStringList> collectedRows() override
    {
        // Counted so that a test can tell a reused editor from one that collected its rows again.
        ++collections;
        return collected(rows);
    }
    bool apply(const LanguageRow& row) override
    {
        // Every row is kept and reported as applied, so a test reads from the list what the editor
        // handed over and in which order.
        applied.append(row);
        return true;
    }
    // One row short of the 100 with which the tests see a save succeed; a test that needs a file
    // raises it before making the editor.
    int rows = 99;
    int collections = 0;
    QList<LanguageRow> applied;
};
} // namespace

TEST(TranslationWindow, TranslatesSavesOnlyAWholeGridAndLoadsItBack)
{
    FakeSettings settings;
    FakeMessages messages;
    QTemporaryDir dir;
    const QString path = dir.filePath("en.lng");
    FakeTargets targets;
    QList<LanguageRow>& applied = targets.applied;
    // References into the fake: setting rows to 100 below changes what the next editor collects,
    // and clearing applied empties the fake's own list.
    int& rows = targets.rows;
    {
        TranslationWindow editor(nullptr, targets);
        editor.destinationEdit()->setText(path);
        editor.start(); // the destination does not exist yet: said, and no cell chosen
        EXPECT_FALSE(messages.shown.isEmpty());
        editor.nextUntranslated();
        // The first cell waiting for a translation is the first caption.
        EXPECT_EQ(editor.translationGrid()->currentRow(), 0);
        EXPECT_EQ(editor.translationGrid()->currentColumn(), 2);
        // The memo edits the current cell, so the call to nextUntranslated before it decides that
        // this text becomes the caption of row 0.
        editor.translationMemo()->setPlainText(QStringLiteral("Caption 0"));
        EXPECT_TRUE(editor.commitCurrentRow());
        ASSERT_FALSE(applied.isEmpty());
        EXPECT_EQ(applied.last().caption, QStringLiteral("Caption 0"));
        // Ctrl+Enter moves on to the hint, the next cell with a source and no translation.
        editor.nextUntranslated();
        EXPECT_EQ(editor.translationGrid()->currentColumn(), 3);
        editor.translationMemo()->setPlainText(QStringLiteral("Help\nline"));
        EXPECT_FALSE(editor.save(true)); // 99 rows: never written
        EXPECT_FALSE(QFile::exists(path));
    }
    rows = 100;
    {
        TranslationWindow editor(nullptr, targets);
        editor.destinationEdit()->setText(path);
        editor.start();
        // With 100 rows the components run from mi_c0 to mi_c99, so row 99 is the last one and
        // column 2 its caption.
        editor.translationGrid()->setCurrentCell(99, 2);
        editor.translationMemo()->setPlainText(QStringLiteral("Last"));
        // There is no commitCurrentRow before this save: text still standing in the memo has to
        // reach the file as well.
        EXPECT_TRUE(editor.save(true));
        QStringList lines;
        ASSERT_TRUE(LanguageFile::read(path, &lines));
        EXPECT_TRUE(LanguageFile::isValid(lines));
        EXPECT_TRUE(lines.contains(QStringLiteral("mi_c99.Caption=Last")));
    }
    // Loading it applies the translated rows; the last component is found as well as the first.
    applied.clear();
    TranslationWindow again(nullptr, targets);
    again.destinationEdit()->setText(path);
    again.start();
    EXPECT_EQ(again.translationGrid()->item(99, 2)->text(), QStringLiteral("Last"));
    // Stops here if nothing was applied, because last() must not be called on an empty list.
    ASSERT_FALSE(applied.isEmpty());
    EXPECT_EQ(applied.last().component, QStringLiteral("mi_c99"));
}

// The command makes the editor in the window table once, over the program's windows, and shows
// it again after it was closed.
TEST(TranslationWindow, TheCommandMakesTheEditorOnceAndShowsIt)
{
    FakeSettings settings;
    FakeMessages messages;
    QMainWindow window;
    ActionRegistry actions;
    actions.build(&window, ActionRegistry::defaultTable());
    WindowTable windows(&window);
    FakeTargets targets;
    InterfaceTranslation translation(actions, windows, targets, nullptr);
    actions.trigger(cmd::mi_programtranslate);
    // The cast gives null for a missing window and for one of another class, so the assertion
    // below covers both.
    auto* editor = qobject_cast<TranslationWindow*>(windows.window(InterfaceTranslation::windowName()));
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->parentWidget(), &window);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->sourceGrid()->rowCount(), targets.rows);
    editor->hide();
    actions.trigger(cmd::mi_programtranslate);
    // The same pointer shows that the hidden editor was reused, and the single collection below
    // that its grid was not filled a second time.
    EXPECT_EQ(windows.window(InterfaceTranslation::windowName()), editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(targets.collections, 1);
}

// The expected states: 3 for no source text, 2 for a source without translation, 1 for a
// translation that lost a special part of the source, 0 for a good one. "Loading" lacks the %s of
// its source and gets 1, "Loading %s" gets 0; a lost | or & also gives 1.
TEST(TranslationWindow, CellStates)
{
    const struct
    {
        const char* source;
        const char* translation;
        int state;
    } cases[] = {
        {"", "", 3},       {"Mentés", "", 2},    {"Mentés", "Save", 0}, {"%s betöltése", "Loading", 1}, {"%s betöltése", "Loading %s", 0},
        {"A|B", "A B", 1}, {"&Fájl", "File", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TranslationWindow::cellState(QString::fromUtf8(c.source), QString::fromUtf8(c.translation)), c.state) << c.source;
}

TEST(TranslationWindow, TextTablesHaveTabsOfTheirOwnAndSectionsInTheFile)
{
    FakeSettings settings;
    FakeMessages messages;
    QTemporaryDir dir;
    const QString path = dir.filePath("en.lng");
    FakeTargets targets;
    targets.rows = 100;
    TextTables& tables = TextTables::instance();
    // value() gives an empty string for a line that is not there, which the assertion below
    // catches before anything is changed.
    const QString original = TextTables::designLines(TextTables::Messages).value(38);
    ASSERT_FALSE(original.isEmpty());
    // Runs on every way out, a failed ASSERT included, so later tests in the process find the
    // built-in line again.
    const auto restore = qScopeGuard([&] { tables.setLine(TextTables::Messages, 38, original); });
    // Column 1 holds the line's number, which need not equal its row; -1 means that no row carries
    // it.
    const auto rowOf = [](QTableWidget* grid, const QString& number) {
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 1)->text() == number)
                return r;
        return -1;
    };
    {
        TranslationWindow editor(nullptr, targets);
        editor.destinationEdit()->setText(path);
        editor.start();
        QTableWidget* source = editor.tableSourceGrid(QStringLiteral("Messages"));
        ASSERT_NE(source, nullptr);
        const int row = rowOf(source, QStringLiteral("38"));
        ASSERT_GE(row, 0);
        EXPECT_EQ(source->item(row, 2)->text(), original);
        // Committed, the line replaces the running program's message.
        editor.showTab(1);
        editor.tableTranslationGrid(QStringLiteral("Messages"))->setCurrentCell(row, 2);
        editor.translationMemo()->setPlainText(QStringLiteral("Save the changes?"));
        EXPECT_TRUE(editor.commitCurrentRow());
        EXPECT_EQ(tables.line(TextTables::Messages, 38), QStringLiteral("Save the changes?"));
        ASSERT_TRUE(editor.save(true));
    }
    QStringList lines;
    ASSERT_TRUE(LanguageFile::read(path, &lines));
    EXPECT_TRUE(lines.contains(QStringLiteral("[Messages]")));
    EXPECT_TRUE(lines.contains(QStringLiteral("38.Caption=Save the changes?")));

    // Loaded again at start (and in the editor), the file's line comes back.
    tables.setLine(TextTables::Messages, 38, original);
    EXPECT_EQ(Translation::applyTextTables(LanguageFile::parse(lines)), 1);
    EXPECT_EQ(tables.line(TextTables::Messages, 38), QStringLiteral("Save the changes?"));
    tables.setLine(TextTables::Messages, 38, original);
    TranslationWindow again(nullptr, targets);
    again.destinationEdit()->setText(path);
    again.start();
    QTableWidget* translated = again.tableTranslationGrid(QStringLiteral("Messages"));
    EXPECT_EQ(translated->item(rowOf(translated, QStringLiteral("38")), 2)->text(), QStringLiteral("Save the changes?"));
    // The source column stays the built-in text even though the program now shows the translation.
    EXPECT_EQ(again.tableSourceGrid(QStringLiteral("Messages"))->item(rowOf(translated, QStringLiteral("38")), 2)->text(), original);
}

TEST(Translation, CollectsNamedComponentsWithTextsDepthFirst)
{
    QWidget window;
    auto* panel = new QWidget(&window);
    panel->setObjectName(QStringLiteral("p_panel")); // holds no text of its own
    auto* label = new QLabel(QStringLiteral("Név"), panel);
    label->setObjectName(QStringLiteral("lbl_name"));
    auto* edit = new QLineEdit(&window);
    edit->setObjectName(QStringLiteral("edt_name"));
    edit->setToolTip(QStringLiteral("csak hint"));
    auto* empty = new QLineEdit(&window);
    empty->setObjectName(QStringLiteral("edt_empty"));
    auto* plain = new QLabel(QStringLiteral("nincs aláhúzás"), &window);
    plain->setObjectName(QStringLiteral("plainlabel"));
    auto* list = new QListWidget(&window);
    list->setObjectName(QStringLiteral("lst_items"));
    list->addItems({QStringLiteral("egy"), QStringLiteral("kettő")});

    TranslationGrids g;
    // Three of the six named widgets remain: p_panel and edt_empty have no text, and plainlabel
    // has a text but no underscore in its name. The label inside the panel comes before edt_name,
    // the window's next child, which is the depth-first order.
    Translation::collectWindowTexts(&window, QStringLiteral("frmx"), g);
    ASSERT_EQ(g.captionRows.size(), 3);
    EXPECT_EQ(g.captionRows[0],
              (QStringList{QStringLiteral("frmx"), QStringLiteral("lbl_name"), QStringLiteral("Név"), QString(), QString()}));
    EXPECT_EQ(g.captionRows[1],
              (QStringList{QStringLiteral("frmx"), QStringLiteral("edt_name"), QString(), QStringLiteral("csak hint"), QString()}));
    // A list's items share one cell, joined by CR LF, the same form in which applyTranslatedText
    // takes them.
    EXPECT_EQ(g.captionRows[2][4], QStringLiteral("egy\r\nkettő"));
    ASSERT_EQ(g.translationRows.size(), 3);
    // Translation rows follow the order of the caption rows; only window and component are
    // compared here.
    EXPECT_EQ(g.translationRows[1].mid(0, 2), (QStringList{QStringLiteral("frmx"), QStringLiteral("edt_name")}));
}

TEST(Translation, AppliesTextsByKindAndRefusesUnknownNames)
{
    QWidget main;
    auto* action = new QAction(QStringLiteral("Mentés"), &main);
    action->setObjectName(QStringLiteral("mi_save"));
    auto* list = new QListWidget(&main);
    list->setObjectName(QStringLiteral("lst_items"));
    auto* plain = new QWidget(&main);
    plain->setObjectName(QStringLiteral("w_plain"));

    EXPECT_TRUE(Translation::applyTranslatedText(&main, QStringLiteral("frmMain"), QStringLiteral("mi_save"), QStringLiteral("Save"),
                                                 QStringLiteral("Saves"), QString()));
    EXPECT_EQ(action->text(), QStringLiteral("Save"));
    EXPECT_EQ(action->toolTip(), QStringLiteral("Saves"));
    // The CR LF text is split into items: "one\r\ntwo" fills the empty list with two. The window
    // name "any" does not hinder it.
    EXPECT_TRUE(
        Translation::applyTranslatedText(&main, QStringLiteral("any"), QStringLiteral("lst_items"), {}, {}, QStringLiteral("one\r\ntwo")));
    EXPECT_EQ(list->count(), 2);
    // Three refusals: a widget that exists but is of a kind without translatable text, a component
    // that does not exist, and an empty window name even though mi_save is there.
    EXPECT_FALSE(Translation::applyTranslatedText(&main, QStringLiteral("frmMain"), QStringLiteral("w_plain"), {}, {}, {}));
    EXPECT_FALSE(Translation::applyTranslatedText(&main, QStringLiteral("frmMain"), QStringLiteral("mi_none"), {}, {}, {}));
    EXPECT_FALSE(Translation::applyTranslatedText(&main, QString(), QStringLiteral("mi_save"), {}, {}, {}));
}
