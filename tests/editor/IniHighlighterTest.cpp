/*
 * Follows a highlighter definition from its file text to the styles an editor shows. Small ini
 * texts are written to a temporary folder and loaded, and the resulting keyword groups, ranges,
 * legend lines and completion texts are compared. Further tests put a ScannerLexer between the
 * rules and the editor, where an attribute becomes a Scintilla style number and 0 means plain
 * text. HighlighterStore and HighlighterChoice work with file names inside the highlighter folder,
 * so a TempProgramFolder has to exist before that folder is asked for, and entries made there are
 * taken back at the end.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/control/EditorLook.h"

#include "HighlighterTestSupport.h"
#include "ScintillaOf.h"
#include "TestSupport.h"
#include "editor/highlight/HighlighterIniFile.h"
#include "editor/highlight/HighlighterChoice.h"
#include "editor/highlight/ScannerLexer.h"
#include "editor/highlight/HighlighterStore.h"
#include "editor/highlight/IniHighlighter.h"
#include "core/TextTables.h"

namespace {

// The folder comes from the caller, so a file named by DefaultHighlighterFileName can be written
// beside this one, and a second definition can go in under another name.
std::unique_ptr<IniHighlighter> load(const QTemporaryDir& dir, const QString& text, const QString& name = QStringLiteral("t.ini"))
{
    writeText(dir.filePath(name), text);
    auto h = std::make_unique<IniHighlighter>();
    h->loadFromIniFile(dir.filePath(name));
    return h;
}

QStringList groupKeys(const IniHighlighter& h)
{
    QStringList keys;
    for (const KeywordGroup& g : h.groups())
        keys << g.key;
    return keys;
}

} // namespace

TEST(HighlighterIniFile, ReadsLikeTheDefinitionFilesExpect)
{
    HighlighterIniFile ini;
    // Names are found in any case and blanks around the equals sign are ignored. $FF00 and 0x10
    // are both read as hexadecimal, giving 65280 and 16.
    ini.loadText(QStringLiteral("[Basic]\n  ForeColor = $FF00 \nbackgroundcolor=0x10\nName=\"quoted\"\nbad=12ab\n"
                                "[k0]\nKeyWords=a b\n"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("basic"), QStringLiteral("FORECOLOR"), -5), 0xFF00);
    EXPECT_EQ(ini.readInteger(QStringLiteral("Basic"), QStringLiteral("BackgroundColor"), -5), 16);
    EXPECT_EQ(ini.readInteger(QStringLiteral("Basic"), QStringLiteral("bad"), -5), -5);
    EXPECT_EQ(ini.readString(QStringLiteral("basic"), QStringLiteral("name")), QStringLiteral("\"quoted\""));
    EXPECT_TRUE(ini.sectionExists(QStringLiteral("K0")));
}

TEST(HighlighterIniFile, WriteValueKeepsTheRestAndTheEncoding)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("h.ini"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // FF FE is the UTF-16 little-endian byte order mark. The text behind it takes two bytes per
    // unit, hence 2 * size().
    f.write("\xFF\xFE");
    const QString text = QStringLiteral("[Basic]\r\nFileTypes=x\r\n[K0]\r\nName=\u00e9\r\n");
    f.write(reinterpret_cast<const char*>(text.utf16()), 2 * text.size());
    f.close();
    // The new key goes into the existing [Basic] although it is asked for as "basic". The accented
    // letter and the mark read back below show that the rewritten file is still UTF-16.
    ASSERT_TRUE(
        HighlighterIniFile::writeValue(path, QStringLiteral("basic"), QStringLiteral("AutoreplacePatternName"), QStringLiteral("web.cde")));
    HighlighterIniFile ini(path);
    EXPECT_EQ(ini.readString(QStringLiteral("Basic"), QStringLiteral("AutoreplacePatternName")), QStringLiteral("web.cde"));
    EXPECT_EQ(ini.readString(QStringLiteral("Basic"), QStringLiteral("FileTypes")), QStringLiteral("x"));
    EXPECT_EQ(ini.readString(QStringLiteral("K0"), QStringLiteral("Name")), QStringLiteral("\u00e9"));
    QFile back(path);
    back.open(QIODevice::ReadOnly);
    EXPECT_TRUE(back.readAll().startsWith("\xFF\xFE"));
}

TEST(IniHighlighter, FileTypesMatchWholeExtensions)
{
    // Types may be separated by blanks or semicolons and may carry a "*." prefix. "ml" is only the
    // end of "html" and must not match, nor may an empty extension.
    EXPECT_TRUE(IniHighlighter::fileTypesMatch(QStringLiteral("htm html shtml"), QStringLiteral("HTML")));
    EXPECT_TRUE(IniHighlighter::fileTypesMatch(QStringLiteral("*.php;*.inc"), QStringLiteral("inc")));
    EXPECT_FALSE(IniHighlighter::fileTypesMatch(QStringLiteral("htm html"), QStringLiteral("ml")));
    EXPECT_FALSE(IniHighlighter::fileTypesMatch(QStringLiteral("htm html"), QString()));
}

TEST(IniHighlighter, SeriesStopAtTheFirstGap)
{
    QTemporaryDir dir;
    auto h = load(dir,
                  QStringLiteral("[K0]\nName=A\nKeyWords=alpha  beta\n[K2]\nName=C\nKeyWords=gamma\n"
                                 "[R0]\nName=Line\nStart=//\n[R2]\nName=Never\nStart=##\n"));
    // Group "0" is there without being in the file and takes index 0, so K0 is group 1. K2 and R2
    // lie behind the missing K1 and R1 and are not loaded.
    EXPECT_EQ(groupKeys(*h), (QStringList{QStringLiteral("0"), QStringLiteral("K0")}));
    EXPECT_EQ(h->groups().at(1).words, (QStringList{QStringLiteral("ALPHA"), QStringLiteral("BETA")}));
    EXPECT_EQ(h->rangeLines().size(), 1);
    EXPECT_EQ(h->findGroupOfWord(QStringLiteral("gamma")), -1);
    // No colours anywhere: every token keeps the editor's own colours.
    auto shared = std::shared_ptr<IniHighlighter>(std::move(h));
    ScannerLexer lexer(shared);
    for (int a = 0; a < shared->attributeCount(); ++a) {
        if (a != shared->groupAttr(0) && a != RuleHighlighter::AttrComment && a != RuleHighlighter::AttrReservedWord) {
            EXPECT_EQ(lexer.styleForAttr(a), 0) << a;
        }
    }
}

TEST(IniHighlighter, SectionsBecomeRangesWithTheirSettings)
{
    QTemporaryDir dir;
    // [basic] and [Basic], like [string] and [String], are read as one section: the case setting
    // comes from the first part and the colours from the second. Sections without an End become
    // range lines (R0 and R3), those with one become multi-ranges (R1 and R2).
    auto h = load(dir,
                  QStringLiteral("[basic]\nCaseSensitive=1\nFileTypes=htm html\n[string]\nDelemiters='\n"
                                 "[Basic]\nforecolor=255\nbackgroundcolor=16777215\n[Number]\nforecolor=-1\n[String]\nforecolor=$FF0000\n"
                                 "[R0]\nName=Tag\nStart=<\nDelemiterEnd=&lt;&gt;\nstyle=x\n"
                                 "[R1]\nName=Comment\nStart=<!-- <%\nEnd=-->\n"
                                 "[R2]\nName=Script\nStart=<script\nEnd=</script>\nCaseSensitive=0\nforecolor=32768\nOnclick=nrv_exec\n"
                                 "[R3]\nName=Hash\nStart=#\nIsFromBegin=1\nDelemiterEnd=&cDefaultNotIdentChars;\n"));
    EXPECT_EQ(h->stringDelim(), StringDelim::SingleQuote);
    EXPECT_EQ(h->fixed(RuleHighlighter::AttrNumber).foreground, 255u); // -1 falls back to [Basic]
    EXPECT_EQ(h->fixed(RuleHighlighter::AttrString).foreground, 0xFF0000u);
    EXPECT_EQ(h->fixed(RuleHighlighter::AttrSpace).background, 0xFFFFFFu);
    ASSERT_EQ(h->rangeLines().size(), 2);
    // Entities in DelemiterEnd are decoded, and a style that is not a number counts as 0.
    EXPECT_EQ(h->rangeLines().at(0).endChars, QStringLiteral("<>"));
    EXPECT_EQ(h->rangeLines().at(0).attr.style, 0);
    EXPECT_TRUE(h->rangeLines().at(0).caseSensitive); // from [basic]
    EXPECT_EQ(h->rangeLines().at(1).endChars, QStringLiteral(",.:;+!?<>[]{}|^`'\"%/\\=()*\u00A7~@#$&"));
    ASSERT_EQ(h->multiRanges().size(), 2);
    EXPECT_FALSE(h->multiRanges().at(0).valid()); // two starts, one end
    EXPECT_TRUE(h->multiRanges().at(1).valid());
    EXPECT_FALSE(h->multiRanges().at(1).caseSensitive);
    // The click action is found by colour: 32768 is the forecolor of R2, which names nrv_exec.
    EXPECT_EQ(h->findClickAction(32768), QStringLiteral("nrv_exec"));

    // The tag range ends at either "<" or ">".
    EXPECT_EQ(tokensOf(*h, QStringLiteral("<b>x")).first(), QStringLiteral("11:<b"));
    // Range lines are tried before multi-ranges.
    EXPECT_EQ(tokensOf(*h, QStringLiteral("<SCRIPT>a")).first(), QStringLiteral("11:<SCRIPT"));
}

TEST(IniHighlighter, DefaultFileAddsItsSectionsAndAMissingOneIsReported)
{
    FakeMessages messages;
    QTemporaryDir dir;
    writeText(dir.filePath(QStringLiteral("base.ini")),
              QStringLiteral("[K0]\nName=Base\nKeyWords=fromBase\n[K1]\nName=Extra\nKeyWords=extra\n[R0]\nName=Str\nStart=@\n"));
    auto h = load(dir, QStringLiteral("[basic]\nDefaultHighlighterFileName=base.ini\n[K0]\nName=Own\nKeyWords=own\n"));
    EXPECT_EQ(h->defaultFileName(), QStringLiteral("base.ini"));
    EXPECT_EQ(h->findGroupOfWord(QStringLiteral("OWN")), -1); // K0 of the base file redefines it
    // Index 0 is group "0", so the base file's K0 and K1 answer as 1 and 2.
    EXPECT_EQ(h->findGroupOfWord(QStringLiteral("FROMBASE")), 1);
    EXPECT_EQ(h->findGroupOfWord(QStringLiteral("EXTRA")), 2);
    EXPECT_EQ(h->rangeLines().size(), 1);
    EXPECT_TRUE(messages.shown.isEmpty());

    // The second definition gets its own name in the same folder. A base file that is not there
    // leaves the default name empty and shows one message.
    auto missing = load(dir, QStringLiteral("[basic]\nDefaultHighlighterFileName=nope.ini\n"), QStringLiteral("m.ini"));
    EXPECT_TRUE(missing->defaultFileName().isEmpty());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.first().text.startsWith(nrv::texts().message(26)));
}

TEST(IniHighlighter, CompletionEntriesComeFromTheKeywords)
{
    QTemporaryDir dir;
    auto h = load(dir, QStringLiteral("[K0]\nName=Functions\nKeyWords=strlen  array_key_exists\nac=('%s')\n"));
    // The completion text keeps the spelling and order of the file, whereas the groups hold upper
    // case words.
    EXPECT_EQ(h->completionItems(), QStringLiteral("strlen \\column{}Functions\narray_key_exists \\column{}Functions"));
    EXPECT_EQ(h->completionItems(true), QStringLiteral("strlen()\narray_key_exists()"));
    // The ac text is repeated once per keyword, so line n of the formats belongs to line n of the
    // items.
    EXPECT_EQ(h->completionFormats(), QStringLiteral("('%s')\n('%s')"));
    EXPECT_EQ(h->widestWord(), QStringLiteral("array_key_exists    "));
}

TEST(IniHighlighter, LegendListsClassesAndNotesLookAlikes)
{
    QTemporaryDir dir;
    auto h = load(dir,
                  QStringLiteral("[K0]\nName=Tags\nKeyWords=html head body\nforecolor=255\n"
                                 "[K1]\nName=Same\nKeyWords=x\nforecolor=255\n"
                                 "[R0]\nName=Com\nStart=<!--\nEnd=-->\nforecolor=8421504\n"));
    QVector<LegendLine> lines;
    QString note;
    h->fillAttributeFilterList(lines, &note, false, true, nullptr);
    QStringList labels;
    for (const LegendLine& l : lines)
        labels << l.label.section(QLatin1Char('('), 0, 0);
    EXPECT_EQ(labels,
              (QStringList{QStringLiteral("<Default>"), QStringLiteral("String"), QStringLiteral("Basic"), QStringLiteral("Number"),
                           QStringLiteral("<Keywords>"), QStringLiteral("Tags[BODY,HEAD,HTML,]"), QStringLiteral("Same[X,]"),
                           QStringLiteral("<RangeMultis>"), QStringLiteral("Com[<!--, - -->,]")}));
    // The suffix starts with the forecolor 255. The section sets neither a background nor a style,
    // which leaves 536870911 and 0 in the other places.
    EXPECT_TRUE(lines.at(5).label.endsWith(QStringLiteral("(255|536870911|0)")));
    EXPECT_TRUE(note.endsWith(QStringLiteral("Same")));
    EXPECT_TRUE(note.startsWith(nrv::texts().message(177).left(5)));

    // Checked lines stay checked over a refill, and their keys can be collected.
    lines[5].checked = true;
    h->fillAttributeFilterList(lines, &note, false, true, nullptr);
    EXPECT_TRUE(lines.at(5).checked);
    QString keys;
    // With the third argument set and a string to fill, the full label of the checked line comes
    // back, colours included.
    h->fillAttributeFilterList(lines, nullptr, true, true, &keys);
    EXPECT_EQ(keys, QStringLiteral("Tags[BODY,HEAD,HTML,](255|536870911|0)"));
}

TEST(IniHighlighter, SavingTheFileRecoloursEveryEditorUsingIt)
{
    HighlighterStore store;
    TempProgramFolder folder;
    QDir().mkpath(HighlighterStore::folder());
    const QString path = HighlighterStore::folder() + QStringLiteral("/Words.ini");
    writeText(path, QStringLiteral("[K0]\nName=W\nKeyWords=alpha beta\nforecolor=255\n"));
    store.forget(QStringLiteral("Words.ini"));
    DocEditor a, b;
    for (DocEditor* ed : {&a, &b}) {
        sci(*ed).setUtf8(true);
        ed->look().setLexer(store.lexerFor(QStringLiteral("Words.ini"), ed));
        ed->buffer().setText(QStringLiteral("alpha beta"));
        // SCI_COLOURISE from 0 to -1 styles the whole text at once, without waiting for the editor
        // to paint.
        sci(*ed).SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    }
    // Byte 6 is the "b" of beta: alpha takes bytes 0 to 4 and the blank is 5.
    const long betaStyle = sci(a).SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, 6UL);
    EXPECT_NE(betaStyle, 0);
    ASSERT_TRUE(HighlighterIniFile::writeValue(path, QStringLiteral("K0"), QStringLiteral("KeyWords"), QStringLiteral("alpha")));
    // After this call both editors must follow the shortened keyword list without being given a
    // new lexer: beta falls back to style 0 while alpha stays coloured.
    store.fileSaved(path);
    for (DocEditor* ed : {&a, &b}) {
        sci(*ed).SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
        EXPECT_NE(sci(*ed).SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, 0UL), 0);
        EXPECT_EQ(sci(*ed).SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, 6UL), 0);
    }
    store.forget(QStringLiteral("Words.ini"));
}

#include <QListWidget>
#include "editor/highlight/AttributeLegend.h"

TEST(IniHighlighter, LegendInACheckListAndWritingBackAValue)
{
    TempProgramFolder folder;
    QDir().mkpath(HighlighterStore::folder());
    const QString path = HighlighterStore::folder() + QStringLiteral("/Mine.ini");
    writeText(path, QStringLiteral("[Basic]\nFileTypes=x\n[K0]\nName=A\nKeyWords=a\nforecolor=1\n[K1]\nName=B\nKeyWords=b\nforecolor=1\n"));
    IniHighlighter h;
    h.loadFromIniFile(path);
    QListWidget list;
    QWidget note;
    AttributeLegend::fill(h, &list, &note, true);
    // Four fixed lines, the <Keywords> heading and the groups A and B make seven; with no ranges
    // there is no range heading. B is row 6.
    ASSERT_EQ(list.count(), 7);
    // A top-level widget that was never shown counts as hidden, so fill() must have shown the
    // note. It has a reason to, because A and B have the same colour.
    EXPECT_FALSE(note.isHidden());
    EXPECT_EQ(list.toolTip(), QStringLiteral("Mine.ini"));
    list.item(6)->setCheckState(Qt::Checked);
    EXPECT_EQ(AttributeLegend::checkedKeys(h, &list, true), QStringLiteral("B[B,](1|536870911|0)"));

    // The pattern chosen for a document goes into the highlighter file it uses.
    HighlighterChoice::entries().setEntry(QStringLiteral("/d/a.x"), QStringLiteral("Mine.ini"));
    HighlighterChoice::entries().setEntry(QStringLiteral("/d/b.x"), QStringLiteral("Missing.ini"));
    EXPECT_TRUE(HighlighterChoice::writeIniValue(QStringLiteral("/d/a.x"), QStringLiteral("Basic"),
                                                 QStringLiteral("AutoreplacePatternName"), QStringLiteral("web")));
    // Missing.ini is not in the folder, so there is nothing to write into and the call fails.
    EXPECT_FALSE(HighlighterChoice::writeIniValue(QStringLiteral("/d/b.x"), QStringLiteral("Basic"),
                                                  QStringLiteral("AutoreplacePatternName"), QStringLiteral("web")));
    HighlighterChoice::entries().setEntry(QStringLiteral("/d/a.x"), QString());
    HighlighterChoice::entries().setEntry(QStringLiteral("/d/b.x"), QString());
    h.loadFromIniFile(path);
    EXPECT_EQ(h.patternName(), QStringLiteral("web"));
    EXPECT_EQ(h.fileTypes(), QStringLiteral("x"));
}

TEST(ScannerLexer, LooksShareStylesWithinTheEditorsLimit)
{
    auto syn = std::make_shared<RuleHighlighter>();
    syn->addKeywordGroup(QStringLiteral("K0"), QStringLiteral("A"), NoColor, 0x0000FF, 1, false, false);
    syn->addKeywordGroup(QStringLiteral("K1"), QStringLiteral("B"), NoColor, 0x0000FF, 1, false, false);
    for (int i = 0; i < 300; ++i)
        syn->addKeywordGroup(QStringLiteral("X%1").arg(i), QString(), NoColor, quint32(0x010000 + i), 0, false, false);
    ScannerLexer lexer(syn);
    const int a = lexer.styleForAttr(syn->groupAttr(0));
    EXPECT_NE(a, 0);
    EXPECT_EQ(lexer.styleForAttr(syn->groupAttr(1)), a);
    // Usable numbers are 1 to 31 and 40 to 255, 31 + 216 = 247 in all; 32 to 39 are Scintilla's
    // own predefined styles. K0 and K1 share one look and the other 300 groups differ, so 301
    // looks compete and some get none.
    EXPECT_EQ(lexer.usedStyleCount(), 247);
    for (int i = 0; i < syn->attributeCount(); ++i) {
        const int s = lexer.styleForAttr(i);
        EXPECT_TRUE(s == 0 || (s >= 1 && s <= 31) || (s >= 40 && s <= 255)) << s;
    }
    EXPECT_EQ(lexer.styleForAttr(syn->groupAttr(301)), 0); // past the limit: plain text
    // The lowest byte is red, so 0x0000FF is red and not blue.
    EXPECT_EQ(colorOfBgr(0x0000FF), QColor(255, 0, 0));
}

#include "editor/highlight/WebScanner.h"
#include "ScintillaOf.h"

TEST(ScannerLexer, EditsRestyleTheLinesAfterThem)
{
    DocEditor ed;
    sci(ed).setUtf8(true);
    auto* lexer = new ScannerLexer(std::make_shared<WebScanner>(), &ed);
    ed.look().setLexer(lexer);
    ed.buffer().setText(QStringLiteral("<p>\u00e1rv\u00edz</p>\n<b>x</b>\n<i>y</i>\n"));
    using B = QsciScintillaBase;
    auto styleAt = [&](int line, int index) {
        sci(ed).SendScintilla(B::SCI_COLOURISE, 0UL, -1L);
        return int(sci(ed).SendScintilla(B::SCI_GETSTYLEAT, sci(ed).positionFromLineIndex(line, index)));
    };
    const int tag = lexer->styleForAttr(WebScanner::Tag);
    const int comment = lexer->styleForAttr(WebScanner::HtmlComment);
    EXPECT_EQ(styleAt(2, 1), tag);
    // Index 10 is the p of the closing tag but byte 12, as the two accented letters before it take
    // two bytes each.
    EXPECT_EQ(styleAt(0, 10), tag); // after accented letters: byte lengths are right
    // Styling from the changed line on, as painting asks: the line before gives its state.
    auto fromLine = [&](int line, int toLine) {
        sci(ed).SendScintilla(B::SCI_COLOURISE, (unsigned long)sci(ed).positionFromLineIndex(line, 0),
                              long(sci(ed).positionFromLineIndex(toLine, 3)));
    };
    auto at = [&](int line, int index) {
        return int(sci(ed).SendScintilla(B::SCI_GETSTYLEAT, sci(ed).positionFromLineIndex(line, index)));
    };
    sci(ed).insertAt(QStringLiteral("<!--"), 1, 0);
    fromLine(1, 2);
    EXPECT_EQ(at(0, 1), tag);
    EXPECT_EQ(at(2, 1), comment);
    sci(ed).SendScintilla(B::SCI_DELETERANGE, (unsigned long)sci(ed).positionFromLineIndex(1, 0), 4L);
    fromLine(1, 2);
    EXPECT_EQ(at(1, 1), tag);
    EXPECT_EQ(at(2, 1), tag);
}
