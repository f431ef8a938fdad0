/*
 * Runs the selection and jump commands around a caret on short texts and compares the result, with
 * selection or caret drawn into the text, against an expected string. Table rows go through run(),
 * which fills a new editor, sets the caret, runs the command and then draws the state read back
 * through the adaptor. Element commands depend on the language set in the definitions, so the
 * tests set it or leave it out on purpose. The later tests also call SelectionCommands without an
 * editor, to check the case rule and the action names.
 */
#include <gtest/gtest.h>

#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"

#include "LangTestSupport.h"
#include "editor/lang/EditorAdaptor.h"
#include "editor/lang/LangEditorCommands.h"
#include "core/TextTables.h"
#include "ScintillaOf.h"

namespace {
// "|" marks the caret in the input; the result shows a selection as «...» and a caret as "|".
QString run(LangDefinitions& defs, SelectionCommand cmd, const QString& marked, bool ctrl = false)
{
    DocEditor editor;
    sci(editor).setUtf8(true);
    // The input must hold a "|". Its index is also the caret's index in the cleaned text, because
    // removing it moves only what follows.
    const qsizetype caret = marked.indexOf('|');
    QString text = marked;
    text.remove(caret, 1);
    editor.buffer().setText(text);
    EditorAdaptor(&editor).setSelection(caret, 0);
    LangEditorCommands::runSelection(defs, &editor, cmd, ctrl);
    EditorAdaptor after(&editor);
    QString out = after.text();
    // Start and length count QString characters, not UTF-8 bytes: for "áb|c" in quotes the
    // selection must come back as start 5, length 3, although á takes two bytes.
    const qint64 s = after.selStart(), l = after.selLength();
    if (l == 0)
        return out.insert(s, '|');
    // The closing mark goes in first; putting the opening one at s first would shift the end by
    // one.
    return out.insert(s + l, QStringLiteral("»")).insert(s, QStringLiteral("«"));
}

struct Case
{
    SelectionCommand cmd;
    // With ctrl the selection also takes the delimiters: "(|)" gives "«()»" instead of an
    // unchanged caret.
    bool ctrl;
    const char* in;
    const char* out;
};
} // namespace

TEST(SelectionCommands, UnitsAroundTheCaret)
{
    FreshLangDefinitions fresh;
    fresh.defs.ActualProgLanguage = "html";
    using C = SelectionCommand;
    // The rows share one set of definitions but not an editor. A row whose output equals its input
    // means that the command found nothing and left the caret alone, as "(ab|c" does for want of a
    // partner. In the img rows the ">" inside the quoted alt value does not end the tag.
    const Case cases[] = {
        // Quoted text on the caret line.
        {C::Sel1, false, "x = \"áb|c\" y", "x = \"«ábc»\" y"},
        {C::Sel1, true, "x = 'áb|c' y", "x = «'ábc'» y"},
        {C::Goto1, false, "x = \"ab|c\" y", "x = \"|abc\" y"},
        {C::Goto2, false, "x = \"ab|c\" y", "x = \"abc|\" y"},
        {C::Sel1, false, "a|\"b\"", "a«\"»b\""}, // a quote right after the caret
        {C::Sel1, false, "no quotes| here", "no quotes| here"},
        // Bracket pairs.
        {C::Sel2, false, "f(a(b)c|)", "f(«a(b)c»)"}, // bracket after the caret, nested pair
        {C::Sel2, false, "(|)", "(|)"},
        {C::Sel2, true, "(|)", "«()»"},
        {C::Sel2, false, "(ab c|d ef)", "(«ab cd ef»)"}, // outward search
        {C::Sel2, false, "[(x) y|zzz]", "[«(x) yzzz»]"}, // a closed pair on the left
        {C::Goto3, false, "{ab|c}", "{|abc}"},
        {C::Goto4, false, "{ab|c}", "{abc|}"},
        {C::Sel2, false, "(ab|c", "(ab|c"}, // no partner
        // Elements.
        {C::Sel3, false, "<div><div>a</div>|b</div>", "<div><div>a</div>|b</div>"},
        {C::Sel5, false, "<div>|<div>a</div>b</div>", "<div>«<div>a</div>b»</div>"},
        {C::Sel3, false, "x<div>|<div>a</div>b</div>y", "x«<div><div>a</div>b</div>»y"},
        {C::Goto5, false, "x<div>|<p>a</p></div>y", "x|<div><p>a</p></div>y"},
        {C::Goto6, false, "x<div>|<p>a</p></div>y", "x<div><p>a</p></div>|y"},
        {C::Sel3, false, "<img alt=\"a > b\"| src=x>z", "«<img alt=\"a > b\" src=x>»z"},
        {C::Sel5, false, "<img alt=\"a > b\"| src=x>z", "<img alt=\"a > b\"| src=x>z"},
        {C::Sel3, false, "<DIV>x|</div>", "«<DIV>x</div>»"},
        {C::Sel3, false, "<a title=\"<b>|\">x</a>", "«<a title=\"<b>\">x</a>»"},
        // Past a line's end the caret takes the element the line's last end tag closes.
        {C::Sel3, false, "<ul>\n<li>one</li>|\n</ul>", "<ul>\n«<li>one</li>»\n</ul>"},
        {C::Sel3, false, "<ul>\n<li>one</li>  |\n</ul>", "<ul>\n«<li>one</li>»  \n</ul>"},
        {C::Sel3, false, "<div><div>a</div></div>|", "«<div><div>a</div></div>»"},
        {C::Sel3, false, "<p>a <b>b</b></p>|\r\n", "«<p>a <b>b</b></p>»\r\n"},
        {C::Goto5, false, "<ul>\n<li>a</li>|\n</ul>", "<ul>\n|<li>a</li>\n</ul>"},
        {C::Sel3, false, "<p>a</p>|b", "<p>a</p>|b"}, // inside the line the rule above stands
        {C::Sel3, false, "<p>a</p> b|", "<p>a</p> b|"},
        // Paragraphs.
        {C::Sel4, false, "a\n\nb\nc|", "a\n\n«b\nc»"},
        {C::Goto8, false, "a\n\nb|\nc", "a\n\nb\nc|"},
        {C::Goto7, false, "a\n\nb\nc|", "a\n|\nb\nc"},
        {C::Sel4, false, "a\n|b\nc\n\nd", "«a\nb\nc\n»\nd"},
        {C::Sel4, false, "a\n|\nb\n\nd", "a\n\n«b\n»\nd"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(fresh.defs, c.cmd, QString::fromUtf8(c.in), c.ctrl), QString::fromUtf8(c.out)) << c.in;
}

TEST(SelectionCommands, ElementsNeedALanguageAndFollowItsCaseRule)
{
    FreshLangDefinitions fresh;
    EXPECT_EQ(run(fresh.defs, SelectionCommand::Sel3, "<p>x|</p>"), QStringLiteral("<p>x|</p>")); // no language

    SelectionLanguage strict{true, "<", ">", "/", "br"};
    // Position 6 is just after the x: "<DIV>" takes 0 to 4 and x is 5. The whole element has 5 + 1
    // + 6 = 12 characters, the length expected below.
    TextSelection sel{6, 0};
    EXPECT_FALSE(SelectionCommands::apply(SelectionCommand::Sel3, "<DIV>x</div>", sel, false, QString(), strict));
    strict.caseSensitive = false;
    EXPECT_TRUE(SelectionCommands::apply(SelectionCommand::Sel3, "<DIV>x</div>", sel, false, QString(), strict));
    EXPECT_EQ(sel.start, 0);
    EXPECT_EQ(sel.length, 12);
}

TEST(SelectionCommands, CtrlTipIsShownForTheCommandsThatUseIt)
{
    FreshLangDefinitions fresh;
    run(fresh.defs, SelectionCommand::Sel2, "(a|)");
    ASSERT_FALSE(fresh.messages.shown.isEmpty());
    EXPECT_EQ(fresh.messages.shown.last().text, nrv::texts().tip(27));
    // Emptied so that the next check sees just what Goto3 shows.
    fresh.messages.shown.clear();
    run(fresh.defs, SelectionCommand::Goto3, "(a|)");
    EXPECT_TRUE(fresh.messages.shown.isEmpty());

    SelectionCommand cmd;
    EXPECT_TRUE(SelectionCommands::fromActionName("mi_goto7", &cmd));
    EXPECT_EQ(cmd, SelectionCommand::Goto7);
    EXPECT_FALSE(SelectionCommands::fromActionName("mi_goto9", &cmd));
}
