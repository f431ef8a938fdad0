/*
 * Checks the lookups made in the language definitions, a text of [section] blocks with key=value
 * lines. The text is the built-in one, a file read by loadLanguageDefinitions(), or one handed to
 * setText(); names, numbered items, formatting rules and block markers are then taken from it.
 * Values once read are remembered until the loaded flag is cleared and the file is loaded again.
 * Detecting the language at the caret depends on the mode caption, which has to be set first, and
 * on ActualProgLanguage, which carries the last result from one call to the next.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QUrl>

#include "LangTestSupport.h"
#include "core/TextTables.h"

namespace {
void writeFile(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}
} // namespace

TEST(LangDefinitions, DefaultTextHasItsSectionsRulesAndOneDelimiterLine)
{
    FreshLangDefinitions fresh;
    const QStringList lines = LangDefinitions::defaultText().split(QLatin1Char('\n'));
    QStringList sections;
    for (const QString& l : lines)
        if (l.startsWith(QLatin1Char('[')))
            sections << l;
    EXPECT_EQ(sections, (QStringList{"[global]", "[html]", "[xml]", "[php]", "[script]", "[style]", "[jsp]"}));
    // An empty line closes every section.
    for (const QString& s : sections) {
        const qsizetype at = lines.indexOf(s);
        EXPECT_TRUE(at == 0 || lines.at(at - 1).isEmpty()) << qPrintable(s);
    }
    const QString delims = QStringLiteral(", .:;+!?<>[]{}|^`''\"%/\\=()*§~@#$&");
    for (const char* lang : {"html", "xml", "php", "script", "style", "jsp"})
        EXPECT_EQ(fresh.defs.languageDefinitionValue(QString::fromLatin1(lang), "DelimiterChars"), delims) << lang;

    EXPECT_EQ(fresh.defs.languageDefinitionValue("global", "Parse_Indent"), QStringLiteral("  "));
    // The lines come in pairs, a token and then its rule, which starts with "<" or ">". A brace
    // has one pair of each kind. \\n and \\i are literal backslash codes inside a rule, while \r\n
    // is a real line break between lines.
    const QString codeRules =
        "function\r\n<\\n \r\n{\r\n<\\n\\i\r\n}\r\n<\\n\\i-\r\n{\r\n>\\n\\i\r\n}\r\n>\\n\\i-\r\n;\r\n>\\n\r\n?>\r\n<\\n";
    EXPECT_EQ(fresh.defs.sectionValues("php"), codeRules);
    EXPECT_EQ(fresh.defs.sectionValues("script"), codeRules);
    EXPECT_EQ(fresh.defs.sectionValues("jsp"), codeRules);
    EXPECT_EQ(fresh.defs.sectionValues("style"), QStringLiteral("{\r\n< \r\n{\r\n>\\n\\i\r\n}\r\n>\\n\\n\\i-\r\n:\r\n> \r\n;\r\n>\\n"));
    EXPECT_EQ(fresh.defs.languageDefinitionValue("html", "Parse_LineBreakBefore"),
              QStringLiteral("li meta link title atable input select hr meta  h0 h1 h2 h3 h4 h5 h6 a"));
    EXPECT_EQ(fresh.defs.languageDefinitionValue("php", "CHM_Filename"), QStringLiteral("PHP\\php_manual_en.chm"));
    EXPECT_EQ(fresh.defs.languageDefinitionValue("style", "OverView_InsertTextonDblClick"), QStringLiteral("class=\"$classname$\""));
}

TEST(LangDefinitions, MissingFileIsCreatedFromTheBuiltInTextByteForByte)
{
    FreshLangDefinitions fresh;
    const QString path = LangDefinitions::filePath();
    ASSERT_FALSE(QFile::exists(path));
    fresh.defs.loadLanguageDefinitions(0);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), LangDefinitions::defaultText().toUtf8());
    // A file that was just created from the built-in text does not count as loaded.
    EXPECT_FALSE(fresh.defs.langFileLoaded());
}

TEST(LangDefinitions, EditedFileIsReadOnceAndAReloadForgetsCachedValues)
{
    FreshLangDefinitions fresh;
    QString text = LangDefinitions::defaultText();
    text.replace("Clip_Filename=php\n", "Clip_Filename=mine\n");
    writeFile(LangDefinitions::filePath(), text);
    fresh.defs.loadLanguageDefinitions(0);
    EXPECT_TRUE(fresh.defs.langFileLoaded());
    EXPECT_EQ(fresh.defs.languageDefinitionItem("php", 20), QStringLiteral("mine"));

    // Saved again from an editor tab: the next load rereads the file and the cache.
    text.replace("Clip_Filename=mine\n", "Clip_Filename=other\n");
    writeFile(LangDefinitions::filePath(), text);
    // The loaded flag is still set, so this call does not pick up the new text. Only after
    // clearLangFileLoaded() does a load reread the file and drop the remembered values.
    fresh.defs.loadLanguageDefinitions(0);
    EXPECT_EQ(fresh.defs.languageDefinitionValue("php", "Clip_Filename"), QStringLiteral("mine")); // still the memo
    fresh.defs.clearLangFileLoaded();
    fresh.defs.loadLanguageDefinitions(0);
    EXPECT_EQ(fresh.defs.languageDefinitionValue("php", "Clip_Filename"), QStringLiteral("other"));
}

TEST(LangDefinitions, SectionRules)
{
    FreshLangDefinitions fresh;
    // Blank holds three blanks, yet the padded lookup below returns two: an empty value with one
    // blank on each side.
    fresh.defs.setText("[Global]\nParse_Indent=\t\n\n"
                       "[HTML]\nTagCharBegin=<\nHtmlBlockBegin=<html\nHtmlBlockEnd=</html\n\nCaseSensitive=1\n"
                       "[mini]\nProgLang=mini\nHtmlBlockBegin=<mini\nHtmlBlockEnd=\nBlank=   \nEmpty=\n");
    // A key after an empty line is outside its section.
    EXPECT_EQ(fresh.defs.languageDefinitionValue("HTML", "CaseSensitive"), QString());
    EXPECT_EQ(fresh.defs.languageDefinitionValue("HTML", "TagCharBegin"), QStringLiteral("<"));
    // Section names compare exactly.
    EXPECT_EQ(fresh.defs.languageDefinitionValue("html", "TagCharBegin"), QString());
    EXPECT_EQ(fresh.defs.languageDefinitionItem("html", 1), QString());
    // GLOBAL in any case is no language; "[HTML]" is listed as written.
    EXPECT_EQ(fresh.defs.languageNames(), (QStringList{"HTML", "mini"}));
    // Only languages with both block markers enter the block table.
    ASSERT_EQ(fresh.defs.blockTable().size(), 1);
    // mini has an opening marker but an empty closing one, which keeps it out of the table.
    EXPECT_EQ(fresh.defs.blockTable().first().HtmlBlockBegin, QStringLiteral("<html"));
    // Padding and first character.
    EXPECT_EQ(fresh.defs.languageDefinitionValue("mini", "Blank", true), QStringLiteral("  "));
    EXPECT_EQ(fresh.defs.languageDefinitionValue("mini", "Empty", false, true), QString());
    EXPECT_EQ(fresh.defs.languageDefinitionValue("mini", "ProgLang", false, true), QStringLiteral("m"));
}

TEST(LangDefinitions, ItemListsFollowTheirLayouts)
{
    FreshLangDefinitions fresh;
    const QStringList html = fresh.defs.languageDefinitionText("html").split("\r\n");
    // The last item also ends in a break, so splitting leaves an empty 23rd part.
    ASSERT_EQ(html.size(), 23); // 22 items, each followed by a line break
    EXPECT_EQ(html.at(0), QStringLiteral("html"));
    // This word list comes back with a blank at both ends, so a search for " b " hits a whole word
    // even at the edges.
    EXPECT_EQ(html.at(7), QStringLiteral(" b u i s strike center blink "));
    EXPECT_EQ(html.at(18), QStringLiteral(" img "));
    EXPECT_EQ(fresh.defs.languageDefinitionItem("xml", 4), QString());
    EXPECT_EQ(fresh.defs.languageDefinitionItem("xml", 1), QStringLiteral("<"));
    // Item numbers depend on the layout of the language: 1 is a tag character for xml and
    // "function" for php.
    EXPECT_EQ(fresh.defs.languageDefinitionItem("php", 1), QStringLiteral("function"));
    EXPECT_EQ(fresh.defs.languageDefinitionItem("php", 7), QStringLiteral("<?php"));
    EXPECT_EQ(fresh.defs.languageDefinitionItem("style", 8), QStringLiteral("</style>"));
    EXPECT_EQ(fresh.defs.languageDefinitionItem("script", 20), QStringLiteral("javascript"));
    EXPECT_EQ(fresh.defs.languageDefinitionItemByBlockBegin("<script", 0), QStringLiteral("script"));
    EXPECT_EQ(fresh.defs.languageDefinitionItemByBlockBegin("<nothing", 0), QString());
    EXPECT_EQ(fresh.defs.languageDefinitionText("nothing"), QString());

    // An empty name stands for the editor mode; the general mode has no items.
    fresh.defs.setModeCaption("STYLE");
    EXPECT_EQ(fresh.defs.languageDefinitionItem(QString(), 9), QString());
    // The caption STYLE finds the lower case [style] section, although direct lookups compare
    // section names exactly.
    EXPECT_EQ(fresh.defs.languageDefinitionItem(QString(), 10), QStringLiteral("/*"));
    fresh.defs.setModeCaption(LangDefinitions::generalModeCaption());
    EXPECT_EQ(fresh.defs.languageDefinitionItem(QString(), 10), QString());

    QStringList blocks;
    for (const LanguageBlockTags& t : fresh.defs.blockTable())
        blocks << t.ProgLang + " " + t.HtmlBlockBegin + " " + t.HtmlBlockEnd;
    // [global] has no markers and is not listed; the others stand in the order of their sections.
    EXPECT_EQ(blocks,
              (QStringList{"html <html </html", "xml <xml </xml", "php <?php ?>", "script <script </script>", "style <style </style>",
                           "jsp <% %>"}));
}

TEST(LangDefinitions, BlockMarkersAndPartners)
{
    FreshLangDefinitions fresh;
    QString lang;
    const QString text = "<p><?php echo 1; ?></p>";
    // Position 4 falls on "<?php" and gives 1 for an opening marker, 18 falls on "?>" and gives 2
    // for a closing one. Position 1 is in "<p>", which gives 0 and empties lang.
    EXPECT_EQ(fresh.defs.languageBlockMarkerAt(text, 4, &lang), 1);
    EXPECT_EQ(lang, QStringLiteral("php"));
    EXPECT_EQ(fresh.defs.languageBlockMarkerAt(text, 18, &lang), 2);
    EXPECT_EQ(fresh.defs.languageBlockMarkerAt(text, 1, &lang), 0);
    EXPECT_EQ(lang, QString());

    QString partner;
    // The flag tells which side the marker is on: true looks among opening markers and returns the
    // closing one, false does the reverse. A closing marker given as an opening one finds nothing.
    EXPECT_TRUE(fresh.defs.languageBlockPartner("<style", true, &partner));
    EXPECT_EQ(partner, QStringLiteral("</style>"));
    EXPECT_TRUE(fresh.defs.languageBlockPartner("%>", false, &partner));
    EXPECT_EQ(partner, QStringLiteral("<%"));
    EXPECT_FALSE(fresh.defs.languageBlockPartner("</style>", true, &partner));
    EXPECT_FALSE(fresh.defs.languageBlockPartner(QString(), true, &partner));
}

TEST(LangDefinitions, SectionValuesOfAMissingSectionSaysSo)
{
    FreshLangDefinitions fresh;
    EXPECT_EQ(fresh.defs.sectionValues("cobol"), QString());
    ASSERT_FALSE(fresh.messages.shown.isEmpty());
    EXPECT_EQ(fresh.messages.shown.last().text, QStringLiteral("Nem létező csoport!: GetMPL > [cobol]"));
    EXPECT_EQ(fresh.messages.shown.last().level, 3);
}

TEST(LangDefinitions, ExtensionsCompareAsWholeTokens)
{
    FreshLangDefinitions fresh;
    // ml, tm and hp are pieces of html, htm and php; a plain substring search would accept them.
    const QList<QPair<QString, QString>> cases = {{"html", "html"}, {"htm", "html"}, {"xhtml", "xml"}, {"css", "style"},
                                                  {"js", "script"}, {"php3", "php"}, {"jsp", "jsp"},   {"ml", ""},
                                                  {"tm", ""},       {"hp", ""},      {"txt", ""},      {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(fresh.defs.languageForExtension(c.first), c.second) << qPrintable(c.first);
    EXPECT_EQ(fresh.defs.languageForFileName("/w/site/index.php"), QStringLiteral("php"));
    // The setting takes the place of the built-in assignments instead of adding to them: inc now
    // gives php, and html no longer gives anything. The language name in it may be in upper case.
    fresh.settings.values[Setting::ProgramPrograMmodeFromFileExt] = "|PHP,inc";
    EXPECT_EQ(fresh.defs.languageForExtension("inc"), QStringLiteral("php"));
    EXPECT_EQ(fresh.defs.languageForExtension("html"), QString());
}

TEST(LangDefinitions, LanguageAtTheCaret)
{
    FreshLangDefinitions fresh;
    fresh.defs.setModeCaption(LangDefinitions::autoModeCaption());
    // The innermost block still open before the caret decides. A closed block hands back to the
    // one around it, so after "?>" the language is html again, and with nothing around it is
    // empty.
    const QList<QPair<QString, QString>> cases = {
        {"<html><style>a{", "style"},
        {"<?php ?>", ""},
        {"<html><?php echo 1; ?>", "html"},
        {"<html><body><p>x", "html"},
        {"<html><style>a{}</style><p>", "html"},
        {"<HTML><SCRIPT>var a", "script"},
        {"plain text", ""},
        {"<html>...<style>", "style"},
    };
    for (const auto& c : cases) {
        LangCaretInfo caret;
        // The column counts from 1, so the end of the text is size() + 1.
        caret.caretColumn = int(c.first.size()) + 1;
        caret.caretLineLength = int(c.first.size());
        // The last result is kept in ActualProgLanguage, and a stale one could pass for the next
        // answer.
        fresh.defs.ActualProgLanguage.clear();
        EXPECT_EQ(fresh.defs.detectLanguageAt(c.first, &caret, c.first.size()), c.second) << qPrintable(c.first);
    }
    // The caret in the middle of the text counts only what lies before it.
    LangCaretInfo caret{false, QString(), 7, 40};
    // Only the first six characters, "<html>", lie before the caret; the <style> after them is not
    // counted.
    EXPECT_EQ(fresh.defs.detectLanguageAt("<html><style>a{}", &caret, 6), QStringLiteral("html"));
    // Without an editor nothing is computed.
    fresh.defs.ActualProgLanguage = "kept";
    EXPECT_EQ(fresh.defs.detectLanguageAt("<style>", nullptr, 7), QStringLiteral("kept"));

    // The highlighter mode takes the file's extension; unknown extensions keep the language.
    fresh.defs.setModeCaption(LangDefinitions::highlighterModeCaption());
    LangCaretInfo saved{true, "/w/a.css", 1, 0};
    EXPECT_EQ(fresh.defs.detectLanguageAt("x", &saved, 0), QStringLiteral("style"));
    saved.fileName = "/w/a.unknown";
    EXPECT_EQ(fresh.defs.detectLanguageAt("x", &saved, 0), QStringLiteral("style"));
    saved.hasFile = false;
    // A document without a file has no extension to go by, and the language is emptied rather than
    // kept.
    EXPECT_EQ(fresh.defs.detectLanguageAt("x", &saved, 0), QString());

    fresh.defs.setModeCaption("PHP");
    // A caption that names a language decides by itself, so no caret information is needed.
    EXPECT_EQ(fresh.defs.detectLanguageAt("x", nullptr, 0), QStringLiteral("php"));
    fresh.defs.setModeCaption(LangDefinitions::generalModeCaption());
    EXPECT_EQ(fresh.defs.detectLanguageAt("x", nullptr, 0), QString());
}

TEST(LangDefinitions, HelpAddressesCannotBeRedirectedByDocumentText)
{
    // The cursor word is percent-encoded before it goes into the address. Left as it is, "&" would
    // start another parameter and "#" would begin the fragment; dots need no encoding and stay.
    // The host remains the one in the template.
    const QString url =
        fillHelpAddress("https://example.org/search?q=$WordAtCursor$&l=$ActualProgLanguage$", "a&b=c/../@evil.com #x", "php");
    EXPECT_EQ(url, QStringLiteral("https://example.org/search?q=a%26b%3Dc%2F..%2F%40evil.com%20%23x&l=php"));
    EXPECT_EQ(QUrl(url).host(), QStringLiteral("example.org"));
}
