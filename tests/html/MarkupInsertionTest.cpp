// The insertion routine of the HTML tools: carried-over attributes, wrapping, the caret and the
// selection afterwards, and the targets it tries before the document.
#include <gtest/gtest.h>

#include "PanelTestSupport.h"
#include "../editor/WindowHostTestSupport.h"
#include "TestSupport.h"
#include "core/settings/CodeTemplates.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "html/insertion/MarkupInserter.h"
#include "html/insertion/MarkupText.h"
#include "editor/commands/InsertTextModifier.h"

TEST(MarkupText, ExtraAttributesGoBeforeTheFinalCloseWithOneBlankEachSide)
{
    struct Case
    {
        const char* code;
        const char* extra;
        const char* expected;
    };
    const Case cases[] = {
        {"<hr>", "noshade", "<hr noshade>"},
        {"<img src=\"a.png\" />", " alt=\"x\"\n", "<img src=\"a.png\" alt=\"x\" />"},
        {"<img src=\"a.png\"/>", "alt=\"x\"", "<img src=\"a.png\" alt=\"x\" />"},
        {"text", "noshade", "text"}, // no final ">": nothing added
        {"<b  >", "", "<b>"},        // blanks before the final ">" go
        {"<p>x</p>", "", "<p>x</p>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(markupText::withExtraAttributes(QString::fromUtf8(c.code), QString::fromUtf8(c.extra)), QString::fromUtf8(c.expected))
            << c.code;
}

TEST(MarkupText, ASelectionIsWrappedAndTheCaretGoesBeforeTheLastTag)
{
    using markupText::wrapSelection;
    const QString br = QStringLiteral("<br />");
    auto w = wrapSelection(QStringLiteral("<b></b>"), QString(), -1, br);
    EXPECT_EQ(w.text, QStringLiteral("<b></b>"));
    EXPECT_EQ(w.caretBack, 4);
    w = wrapSelection(QStringLiteral("<b></b>"), QStringLiteral("szó"), -1, br);
    EXPECT_EQ(w.text, QStringLiteral("<b>szó</b>"));
    EXPECT_EQ(w.caretBack, 0);
    w = wrapSelection(QStringLiteral("<BR />"), QStringLiteral("szó"), 0, br); // replaced, not wrapped
    EXPECT_EQ(w.text, QStringLiteral("<BR />"));
    w = wrapSelection(QStringLiteral("abc"), QString(), -1, br); // no "<": the caret stays after it
    EXPECT_EQ(w.caretBack, 0);
}

namespace {
struct RecordingTarget : MarkupTarget
{
    bool takes = false;
    QStringList taken;
    bool takesMarkup() const override { return takes; }
    void takeMarkup(const QString& code) override { taken.append(code); }
};

struct FakeTable : CellEditorTarget
{
    DocEditor* cell = nullptr;
    bool shown = true;
    bool active = true;
    bool tableShown() const override { return shown; }
    bool cellEditorActive() const override { return active; }
    DocEditor* cellEditor() const override { return cell; }
};

struct InsertionFixture
{
    FakeSettings settings;
    FakeMessages messages;
    FakeDocument document;
    DocEditor editor;
    MarkupInserter inserter{document};

    InsertionFixture()
    {
        nrv::codeTemplates().templates = CodeTemplates::builtinTemplates();
        settings.values[Setting::ReferencesSelectAfterInsert] = QStringLiteral("1");
        settings.values[Setting::EdithelpHighlightOpenEndTags] = QStringLiteral("1");
        document.editorWidget = &editor;
        editor.buffer().setText(QStringLiteral("alma szó körte"));
    }
    void select(int from, int length)
    {
        editor.setSelStart(from);
        editor.setSelLength(length);
    }
};
} // namespace

TEST(MarkupInserter, CaretAndSelectionFollowTheRequest)
{
    InsertionFixture f;
    // No selection, caret rule -1: the caret between the tags, nothing selected.
    f.editor.setSelStart(0);
    f.inserter.insertMarkup({.code = QStringLiteral("<b></b>"), .caretBack = -1});
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("<b></b>alma szó körte"));
    EXPECT_EQ(f.editor.selStart(), 3);
    EXPECT_EQ(f.editor.selLength(), 0);
    // The line break with no caret rule: what went in stays selected (setting 250).
    f.editor.setSelStart(7);
    f.inserter.insertMarkup({.code = QStringLiteral("<br />")});
    EXPECT_EQ(f.editor.selStart(), 7);
    EXPECT_EQ(f.editor.selLength(), 6);
    // Setting 250 off: the caret after the text.
    f.settings.values[Setting::ReferencesSelectAfterInsert] = QStringLiteral("0");
    f.editor.setSelStart(0);
    f.inserter.insertMarkup({.code = QStringLiteral("<hr>")});
    EXPECT_EQ(f.editor.selStart(), 4);
    EXPECT_EQ(f.editor.selLength(), 0);
    // The open and end tag marks' setting is back as it was.
    EXPECT_EQ(f.settings.values.value(Setting::EdithelpHighlightOpenEndTags), QStringLiteral("1"));
}

TEST(MarkupInserter, ASelectionIsReplacedByTheToolsAndWrappedAtTheCaret)
{
    InsertionFixture f;
    f.select(5, 3); // "szó"
    f.inserter.insertMarkup({.code = QStringLiteral("<i>szó</i>")});
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("alma <i>szó</i> körte"));
    EXPECT_EQ(f.editor.selLength(), 10); // selected after the replacement
    // The universal menu's insertion wraps the selection and selects the whole.
    f.editor.buffer().setText(QStringLiteral("alma szó körte"));
    f.select(5, 3);
    f.inserter.insertAtCaret({.code = QStringLiteral("<b></b>"), .caretBack = -1});
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("alma <b>szó</b> körte"));
    EXPECT_EQ(f.editor.selStart(), 5);
    EXPECT_EQ(f.editor.selLength(), 10);
    // The whole text without a selection, the caret back where it was.
    f.editor.setSelStart(3);
    f.inserter.insertMarkup({.code = QStringLiteral("<p>új</p>"), .wholeText = true});
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("<p>új</p>"));
    EXPECT_EQ(f.editor.selStart(), 3);
}

TEST(MarkupInserter, NothingGoesInWhereNothingMay)
{
    InsertionFixture f;
    const QString before = f.editor.buffer().text();
    f.inserter.insertMarkup({.code = QString()});
    f.editor.setReadOnly(true);
    f.inserter.insertMarkup({.code = QStringLiteral("<b></b>")});
    f.editor.setReadOnly(false);
    f.inserter.setSuppressed(MarkupInserter::Suppression::TemplatePick, true);
    f.inserter.insertMarkup({.code = QStringLiteral("<b></b>")});
    EXPECT_EQ(f.editor.buffer().text(), before);
    f.inserter.setSuppressed(MarkupInserter::Suppression::TemplatePick, false);

    // A re-edited tag's extra attributes go with the next markup; outside modify mode they go.
    f.editor.setSelStart(0);
    f.inserter.setExtraAttributes(QStringLiteral("noshade"), true);
    f.inserter.insertMarkup({.code = QStringLiteral("<hr>")});
    EXPECT_TRUE(f.editor.buffer().text().startsWith(QStringLiteral("<hr noshade>")));
    f.inserter.setExtraAttributes(QStringLiteral("noshade"), false);
    f.editor.setSelStart(0);
    f.inserter.insertMarkup({.code = QStringLiteral("<hr>")});
    EXPECT_TRUE(f.editor.buffer().text().startsWith(QStringLiteral("<hr><hr noshade>")));
}

TEST(MarkupInserter, TargetsAheadOfTheDocumentAndTheCellEditorTakeItFirst)
{
    InsertionFixture f;
    const QString before = f.editor.buffer().text();
    RecordingTarget page;
    page.takes = true;
    f.inserter.addTarget(&page);
    f.inserter.insertMarkup({.code = QStringLiteral("<b></b>")});
    EXPECT_EQ(page.taken, QStringList{QStringLiteral("<b></b>")});
    EXPECT_EQ(f.editor.buffer().text(), before);
    page.takes = false;

    // The cell editor had the focus last: the markup goes into the cell, the table's own code
    // into the document.
    DocEditor cell;
    FakeTable table;
    table.cell = &cell;
    f.inserter.setCellEditorTarget(&table);
    f.inserter.insertMarkup({.code = QStringLiteral("<b></b>"), .caretBack = -1});
    EXPECT_EQ(cell.buffer().text(), QStringLiteral("<b></b>"));
    EXPECT_EQ(cell.selStart(), 3);
    EXPECT_EQ(f.editor.buffer().text(), before);
    f.editor.setSelStart(0);
    f.inserter.insertMarkup({.code = QStringLiteral("<table></table>"), .toDocument = true});
    EXPECT_TRUE(f.editor.buffer().text().startsWith(QStringLiteral("<table></table>")));
    // With the table page hidden and no document, the text only goes to the display panel.
    table.shown = false;
    f.document.editorWidget = nullptr;
    f.settings.values[Setting::EditorTextToLog] = QStringLiteral("1");
    f.inserter.insertMarkup({.code = QStringLiteral("<u></u>")});
    EXPECT_EQ(cell.buffer().text(), QStringLiteral("<b></b>"));
    ASSERT_FALSE(f.messages.shown.isEmpty());
    EXPECT_EQ(f.messages.shown.last().text, QStringLiteral("<u></u>"));
    EXPECT_EQ(f.messages.shown.last().kind, QStringLiteral("report"));
}

namespace {
struct FakeTabs : InsertionTabs
{
    QWidget* active = nullptr;
    QList<QWidget*> activated;
    int previewsLeft = 0;
    std::function<void(QWidget*)> onActivate;
    QWidget* activeTab() const override { return active; }
    void activateTab(QWidget* tab) override
    {
        activated << tab;
        active = tab;
        if (onActivate)
            onActivate(tab);
    }
    void leavePreview() override { ++previewsLeft; }
};
} // namespace

// A dialog opened from a document inserts there even when the active tab has no editor by then
// (a browser tab); a preview over the editor goes first.
TEST(MarkupInserter, DialogMarkupGoesBackToTheTabTheDialogCameFrom)
{
    InsertionFixture f;
    FakeTabs tabs;
    QWidget documentTab;
    QWidget browserTab;
    f.editor.show(); // a document editor on its page
    f.inserter.setTabs(&tabs);
    f.inserter.setDialogOrigin(&documentTab);
    tabs.active = &browserTab;
    f.document.editorWidget = nullptr;
    tabs.onActivate = [&](QWidget* tab) { f.document.editorWidget = tab == &documentTab ? &f.editor : nullptr; };
    f.editor.setSelStart(0);
    f.inserter.insertMarkup({.code = QStringLiteral("<hr>")});
    EXPECT_EQ(tabs.activated, QList<QWidget*>{&documentTab});
    EXPECT_TRUE(f.editor.buffer().text().startsWith(QStringLiteral("<hr>")));
    EXPECT_EQ(tabs.previewsLeft, 0);

    // The origin tab is gone: nothing is activated and nothing inserted.
    {
        QWidget closedTab;
        f.inserter.setDialogOrigin(&closedTab);
    }
    tabs.activated.clear();
    tabs.active = &browserTab;
    f.document.editorWidget = nullptr;
    f.inserter.insertMarkup({.code = QStringLiteral("<hr>")});
    EXPECT_TRUE(tabs.activated.isEmpty());

    // The editor hidden under its preview comes back before the markup goes in.
    f.document.editorWidget = &f.editor;
    f.editor.hide();
    f.inserter.insertMarkup({.code = QStringLiteral("<br />")});
    EXPECT_EQ(tabs.previewsLeft, 1);
}

// The insert-text modifier changes the tools' markup as it changes pasted text: the last line
// keeps its break only at a caret in the first column.
TEST(MarkupInserter, TheInsertModifierWrapsEveryLineOfTheMarkup)
{
    InsertionFixture f;
    QList<bool> atLineStart;
    f.inserter.setInsertModifier([&](const QString& code, bool lineStart, const QString& lineEnd) {
        atLineStart << lineStart;
        InsertTextModification m{.beforeOn = true, .before = QStringLiteral("> "), .afterOn = false, .after = {}};
        SpecialCodeSources codes;
        codes.lineEnd = lineEnd;
        return m.apply(code, !lineStart, codes);
    });
    f.editor.buffer().setLineEndMode(LineEnd::LF);
    f.editor.buffer().setText(QStringLiteral("x"));
    f.editor.setSelStart(1);
    f.inserter.insertMarkup({.code = QStringLiteral("<p>\n</p>"), .select = false});
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("x> <p>\n> </p>"));
    f.editor.buffer().setText(QString());
    f.inserter.insertMarkup({.code = QStringLiteral("<hr>"), .select = false});
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("> <hr>\n"));
    EXPECT_EQ(atLineStart, (QList<bool>{false, true}));
    // The targets ahead of the document get the markup as the tool made it.
    RecordingTarget find;
    find.takes = true;
    f.inserter.addTarget(&find);
    f.inserter.insertMarkup({.code = QStringLiteral("<b>")});
    EXPECT_EQ(find.taken, QStringList{QStringLiteral("<b>")});
}

// A replaced selection with a named caret place (a clip's "|") puts the caret there.
TEST(MarkupInserter, APositiveCaretStepPlacesTheCaretAfterAReplacedSelection)
{
    InsertionFixture f;
    f.select(5, 3); // "szó"
    f.inserter.insertMarkup({.code = QStringLiteral("<p>szó</p>"), .caretBack = 7});
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("alma <p>szó</p> körte"));
    EXPECT_EQ(f.editor.selStart(), 8);
    EXPECT_EQ(f.editor.selLength(), 0);
}

#include <QMainWindow>

#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "editor/lang/LangDefinitions.h"
#include "html/insertion/TemplateInsertion.h"

namespace {
struct TemplateFixture : InsertionFixture
{
    QMainWindow window;
    ActionRegistry actions;
    LangDefinitions defs;
    Qt::KeyboardModifiers keys = Qt::NoModifier;
    // The table editor, its grid or cell editor focused or not.
    struct Table : CellEditorTarget
    {
        bool tableShown() const override { return true; }
        bool cellEditorActive() const override { return false; }
        DocEditor* cellEditor() const override { return nullptr; }
        bool tableFocused() const override { return focused; }
        bool focused = false;
    } table;
    QStringList opened; // the template editor's runs: "entry N" or "files"
    int editorAnswer = 0;
    TemplateInsertion templates{inserter, document, defs, actions};

    TemplateFixture()
    {
        settings.values[Setting::EditorBorderChars] = QStringLiteral("1");
        settings.values[Setting::EditorBorderChar] = QStringLiteral("'");
        actions.build(&window, ActionRegistry::defaultTable());
        actions.forArea<Area::Editor>().handle(cmd::mi_cdechange, &window, [this] {
            opened << QStringLiteral("entry %1").arg(nrv::codeTemplates().lastUsed);
            nrv::codeTemplates().editorResult = editorAnswer;
        });
        actions.forArea<Area::Editor>().handle(cmd::mi_cdechange2, &window, [this] { opened << QStringLiteral("files"); });
        templates.setModifierSource([this] { return keys; });
        templates.setTable(&table);
        editor.buffer().setText(QString());
    }
};
} // namespace

TEST(TemplateInsertion, EntriesAreFilledWrappedAndInsertedAtTheCaret)
{
    TemplateFixture f;
    EXPECT_EQ(f.templates.insertTemplate(3, QString(), {.caretBack = -1}), QStringLiteral("<b></b>"));
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("<b></b>"));
    EXPECT_EQ(f.editor.selStart(), 3);
    EXPECT_EQ(nrv::codeTemplates().lastUsed, 3);
    // Quoted and plain markers; a marker without a value goes.
    const QString font = f.templates.insertTemplate(17, QStringLiteral("face=Arial|size=|color=#FF0000"), {.insert = false});
    EXPECT_EQ(font, QStringLiteral("<font face='Arial' color='#FF0000'>"));
    EXPECT_EQ(f.templates.unfilledTemplate(3, QStringLiteral("szó")), QStringLiteral("<b>szó</b>"));
    EXPECT_EQ(TemplateInsertion::wrapped(QStringLiteral("x"), QStringLiteral("abc")), QStringLiteral("xabc"));
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("<b></b>")); // nothing more went in
    // Variables are expanded in what is inserted, not in what is returned.
    nrv::codeTemplates().templates << QStringLiteral("[90 - Test]") << QStringLiteral("<p>$SeletedText$</p>");
    f.editor.buffer().setText(QStringLiteral("alma"));
    f.select(0, 4);
    EXPECT_EQ(f.templates.insertTemplate(90, QString()), QStringLiteral("<p>$SeletedText$</p>"));
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("<p>alma</p>"));
}

TEST(TemplateInsertion, ShiftOpensTheEntryAndCtrlTheFilesInsteadOfInserting)
{
    TemplateFixture f;
    f.keys = Qt::ShiftModifier;
    EXPECT_EQ(f.templates.insertTemplate(3, QString()), QString());
    EXPECT_EQ(f.opened, QStringList{QStringLiteral("entry 3")});
    EXPECT_TRUE(f.editor.buffer().text().isEmpty());
    // Taken from the editor: the (changed) entry goes in.
    f.editorAnswer = 1;
    EXPECT_EQ(f.templates.insertTemplate(3, QString()), QStringLiteral("<b></b>"));
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("<b></b>"));
    f.keys = Qt::ControlModifier;
    EXPECT_EQ(f.templates.insertTemplate(4, QString()), QString());
    EXPECT_EQ(f.opened.last(), QStringLiteral("files"));
    // The keys do nothing for a tool that says so, once after the recent-commands menu, and
    // while the table editor has the focus.
    f.opened.clear();
    f.editor.buffer().setText(QString());
    // (Each insertion leaves its text selected: the caret goes to the end for the next.)
    f.templates.insertTemplate(3, QString(), {.noEdit = true});
    f.editor.setSelStart(f.editor.buffer().textLength());
    f.templates.skipTemplateKeysOnce();
    f.templates.insertTemplate(3, QString());
    f.editor.setSelStart(f.editor.buffer().textLength());
    f.table.focused = true;
    f.templates.insertTemplate(3, QString());
    EXPECT_TRUE(f.opened.isEmpty());
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("<b></b><b></b><b></b>"));
}

TEST(TemplateInsertion, ADialogRunsUnlessShiftAsksForItsTemplate)
{
    TemplateFixture f;
    EXPECT_TRUE(f.templates.dialogMayRun(21, true));
    f.keys = Qt::ShiftModifier;
    EXPECT_FALSE(f.templates.dialogMayRun(21, true));
    EXPECT_EQ(f.opened, QStringList{QStringLiteral("entry 21")});
    f.templates.skipTemplateKeysOnce();
    EXPECT_TRUE(f.templates.dialogMayRun(21, true));
    EXPECT_FALSE(f.templates.dialogMayRun(21, false)); // asked for without Shift
}
