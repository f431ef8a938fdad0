#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include "TestSupport.h"
#include "core/ProgramFolders.h"
#include "editor/clips/ClipExpansion.h"
#include "editor/clips/ClipLibrary.h"
#include "editor/clips/ClipLibraryLoader.h"
#include "editor/clips/ClipsPanel.h"

#include <QAction>
#include <QComboBox>
#include <QTableWidget>
#include <QToolBar>

namespace {

ClipLibrary parse(const char* text)
{
    return ClipLibrary::parse(QStringLiteral("t"), ClipLibrary::splitLines(QString::fromUtf8(text)));
}

void writeLibrary(const QString& name, const QByteArray& text)
{
    QDir().mkpath(ProgramFolders::dataPath(QStringLiteral("Patterns")));
    QFile f(ClipLibraryLoader::libraryFile(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

} // namespace

TEST(ClipLibrary, HeaderKeysAnyCaseValuesLowerCasedAndRemoved)
{
    const ClipLibrary lib = parse("NRVBlockBeginChar=<Q\n"
                                  "nrvSectionFirstLastChar=#\n"
                                  "nrvvalueendingcharpostfix=AB\n"
                                  "nrvvalueendingchar=;X\n"
                                  "nrvdelimiters= {;\n"
                                  "#p#\n<p>|</p>\n");
    const ClipLibraryParams& p = lib.params();
    EXPECT_EQ(p.blockBegin, QStringLiteral("<")); // first character only
    EXPECT_EQ(p.sectionChar, QStringLiteral("#"));
    EXPECT_EQ(p.valueEnding, QStringLiteral(";x"));        // the rest of the line, lower case
    EXPECT_EQ(p.valueEndingPostfix, QStringLiteral("ab")); // a longer key is not taken for a shorter one
    EXPECT_EQ(p.delimiters, QStringLiteral(" {;"));
    EXPECT_EQ(p.caseSensitive, QStringLiteral("0")); // missing counts as "0"
    EXPECT_TRUE(p.blockEnd.isEmpty());
    EXPECT_FALSE(p.simple);
    EXPECT_EQ(lib.autoList(), (QStringList{"p", "=<p>|</p>"}));
}

TEST(ClipLibrary, SectionedClipsHiddenNamesPreviewsAndTexts)
{
    const QString longLine(60, QLatin1Char('x'));
    const ClipLibrary lib = ClipLibrary::parse(
        QStringLiteral("t"),
        ClipLibrary::splitLines(QStringLiteral("nrvblockbeginchar=<\nnrvsectionfirstlastchar=#\nnrvvalueprefix=!\n"
                                               "#para#\n<p>|</p>\n#;hidden#\nsecret\n#long#\n%1\nsecond\n\n#empty#\n#last#\n")
                                    .arg(longLine)));
    ASSERT_EQ(lib.entries().size(), 4);
    EXPECT_EQ(lib.entries().at(0).trigger, QStringLiteral("<"));
    EXPECT_EQ(lib.entries().at(0).name, QStringLiteral("para"));
    EXPECT_EQ(lib.entries().at(0).preview, QStringLiteral("<p>|</p>"));
    EXPECT_EQ(lib.find(QStringLiteral("hidden")), -1);
    EXPECT_EQ(lib.find(QStringLiteral(";hidden")), -1);
    EXPECT_EQ(lib.entries().at(1).preview, QString(50, QLatin1Char('x')) + QStringLiteral("..."));
    // The text runs to the next name line, empty lines included.
    EXPECT_EQ(lib.clipText(1), longLine + QStringLiteral("\nsecond\n"));
    EXPECT_EQ(lib.clipText(lib.find(QStringLiteral("empty"))), QString()); // a name right before another
    EXPECT_EQ(lib.clipText(lib.find(QStringLiteral("LAST"))), QString());  // names compare without case
    EXPECT_EQ(lib.completionItems(), (QStringList{"<para", "<long", "<empty", "<last"}));
}

TEST(ClipLibrary, SimpleLibraryEntriesValuesAndUnusedNames)
{
    const ClipLibrary lib = parse("nrvparamequalchar=:\nnrvvalueseparator=|\nnrvvalueendingchar=;\n"
                                  "color:red| blue ||green\nmargin:0|auto\nwidth\n\n");
    EXPECT_TRUE(lib.params().simple);
    ASSERT_EQ(lib.entries().size(), 3);
    EXPECT_TRUE(lib.entries().at(0).trigger.isEmpty());
    EXPECT_EQ(lib.entries().at(0).name, QStringLiteral("color"));
    EXPECT_EQ(lib.entries().at(0).preview, QStringLiteral("red| blue ||green"));
    EXPECT_EQ(lib.entries().at(2).name, QStringLiteral("width"));
    EXPECT_EQ(lib.autoList().first(), QStringLiteral("color:red| blue ||green")); // kept as it is
    EXPECT_EQ(lib.clipText(0), QStringLiteral("color:"));
    bool found = false;
    EXPECT_EQ(lib.parameterValues(QStringLiteral(" color "), &found), (QStringList{"red", "blue", "green"}));
    EXPECT_TRUE(found);
    EXPECT_TRUE(lib.parameterValues(QStringLiteral("height"), &found).isEmpty());
    EXPECT_FALSE(found);
    // Every entry counts, the last one too.
    EXPECT_EQ(lib.unusedNames(QStringLiteral("{ color: red;")), (QStringList{"margin", "width"}));
    EXPECT_EQ(lib.completionItems(), (QStringList{"color", "margin", "width"}));
}

TEST(ClipExpansion, RepeatBlockCountsAndCap)
{
    const auto block = ClipExpansion::findRepeat(QStringLiteral("<ul>\nrepeat_begin<li>repeat_index</li>\nrepeat_end\n</ul>"));
    ASSERT_TRUE(block.found);
    EXPECT_EQ(block.unit, QStringLiteral("<li>repeat_index</li>"));
    EXPECT_EQ(ClipExpansion::applyRepeat(block, 3), QStringLiteral("<ul>\n<li>1</li>\n<li>2</li>\n<li>3</li>\n</ul>"));
    EXPECT_EQ(ClipExpansion::applyRepeat(block, 0), QStringLiteral("<ul>\n\n</ul>"));
    // The markers as the dynamic strings write them.
    EXPECT_EQ(ClipExpansion::applyRepeat(ClipExpansion::findRepeat(QStringLiteral("$repeat_begin$x$repeat_index$$repeat_end$")), 2),
              QStringLiteral("x1\nx2"));
    EXPECT_FALSE(ClipExpansion::findRepeat(QStringLiteral("repeat_end repeat_begin")).found);

    using C = ClipExpansion::CountCheck;
    struct
    {
        const char* answer;
        C check;
        int count;
    } cases[] = {
        {"", C::Empty, 0},
        {"  ", C::Empty, 0},
        {"abc", C::NotANumber, 0},
        {"3", C::Ok, 3},
        {"-4", C::Ok, 0},
        {"99", C::Ok, 99},
        {"100", C::Confirm, 100},
        {"100000000", C::Confirm, 1000},
        {"99999999999999999999", C::Confirm, 1000},
    };
    for (const auto& c : cases) {
        int count = -1;
        EXPECT_EQ(ClipExpansion::readCount(QString::fromLatin1(c.answer), count), c.check) << c.answer;
        EXPECT_EQ(count, c.count) << c.answer;
    }
    // Even a count handed in past the check never writes more than the cap.
    EXPECT_EQ(ClipExpansion::applyRepeat(ClipExpansion::findRepeat(QStringLiteral("repeat_beginxrepeat_end")), 5000).size(),
              2 * ClipExpansion::kMaxRepeats - 1);
}

TEST(ClipExpansion, CaretPlaceTakesTheSelection)
{
    auto p = ClipExpansion::placeSelection(QStringLiteral("<p>|</p>|"), QStringLiteral("xy"), QString());
    EXPECT_EQ(p.text, QStringLiteral("<p>xy</p>|")); // only the first bar
    EXPECT_TRUE(p.placeCaret);
    EXPECT_EQ(p.caretBack, 7); // before the selected text
    p = ClipExpansion::placeSelection(QStringLiteral("a|b"), QString(), QStringLiteral(";"));
    EXPECT_EQ(p.text, QStringLiteral("ab;"));
    EXPECT_EQ(p.caretBack, 2);
    p = ClipExpansion::placeSelection(QStringLiteral("ab"), QStringLiteral("s"), QStringLiteral(";"));
    EXPECT_EQ(p.text, QStringLiteral("ab;"));
    EXPECT_FALSE(p.placeCaret);
}

TEST(ClipLibraryLoader, LoadsInTheBackgroundAndSkipsTheLoadedLibrary)
{
    TempProgramFolder folder;
    writeLibrary(QStringLiteral("html"), "nrvblockbeginchar=<\nnrvsectionfirstlastchar=#\n#para#\n<p>|</p>\n");
    writeLibrary(QStringLiteral("php"), "\xEF\xBB\xBFnrvsectionfirstlastchar=#\n#echo#\necho |;\n");
    ClipLibraryLoader loader;
    QSignalSpy parsing(&loader, &ClipLibraryLoader::parsing);
    QSignalSpy finished(&loader, &ClipLibraryLoader::finished);

    ASSERT_TRUE(loader.load(QStringLiteral("html"), false, true));
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(finished.takeFirst(), (QVariantList{QStringLiteral("html"), true}));
    EXPECT_EQ(parsing.size(), 1);
    EXPECT_EQ(loader.names(), (QStringList{"html", "php"}));
    EXPECT_EQ(loader.loadedName(), QStringLiteral("html"));
    EXPECT_EQ(loader.library().entries().at(0).name, QStringLiteral("para"));

    // The same library again: nothing starts, nothing is parsed.
    EXPECT_FALSE(loader.load(QStringLiteral("html")));
    EXPECT_FALSE(loader.loading());
    EXPECT_EQ(parsing.size(), 1);
    // Forced (chosen in the panel), it is read again.
    ASSERT_TRUE(loader.load(QStringLiteral("html"), true));
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(parsing.size(), 2);

    // A fixed list keeps its clips: another library is only recorded.
    loader.setFixed(true);
    EXPECT_FALSE(loader.load(QStringLiteral("php")));
    EXPECT_EQ(loader.library().name(), QStringLiteral("html"));
    loader.setFixed(false);

    // A missing file leaves an empty library and still finishes.
    finished.clear();
    ASSERT_TRUE(loader.load(QStringLiteral("nothere")));
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_TRUE(loader.library().isEmpty());
    EXPECT_EQ(parsing.size(), 2);

    // Two loads at once: the later one wins.
    finished.clear();
    loader.load(QStringLiteral("html"), true);
    loader.load(QStringLiteral("php"), true);
    while (loader.loading())
        ASSERT_TRUE(finished.wait(5000) || !loader.loading());
    EXPECT_EQ(loader.library().name(), QStringLiteral("php"));
    EXPECT_EQ(loader.library().entries().at(0).name, QStringLiteral("echo")); // the UTF-8 mark is no part of the header
}

// The names column showed "..." for every name in a narrow dock: it takes a quarter of the
// width, or what the names need up to half of it.
TEST(ClipsPanel, NamesColumnFitsItsNamesUpToHalfTheWidth)
{
    ClipsPanel panel;
    panel.resize(300, 400);
    panel.show();
    panel.showLibrary(parse("nrvblockbeginchar=<\nnrvsectionfirstlastchar=#\n#strong_selection#\n<strong>|</strong>\n#p#\n<p>\n"));
    QTableWidget* grid = panel.grid();
    const int name = grid->fontMetrics().horizontalAdvance(QStringLiteral("strong_selection"));
    const int half = grid->viewport()->width() / 2;
    EXPECT_GE(grid->columnWidth(1), std::min(name, half));
    EXPECT_LE(grid->columnWidth(1), std::max(half, grid->viewport()->width() / 4));

    panel.showLibrary(parse("nrvblockbeginchar=<\nnrvsectionfirstlastchar=#\n#p#\n<p>\n"));
    EXPECT_EQ(grid->columnWidth(1), grid->viewport()->width() / 4); // short names: a quarter
}

// A panel first shown after its libraries were listed and one was loaded shows them as one
// shown all along: the list at the library, the row in use (remembered over a reload) chosen.
TEST(ClipsPanel, ShowsWhatItWasHandedBeforeItWasFirstShown)
{
    ClipsPanel panel;
    QAction fixedList(QStringLiteral("Rögzített lista"));
    panel.addCommands(&fixedList, nullptr);
    const ClipLibrary html = ClipLibrary::parse(
        QStringLiteral("html"),
        ClipLibrary::splitLines(QStringLiteral("nrvblockbeginchar=<\nnrvsectionfirstlastchar=#\n#a#\n<a>\n#b#\n<b>\n#i#\n<i>\n")));
    panel.setLibraries({QStringLiteral("css"), QStringLiteral("html")}, QStringLiteral("html"));
    panel.showLibrary(html);
    panel.setCurrentEntry(2);
    panel.clearClips(); // a reload: the row in use is remembered
    panel.showLibrary(html);
    EXPECT_EQ(panel.currentLibrary(), QStringLiteral("html"));
    EXPECT_EQ(panel.currentEntry(), 2);
    EXPECT_FALSE(panel.contentsMade());
    EXPECT_EQ(panel.widget(), nullptr);

    panel.show();
    ASSERT_TRUE(panel.contentsMade());
    EXPECT_EQ(panel.libraries()->count(), 2);
    EXPECT_EQ(panel.libraries()->currentText(), QStringLiteral("html"));
    ASSERT_EQ(panel.grid()->rowCount(), 3);
    EXPECT_EQ(panel.grid()->item(1, 1)->text(), QStringLiteral("b"));
    EXPECT_EQ(panel.grid()->currentRow(), 2);
    EXPECT_EQ(panel.currentEntry(), 2);
    EXPECT_TRUE(panel.findChild<QToolBar*>()->actions().contains(&fixedList));
}
