// The Emmet command in a document: the abbreviation at the caret, the caret place after the
// expansion, the completion list and the languages without Emmet.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMenu>

#include "TestSupport.h"
#include "core/ProgramFolders.h"
#include "core/TextTables.h"
#include "core/messages/Messages.h"
#include "editor/control/DocEditor.h"
#include "html/emmet/EmmetCommand.h"
#include "html/emmet/EmmetEngine.h"
#include "html/emmet/EmmetInsertion.h"
#include "editor/lang/LangDefinitions.h"
#include "SourcePaths.h"

TEST(EmmetInsertion, AbbreviationAtTheCaret)
{
    struct Row
    {
        const char* line;
        int column;
        int start, length;
    } rows[] = {
        {"ul>li*2", 7, 0, 7},   // after it
        {"  ul>li*2", 4, 2, 7}, // inside it
        {"x ul>li", 99, 2, 5},  // past the line's end
        {"ul>li ", 6, 6, 0},    // after a blank: none
        {"a{x y}", 6, 4, 2},    // a blank splits even inside braces
    };
    for (const Row& r : rows) {
        const EmmetInsertion::Span s = EmmetInsertion::abbreviationAt(QString::fromUtf8(r.line), r.column);
        EXPECT_EQ(s.start, r.start) << r.line;
        EXPECT_EQ(s.length, r.length) << r.line;
    }
    EXPECT_TRUE(EmmetInsertion::isBlankLine(QStringLiteral(" \t ")));
    EXPECT_FALSE(EmmetInsertion::isBlankLine(QStringLiteral(" x")));
}

TEST(EmmetInsertion, TextAndCaretPlace)
{
    const EmmetInsertion::Insert a = EmmetInsertion::prepare(QStringLiteral("<ul>\r\n\t<li>|</li>\r\n\t<li>|</li>\r\n</ul>"), "\n");
    EXPECT_EQ(a.text, QStringLiteral("<ul>\n<li></li>\n<li></li>\n</ul>"));
    EXPECT_EQ(a.text.mid(a.text.size() - a.caretBack), QStringLiteral("</li>\n<li></li>\n</ul>"));
    const EmmetInsertion::Insert b = EmmetInsertion::prepare(QStringLiteral("<p>x</p>"), "\r\n");
    EXPECT_EQ(b.caretBack, 0);
    // A tab stop keeps its text; the caret goes to the first stop.
    const EmmetInsertion::Insert c = EmmetInsertion::prepare(QStringLiteral("<a>${1:one}</a>${2}"), "\n");
    EXPECT_EQ(c.text, QStringLiteral("<a>one</a>"));
    EXPECT_EQ(c.caretBack, 7);
}

namespace {
// A document editor, the shipped snippets file in a program folder of its own, and the command.
struct CommandFixture
{
    TempProgramFolder folder;
    FakeMessages presenter;
    DocEditor ed;
    QMenu modeMenu;
    LangDefinitions defs;
    EmmetCommand cmd{defs, [this] { return &ed; }, &modeMenu, nullptr};
    CommandFixture()
    {
        const QString from = QStringLiteral(NORVANE_SOURCE_ROOT "/data/Modules/Emmet/");
        QDir().mkpath(folder.file(QStringLiteral("Modules/Emmet")));
        QFile::copy(from + QStringLiteral("Snippets.ini"), folder.file(QStringLiteral("Modules/Emmet/Snippets.ini")));
        QFile::copy(from + QStringLiteral("Lorem.txt"), folder.file(QStringLiteral("Modules/Emmet/Lorem.txt")));
        nrv::messages().setPresenter(&presenter);
        modeMenu.setToolTip(QStringLiteral("Szerkesztő üzemmódja|tip"));
        ed.setEolMode(DocEditor::EolUnix);
        ed.resize(500, 300);
        ed.show();
    }
    ~CommandFixture() { nrv::messages().setPresenter(nullptr); }
    void typeLine(const QString& text)
    {
        ed.setText(text);
        const int last = ed.lineCount();
        ed.setCaretXY({int(ed.lineText(last).size()) + 1, last});
    }
};
} // namespace

TEST(EmmetCommand, ExpandsTheWordAtTheCaretAndPutsTheCaretInTheFirstEmptyElement)
{
    CommandFixture f;
    f.typeLine(QStringLiteral("<body>\nul>li*2"));
    f.cmd.run(false);
    EXPECT_EQ(f.ed.text(), QStringLiteral("<body>\n<ul>\n<li></li>\n<li></li>\n</ul>"));
    EXPECT_FALSE(f.ed.text().contains(QLatin1Char('\t')));
    EXPECT_EQ(f.ed.selStart(), f.ed.text().indexOf(QStringLiteral("<li>")) + 4);
    EXPECT_EQ(f.cmd.syntax(), QStringLiteral("xml"));
    // One undo takes the whole expansion back.
    f.ed.undo();
    EXPECT_EQ(f.ed.text(), QStringLiteral("<body>\nul>li*2"));
}

TEST(EmmetCommand, SelectionIsTheAbbreviationNotAlsoTheWrapText)
{
    CommandFixture f;
    f.ed.setText(QStringLiteral("x p.a y"));
    f.ed.setSelStart(2);
    f.ed.setSelLength(3);
    f.cmd.run(false);
    EXPECT_EQ(f.ed.text(), QStringLiteral("x <p class=\"a\"></p>\n y"));
}

TEST(EmmetCommand, OtherLanguagesWarnAndDropTheModeMenu)
{
    CommandFixture f;
    f.defs.setModeCaption(QStringLiteral("PHP"));
    bool dropped = false;
    QObject::connect(&f.cmd, &EmmetCommand::modeMenuShown, [&] { dropped = true; });
    f.typeLine(QStringLiteral("ul>li"));
    f.cmd.run(false);
    EXPECT_EQ(f.ed.text(), QStringLiteral("ul>li"));
    EXPECT_TRUE(dropped);
    ASSERT_FALSE(f.presenter.shown.isEmpty());
    const auto& last = f.presenter.shown.last();
    EXPECT_EQ(last.level, 2);
    EXPECT_TRUE(last.text.contains(QStringLiteral("[HTML/XML | STYLE]")));
    EXPECT_TRUE(last.text.contains(QStringLiteral("Szerkesztő üzemmódja")));
    f.modeMenu.hide();
}

TEST(EmmetCommand, EmptyLineOpensTheListAndAChoiceExpandsWithoutWrapText)
{
    CommandFixture f;
    f.typeLine(QStringLiteral("  "));
    f.cmd.run(false);
    CompletionProposal* list = f.cmd.completionList();
    ASSERT_TRUE(list->isVisible());
    EXPECT_TRUE(list->insertList.contains(QStringLiteral("a")));
    EXPECT_TRUE(list->insertList.contains(QStringLiteral("!")));
    const int row = int(list->visibleEntries().indexOf(int(list->insertList.indexOf(QStringLiteral("a")))));
    list->setSelectedRow(row);
    list->complete();
    EXPECT_EQ(f.ed.text(), QStringLiteral("  <a href=\"\"></a>\n"));
    EXPECT_EQ(f.ed.selStart(), f.ed.text().indexOf(QStringLiteral("</a>")));

    // Style mode refills the list with the style sheet names.
    f.defs.setModeCaption(QStringLiteral("STYLE"));
    f.typeLine(QStringLiteral("-bdrs"));
    f.cmd.run(false);
    EXPECT_EQ(f.cmd.syntax(), QStringLiteral("css"));
    EXPECT_TRUE(list->insertList.contains(QStringLiteral("bdrs")));
    EXPECT_FALSE(list->insertList.contains(QStringLiteral("a:link")));
    EXPECT_EQ(f.ed.text(), QStringLiteral("-webkit-border-radius: ;\n-moz-border-radius: ;\nborder-radius: ;"));
    // An unknown name inserts nothing and leaves the caret where it was, nothing selected, so
    // the next key typed cannot overwrite the name.
    f.typeLine(QStringLiteral("a nosuch"));
    f.cmd.run(false);
    EXPECT_EQ(f.ed.text(), QStringLiteral("a nosuch"));
    EXPECT_FALSE(f.ed.selAvail());
    EXPECT_EQ(f.ed.selStart(), 8);
}

TEST(EmmetCommand, NoDocumentOrAReadOnlyOneIsReportedAndLeftAlone)
{
    CommandFixture f;
    EmmetCommand none{f.defs, [] { return static_cast<DocEditor*>(nullptr); }, &f.modeMenu, nullptr};
    none.run(false);
    ASSERT_FALSE(f.presenter.shown.isEmpty());
    EXPECT_EQ(f.presenter.shown.last().text, nrv::texts().message(161));

    f.typeLine(QStringLiteral("ul>li"));
    f.ed.setReadOnly(true);
    f.cmd.run(false);
    EXPECT_EQ(f.ed.text(), QStringLiteral("ul>li"));
    EXPECT_FALSE(f.ed.selAvail());
    EXPECT_EQ(f.presenter.shown.last().text, nrv::texts().message(82));
}

TEST(EmmetCommand, MissingSnippetsFileIsRestoredFromTheShippedCopy)
{
    CommandFixture f;
    QFile::remove(EmmetCommand::snippetsFile());
    f.typeLine(QStringLiteral("p"));
    f.cmd.run(false);
    EXPECT_TRUE(QFile::exists(EmmetCommand::snippetsFile()));
    EXPECT_EQ(f.ed.text(), QStringLiteral("<p></p>\n"));
}
