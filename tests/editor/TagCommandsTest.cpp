/*
 * Runs the tag commands and the tag parser on short texts and compares the outcome with strings
 * that show the caret or selection as marks. Most command tests build a small editor from such a
 * marked string, call the command, and read the text and selection back in the same notation.
 * FreshLangDefinitions carries the language, the settings and the list of shown messages, and a
 * test changes these between calls, so the steps inside one test depend on their order. The parser
 * and the copied texts are tested on plain strings, without an editor.
 */
#include <gtest/gtest.h>

#include <Qsci/qscilexerhtml.h>
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/control/EditorLook.h"

#include "LangTestSupport.h"
#include "editor/lang/EditorAdaptor.h"
#include "editor/lang/LangEditorCommands.h"
#include "editor/lang/TagParser.h"
#include "core/TextTables.h"
#include "ScintillaOf.h"

namespace {
// In the text given and read back, '|' is the caret and «…» a selection. Only the first '|' is
// taken out as the mark; a text without one starts with the caret at 0.
struct Editor
{
    DocEditor editor;
    explicit Editor(const QString& marked)
    {
        sci(editor).setUtf8(true);
        sci(editor).setEolMode(QsciScintilla::EolUnix);
        // The mark's own index is the caret's position once the mark is removed: "a|b" gives caret
        // 1 in "ab".
        const qsizetype caret = marked.indexOf('|');
        QString text = marked;
        if (caret >= 0)
            text.remove(caret, 1);
        editor.buffer().setText(text);
        EditorAdaptor(&editor).setSelection(caret < 0 ? 0 : caret, 0);
    }
    // The marks show the selection's extent, not which of its ends holds the caret.
    QString marked()
    {
        EditorAdaptor a(&editor);
        QString out = a.text();
        if (a.selLength() == 0)
            return out.insert(a.selStart(), '|');
        // The closing mark goes in first: inserting the opening one earlier would shift the end by
        // one.
        return out.insert(a.selStart() + a.selLength(), QStringLiteral("»")).insert(a.selStart(), QStringLiteral("«"));
    }
};
} // namespace

TEST(TagCommands, EndTagOfTheOpenElement)
{
    FreshLangDefinitions fresh;
    fresh.defs.ActualProgLanguage = "html";
    // Each pair is the text before and after. Closed elements, tags without an end such as br and
    // img, comments and declarations are passed over, and </P> closes <p>. In the last pair the
    // one </div> closes the inner div, so the outer one is still open.
    const QList<QPair<QString, QString>> cases = {
        {"<ul><li>x</li>|", "<ul><li>x</li></ul>|"},
        {"<div class=\"a\"><p>x</P><br><img src=x>|", "<div class=\"a\"><p>x</P><br><img src=x></div>|"},
        {"<div><!-- <p> -->|", "<div><!-- <p> --></div>|"},
        {"<?xml x?><!DOCTYPE html><body>|", "<?xml x?><!DOCTYPE html><body></body>|"},
        {"<div><div></div>|", "<div><div></div></div>|"},
    };
    for (const auto& c : cases) {
        Editor e(c.first);
        EXPECT_TRUE(LangEditorCommands::searchTag(fresh.defs, &e.editor, true)) << qPrintable(c.first);
        EXPECT_EQ(e.marked(), c.second);
    }

    // With nothing open the command returns false, leaves the text alone and shows general text
    // 258.
    Editor lone("<br>|");
    EXPECT_FALSE(LangEditorCommands::searchTag(fresh.defs, &lone.editor, true));
    EXPECT_EQ(lone.marked(), QStringLiteral("<br>|"));
    EXPECT_EQ(fresh.messages.shown.last().text, nrv::texts().general(258));

    // Message 258 from the case above would make the loop below fail, so the list is emptied
    // first.
    fresh.messages.shown.clear();
    // The caret stands inside an unfinished tag: nothing is inserted, and message 258 must not
    // appear either.
    Editor inside("<p><div cl|");
    EXPECT_FALSE(LangEditorCommands::searchTag(fresh.defs, &inside.editor, true));
    EXPECT_EQ(inside.marked(), QStringLiteral("<p><div cl|"));
    for (const auto& m : fresh.messages.shown)
        EXPECT_NE(m.text, nrv::texts().general(258));

    // Alt+Left only reports the tag; the mask comes from the settings.
    Editor left("<div class=\"a\">x|");
    EXPECT_TRUE(LangEditorCommands::searchTag(fresh.defs, &left.editor, false));
    EXPECT_EQ(left.marked(), QStringLiteral("<div class=\"a\">x|"));
    EXPECT_EQ(fresh.messages.shown.last().text, QStringLiteral("<div class=\"a\">"));
    // Each $tag$ in the mask becomes the bare element name, here td twice, and the caret ends up
    // after the whole inserted text.
    fresh.settings.values[Setting::EditorSearchTagMask] = "</$tag$><!-- $tag$ -->";
    Editor masked("<td>x|");
    LangEditorCommands::searchTag(fresh.defs, &masked.editor, true);
    EXPECT_EQ(masked.marked(), QStringLiteral("<td>x</td><!-- td -->|"));

    // Off by setting, or in another language: nothing happens.
    fresh.settings.values[Setting::EditorSearchTag] = "0";
    Editor off("<p>|");
    EXPECT_FALSE(LangEditorCommands::searchTag(fresh.defs, &off.editor, true));
    // The setting is on again, so only the language can be the cause of the next refusal.
    fresh.settings.values[Setting::EditorSearchTag] = "1";
    fresh.defs.ActualProgLanguage = "style";
    EXPECT_FALSE(LangEditorCommands::searchTag(fresh.defs, &off.editor, true));
    EXPECT_EQ(off.marked(), QStringLiteral("<p>|"));
}

TEST(TagCommands, TagPairAndElementAtTheCaret)
{
    FreshLangDefinitions fresh;
    Editor empty("a|b");
    // The blanks around the name are dropped, and the caret lands between the two tags.
    LangEditorCommands::insertTagPair(&empty.editor, " div ");
    EXPECT_EQ(empty.marked(), QStringLiteral("a<div>|</div>b"));

    Editor selected("a|xyz");
    // Selects "xy", replacing the caret the mark had set. Afterwards the selection covers the new
    // tags as well.
    EditorAdaptor(&selected.editor).setSelection(1, 2);
    LangEditorCommands::insertTagPair(&selected.editor, "b");
    EXPECT_EQ(selected.marked(), QStringLiteral("a«<b>xy</b>»z"));

    // Attributes stay in the start tag only.
    Editor withAttributes("|");
    LangEditorCommands::insertTagPair(&withAttributes.editor, "span class=\"x\"");
    EXPECT_EQ(withAttributes.marked(), QStringLiteral("<span class=\"x\">|</span>"));

    fresh.defs.ActualProgLanguage = "html";
    // The innermost element around the caret is selected with its own tags, li and not ul.
    Editor element("<ul><li>o|ne</li></ul>");
    EXPECT_TRUE(LangEditorCommands::selectActualTag(fresh.defs, &element.editor));
    EXPECT_EQ(element.marked(), QStringLiteral("<ul>«<li>one</li>»</ul>"));
    // The caret in virtual space past the line's end selects as from the line's end.
    Editor pastEnd("<ul>\n<li>one</li>|\n</ul>");
    sci(pastEnd.editor).SendScintilla(QsciScintillaBase::SCI_SETVIRTUALSPACEOPTIONS, QsciScintillaBase::SCVS_USERACCESSIBLE);
    // Caret and anchor get the same five columns, so the selection stays empty.
    sci(pastEnd.editor).SendScintilla(QsciScintillaBase::SCI_SETSELECTIONNCARETVIRTUALSPACE, 0UL, 5L);
    sci(pastEnd.editor).SendScintilla(QsciScintillaBase::SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0UL, 5L);
    // Without this check the test could pass with the caret simply at the line's end, proving
    // nothing about virtual space.
    ASSERT_EQ(sci(pastEnd.editor).SendScintilla(QsciScintillaBase::SCI_GETSELECTIONNCARETVIRTUALSPACE, 0UL), 5);
    EXPECT_TRUE(LangEditorCommands::selectActualTag(fresh.defs, &pastEnd.editor));
    EXPECT_EQ(pastEnd.marked(), QStringLiteral("<ul>\n«<li>one</li>»\n</ul>"));

    fresh.defs.setModeCaption(LangDefinitions::generalModeCaption());
    EXPECT_FALSE(LangEditorCommands::selectActualTag(fresh.defs, &element.editor));
    EXPECT_EQ(fresh.messages.shown.last().text, nrv::texts().message(92) + "\r\nSzerkesztő üzemmódja");
}

TEST(TagCommands, FormatKeepsTheEditorsLineEnds)
{
    FreshLangDefinitions fresh;
    Editor e("a{c:2;b:1}|");
    EXPECT_TRUE(LangEditorCommands::formatCode(fresh.defs, &e.editor, "style"));
    EXPECT_EQ(EditorAdaptor(&e.editor).text(), QStringLiteral("a {\n  c: 2;\n  b: 1;\n}"));
    // A single undo must bring back the whole original text, so the formatting has to be one undo
    // step.
    e.editor.undo();
    EXPECT_EQ(EditorAdaptor(&e.editor).text(), QStringLiteral("a{c:2;b:1}"));
}

// Formatting words leaves them as they are, the document unmodified; a selection that starts
// or ends in white space keeps it.
TEST(TagCommands, FormattingTextWithoutCodeChangesNothing)
{
    FreshLangDefinitions fresh;
    // Both numbers count characters, not bytes: the first text is 22 characters but 31 bytes in
    // UTF-8. A length of 0 sets no selection.
    struct Case
    {
        const char* text;
        int from, length;
    };
    const Case cases[] = {
        {"\u00c1rv\u00edzt\u0171r\u0151 t\u00fck\u00f6rf\u00far\u00f3g\u00e9p", 0, 22},
        {"\u00c1rv\u00edzt\u0171r\u0151 t\u00fck\u00f6rf\u00far\u00f3g\u00e9p", 3, 19}, // from inside a word
        {"egy kett\u0151 h\u00e1rom", 3, 7},                                            // from a blank
        {"egy kett\u0151 h\u00e1rom\n", 0, 0},                                          // the whole text
    };
    for (const Case& c : cases)
        for (const char* language : {"html", "xml", "style", "script", "php", "jsp"}) {
            Editor e(QString::fromUtf8(c.text));
            if (c.length > 0)
                EditorAdaptor(&e.editor).setSelection(c.from, c.length);
            // Cleared after the text is set, so a flag found later comes from the formatting
            // alone.
            e.editor.setModified(false);
            EXPECT_TRUE(LangEditorCommands::formatCode(fresh.defs, &e.editor, language));
            EXPECT_EQ(EditorAdaptor(&e.editor).text(), QString::fromUtf8(c.text)) << c.text << " " << language;
            EXPECT_FALSE(e.editor.modified()) << c.text << " " << language;
        }
}

TEST(TagParser, AttributesAndElements)
{
    FreshLangDefinitions fresh;
    QString value;
    // The result is the tag's position counted from 1: "<p>x</p>" fills 1 to 8, so the img tag is
    // at 9. Names match in either case, while the value keeps its own.
    EXPECT_EQ(TagParser::findTagAttribute(fresh.defs, "html", "<p>x</p><IMG Src=\"Pic.PNG\" alt=x>", "img", "src", &value), 9);
    EXPECT_EQ(value, QStringLiteral("Pic.PNG"));
    // Unquoted: everything up to the tag end, later attributes included.
    TagParser::findTagAttribute(fresh.defs, "html", "<area href=a.html alt=b>", "area", "href", &value);
    EXPECT_EQ(value, QStringLiteral("a.html alt=b"));
    // A longer attribute name ending in the asked one also matches.
    TagParser::findTagAttribute(fresh.defs, "html", "<img datasrc=\"a\" src=\"b\">", "img", "src", &value);
    EXPECT_EQ(value, QStringLiteral("a"));
    // The tag without the attribute is passed over.
    EXPECT_EQ(TagParser::findTagAttribute(fresh.defs, "html", "<img alt=x><img src='y'>", "img", "src", &value), 12);
    EXPECT_EQ(value, QStringLiteral("y"));
    // The value still holds "y" from the call before, so the empty string below shows that a
    // failed search clears it.
    EXPECT_EQ(TagParser::findTagAttribute(fresh.defs, "html", "<img alt=x>", "img", "src", &value), 0);
    EXPECT_EQ(value, QString());

    QString element;
    // The tag names come back as asked for, in lower case, so the element is not an exact slice of
    // the text.
    EXPECT_TRUE(TagParser::findTagElement(fresh.defs, "html", "x<MAP name=m><area></MAP>y", "map", "map", &element));
    EXPECT_EQ(element, QStringLiteral("<map name=m><area></map>"));
    EXPECT_FALSE(TagParser::findTagElement(fresh.defs, "html", "<map name=m><area>", "map", "map", &element));
    EXPECT_EQ(element, QString());
    // An element name must match as a whole, unlike the attribute names above: mapx is not map.
    EXPECT_FALSE(TagParser::findTagElement(fresh.defs, "html", "<mapx></map>", "map", "map", &element));
}

TEST(TagCommands, CopyTextsOfTheContextMenu)
{
    // The first argument picks the form: name, folder, full path, or the path with '#' and the
    // first number, both numbers, or the text with its leading blanks.
    const QString f = "/w/site/a.html";
    EXPECT_EQ(LangEditorCommands::copyFilePathText(1, f, 12, 3, "  <p>"), QStringLiteral("a.html"));
    EXPECT_EQ(LangEditorCommands::copyFilePathText(2, f, 12, 3, "  <p>"), QStringLiteral("/w/site"));
    EXPECT_EQ(LangEditorCommands::copyFilePathText(3, f, 12, 3, "  <p>"), f);
    EXPECT_EQ(LangEditorCommands::copyFilePathText(4, f, 12, 3, "  <p>"), f + "#12");
    EXPECT_EQ(LangEditorCommands::copyFilePathText(5, f, 12, 3, "  <p>"), f + "#12;3");
    EXPECT_EQ(LangEditorCommands::copyFilePathText(6, f, 12, 3, "  <p>"), f + "#  <p>");
}

TEST(TagCommands, CommentColourAndLanguageOfAnEditor)
{
    FreshLangDefinitions fresh;
    Editor e("<!-- x --><p>y</p><style>a{|}");
    QsciLexerHTML lexer;
    e.editor.look().setLexer(&lexer);
    // Offset 5 is inside the comment, which fills 0 to 9; offset 14 below is in the paragraph.
    EXPECT_EQ(LangEditorCommands::charColourAt(5, &e.editor, true), LangEditorCommands::commentColour(false));
    EXPECT_NE(LangEditorCommands::charColourAt(14, &e.editor, true), LangEditorCommands::commentColour(false));
    EXPECT_EQ(EditorAdaptor(&e.editor).selStart(), 14); // the caret moved there
    // The lexer is declared after the editor and so destroyed before it; it is detached here
    // first. Without a lexer the colour is -1.
    e.editor.look().setLexer(nullptr);
    EXPECT_EQ(LangEditorCommands::charColourAt(5, &e.editor, true), -1);

    fresh.defs.setModeCaption(LangDefinitions::autoModeCaption());
    // The style content starts at 10 + 8 + 7 = 25, so 27 is just after "a{". Offset 12 below is
    // still inside the <p> tag, where no language is found.
    EditorAdaptor(&e.editor).setSelection(27, 0);
    EXPECT_EQ(LangEditorCommands::detectLanguage(fresh.defs, &e.editor, QString(), false), QStringLiteral("style"));
    EditorAdaptor(&e.editor).setSelection(12, 0);
    EXPECT_EQ(LangEditorCommands::detectLanguage(fresh.defs, &e.editor, QString(), false), QString());
    // Accented text before the caret: the caret counts characters, the editor bytes.
    Editor accented(QStringLiteral("<p>\u00e1rv\u00edzt\u0171r\u0151</p><style>a{|}"));
    EditorAdaptor(&accented.editor).setSelection(25, 0);
    EXPECT_EQ(LangEditorCommands::detectLanguage(fresh.defs, &accented.editor, QString(), false), QStringLiteral("style"));
    EditorAdaptor(&accented.editor).setSelection(19, 0); // "<st": 23 bytes in, before the marker ends
    // The <style> tag ends at character 23. Byte offset 23 mistaken for a character index would
    // land just behind it and give "style".
    EXPECT_EQ(LangEditorCommands::detectLanguage(fresh.defs, &accented.editor, QString(), false), QString());
}
