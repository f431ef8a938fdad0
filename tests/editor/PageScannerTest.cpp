/*
 * Checks how an .ini definition for web pages and the built-in web highlighter share the colouring
 * of one page, and how a saved definition reaches editors that are already open. The helper feeds
 * lines in page order and hands the state returned by one line to the next, so a block opened on
 * one line is still open on the following one. Tests then ask which attribute covers a given piece
 * of the latest line. The second test goes through the store, whose lexers for two editors must
 * swap to the same new scanner after a save.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include "editor/control/DocEditor.h"
#include "editor/control/EditorLook.h"

#include "HighlighterTestSupport.h"
#include "TestSupport.h"
#include "editor/highlight/ScannerLexer.h"
#include "editor/highlight/HighlighterStore.h"
#include "editor/highlight/PageScanner.h"
#include "core/ProgramFolders.h"

namespace {

const QString HtmlFile = QStringLiteral("HTML(JScript+VBScript+ASP).ini");

// Scans lines one after the other and names the attribute that covers a piece of the last one.
struct PageScan
{
    std::shared_ptr<const LineScanner> scanner;
    int state = 0;
    QString line;
    QVector<StyleRun> runs;
    void next(const QString& text)
    {
        line = text;
        // The returned state replaces the old one and goes in again with the next line, so lines
        // must come in page order, and each text only once.
        state = scanner->scanLine(text, state, runs);
    }
    HighlightAttribute attrOf(const QString& needle) const
    {
        const int at = int(line.indexOf(needle));
        int pos = 0;
        for (const StyleRun& r : runs) {
            // Runs hold only lengths, so pos adds up where each one starts. With lengths 2 and 3,
            // a piece at 3 falls in the second run, which covers 2 to 4.
            if (at >= pos && at < pos + r.length)
                return r.attr < 0 ? HighlightAttribute() : scanner->attribute(r.attr);
            pos += r.length;
        }
        return HighlightAttribute{QStringLiteral("<none>")};
    }
    QString nameOf(const QString& needle) const { return attrOf(needle).name; }
};

} // namespace

// The definition file an .html page gets colours the markup; the blocks it cannot read take the
// built-in web highlighter's colours, and both states run on over lines.
TEST(PageScanner, WebPageDefinitionColoursScriptStyleAndPhpBlocks)
{
    TempProgramFolder folder;
    ProgramFolders::installShippedFiles();
    HighlighterStore store;
    store.forget(HtmlFile);
    PageScan s{store.scannerFor(HtmlFile)};
    ASSERT_TRUE(std::dynamic_pointer_cast<const PageScanner>(s.scanner));
    // A plain style sheet definition gets no page scanner, while the HTML and PHP ones do.
    EXPECT_FALSE(std::dynamic_pointer_cast<const PageScanner>(store.scannerFor(QStringLiteral("Cascading Style Sheets.ini"))));
    EXPECT_TRUE(std::dynamic_pointer_cast<const PageScanner>(store.scannerFor(QStringLiteral("PHP.ini"))));

    struct Case
    {
        const char* line;
        const char* piece;
        const char* attr;
    };
    const Case cases[] = {
        {"<head><!-- a note\n", "<head", "R0"}, // the definition's own tag range
        {"<head><!-- a note\n", "note", "R1"},
        {"  still the note -->\n", "still", "R1"}, // its comment over two lines
        {"<style>\n", "<style", "R0"},
        {"body { color: red; } /* c */\n", "color", "Style property"},
        {"body { color: red; } /* c */\n", "/* c", "Style comment"},
        {"</style><script>\n", "</style", "R0"},
        {"function f(a) { return \"x\"; } // done\n", "function", "Script keyword"},
        {"function f(a) { return \"x\"; } // done\n", "return", "Script keyword"},
        {"function f(a) { return \"x\"; } // done\n", "\"x\"", "Script string"},
        {"function f(a) { return \"x\"; } // done\n", "// done", "Script comment"},
        {"</script><p>return function</p>\n", "return", "Identifier"}, // plain text again
        {"<p>Visits: <?php echo $n; ?> and <b>more</b>\n", "echo", "PHP keyword"},
        {"<p>Visits: <?php echo $n; ?> and <b>more</b>\n", "$n", "PHP variable"},
        {"<p>Visits: <?php echo $n; ?> and <b>more</b>\n", "<b", "R0"},
        {"<?php\n", "<?php", "PHP delimiter"},
        {"  function total($a) { return 1; }\n", "function", "PHP keyword"},
        {"?>\n", "?>", "PHP delimiter"},
        {"<% Response.Write(1)\n", "Response", "R2"}, // ASP stays the definition's
        {"   x = 2 %><i>\n", "x = 2", "R2"},
        {"   x = 2 %><i>\n", "<i", "R0"},
    };
    for (const Case& c : cases) {
        // Neighbouring cases with the same text share one scan. Scanning "<style>" or "<?php"
        // lines again for a second piece would start from the state after the line, not before it.
        if (s.line != QString::fromUtf8(c.line))
            s.next(QString::fromUtf8(c.line));
        EXPECT_EQ(s.nameOf(QString::fromUtf8(c.piece)), QString::fromLatin1(c.attr)) << c.line << " / " << c.piece;
    }
    // With the ASP block closed on the last line, nothing may stay open, so the state is back at
    // its starting value.
    EXPECT_EQ(s.state, 0);
}

// Saving the definition file gives every open page a fresh definition, the web blocks included.
TEST(PageScanner, SavedDefinitionReachesEveryOpenPage)
{
    TempProgramFolder folder;
    ProgramFolders::installShippedFiles();
    HighlighterStore store;
    store.forget(HtmlFile);
    DocEditor a, b;
    auto* la = store.lexerFor(HtmlFile, &a);
    auto* lb = store.lexerFor(HtmlFile, &b);
    ASSERT_TRUE(la && lb);
    a.look().setLexer(la);
    b.look().setLexer(lb);
    const auto before = la->scanner();
    // Both lexers hold the very same scanner, not two equal ones.
    ASSERT_EQ(before, lb->scanner());

    const QString path = HighlighterStore::folder() + QLatin1Char('/') + HtmlFile;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::Append));
    // Append mode keeps the shipped sections and adds one keyword group at the end of the file.
    f.write("\n[K1]\nName=Shouted\nKeyWords=WELCOME\nforecolor=255\n");
    f.close();
    // The file is closed first so the new section is on disk when the store hears of the save.
    store.fileSaved(path);

    const auto after = la->scanner();
    // The copy in "before" keeps the old scanner alive, so the new one cannot turn up at the same
    // address.
    EXPECT_NE(after, before);
    EXPECT_EQ(lb->scanner(), after);
    PageScan s{after};
    s.next(QStringLiteral("<p>welcome</p><script>var x;</script>\n"));
    // The word is lower case here and upper case in the file, so the new group must match without
    // regard to case.
    EXPECT_EQ(s.nameOf(QStringLiteral("welcome")), QStringLiteral("K1"));
    EXPECT_EQ(s.nameOf(QStringLiteral("var")), QStringLiteral("Script keyword"));
}
