// The attribute filter of find and replace: the legend's entry lines as looks, and the
// operation filter panel answering for positions of the active editor and steering replace.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>

#include "PanelTestSupport.h"
#include "../editor/WindowHostTestSupport.h"
#include "TestSupport.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/control/EditorLook.h"
#include "editor/highlight/ScannerLexer.h"
#include "editor/highlight/HighlighterStore.h"
#include "editor/highlight/IniHighlighter.h"
#include "search/AttributeFilter.h"
#include "search/OperationFilterPanel.h"
#include "search/find/FindReplaceEngine.h"

TEST(AttributeFilter, EntryLinesBecomeLooks)
{
    const auto looks = AttributeFilter::parseEntries(QStringLiteral("Tags[BODY,HTML,](255|536870911|3)\n"
                                                                    "NoValues[x]\n"        // no "|": skipped
                                                                    "Broken(abc|16|9)\r\n" // a bad number keeps the new attribute's value
                                                                    "Bare(7|8|1)"));
    ASSERT_EQ(looks.size(), 3);
    EXPECT_EQ(looks[0].foreground, 255u);
    EXPECT_EQ(looks[0].background, NoColor);
    EXPECT_EQ(looks[0].style, 3);
    EXPECT_EQ(looks[1].foreground, NoColor);
    EXPECT_EQ(looks[1].background, 16u);
    EXPECT_EQ(looks[1].style, 9);
    EXPECT_EQ(looks[2].name, QStringLiteral("Bare"));

    AttributeFilter filter;
    EXPECT_TRUE(filter.matches(HighlightAttribute())); // whole text until told otherwise
    filter.reset(false);
    filter.setFullText(false);
    EXPECT_FALSE(filter.matches(HighlightAttribute()));
    filter.setLooks(looks);
    HighlightAttribute tag;
    tag.foreground = 255;
    tag.style = 3;
    EXPECT_TRUE(filter.matches(tag));
    tag.style = 1;
    EXPECT_FALSE(filter.matches(tag));
}

class OperationFilterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(HighlighterStore::folder());
        const QString path = HighlighterStore::folder() + QStringLiteral("/Filter.ini");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A and B look the same; C has its own colour.
        f.write("[Basic]\nFileTypes=x\n[K0]\nName=A\nKeyWords=aa\nforecolor=1\n[K1]\nName=B\nKeyWords=bb\nforecolor=1\n"
                "[K2]\nName=C\nKeyWords=cc\nforecolor=2\n");
        f.close();
        auto high = std::make_shared<IniHighlighter>();
        high->loadFromIniFile(path);
        editor.look().setLexer(new ScannerLexer(high, &editor));
        editor.buffer().setText(QStringLiteral("aa bb cc xx"));
        document.editorWidget = &editor;
        document.documents = 1;
        panel.refresh();
    }

    QListWidgetItem* item(const QString& name)
    {
        for (int i = 0; i < panel.classList()->count(); ++i)
            if (panel.classList()->item(i)->text() == name)
                return panel.classList()->item(i);
        return nullptr;
    }
    QString passing()
    {
        QString out;
        for (int column : {1, 4, 7, 10})
            out += panel.tokenMatches(1, column) ? QLatin1Char('+') : QLatin1Char('-');
        return out;
    }

    TempProgramFolder folder;
    DocEditor editor;
    FakeDocument document;
    OperationFilterPanel panel{document};
};

TEST_F(OperationFilterTest, TickedClassesDecideAndLookAlikesPassTogether)
{
    // The whole text: everything passes, also outside any class.
    EXPECT_EQ(passing(), QStringLiteral("++++"));

    // Whole text off and nothing ticked: nothing passes.
    panel.fullTextBox()->click();
    EXPECT_FALSE(panel.fullTextBox()->isChecked());
    EXPECT_EQ(passing(), QStringLiteral("----"));

    // B ticked: A looks the same and passes with it; C and plain text do not.
    ASSERT_NE(item(QStringLiteral("B")), nullptr);
    item(QStringLiteral("B"))->setCheckState(Qt::Checked);
    EXPECT_EQ(passing(), QStringLiteral("++--"));
    EXPECT_FALSE(panel.tokenMatches(5, 1)); // outside the text
    editor.setCaretXY({8, 1});
    EXPECT_FALSE(panel.tokenMatches(-1, -1));
    editor.setCaretXY({2, 1});
    EXPECT_TRUE(panel.tokenMatches(-1, -1));

    // C ticked too; then the whole text again.
    item(QStringLiteral("C"))->setCheckState(Qt::Checked);
    EXPECT_EQ(passing(), QStringLiteral("+++-"));
    panel.fullTextBox()->click();
    EXPECT_EQ(passing(), QStringLiteral("++++"));

    // A refresh keeps the ticks; ticking a class leaves the whole-text check.
    panel.refresh();
    EXPECT_EQ(item(QStringLiteral("B"))->checkState(), Qt::Checked);
    item(QStringLiteral("B"))->setCheckState(Qt::Unchecked);
    item(QStringLiteral("B"))->setCheckState(Qt::Checked);
    EXPECT_FALSE(panel.fullTextBox()->isChecked());
    EXPECT_EQ(passing(), QStringLiteral("+++-"));
}

// The list shows class names (the whole record in the tip) and group headers, and stays usable
// while the whole text is checked.
TEST_F(OperationFilterTest, ClassesReadAsNames)
{
    QStringList shown;
    for (int i = 0; i < panel.classList()->count(); ++i)
        shown << panel.classList()->item(i)->text();
    EXPECT_EQ(shown.mid(0, 5),
              (QStringList{QStringLiteral("Alapértelmezett"), QStringLiteral("Szöveg (idézőjelek között)"), QStringLiteral("Alap szöveg"),
                           QStringLiteral("Szám"), QStringLiteral("Kulcsszavak")}));
    EXPECT_TRUE(shown.contains(QStringLiteral("B")) && shown.contains(QStringLiteral("C")));
    for (const QString& text : shown)
        EXPECT_FALSE(text.contains(QLatin1Char('[')) || text.contains(QLatin1Char('|'))) << text.toStdString();
    EXPECT_TRUE(item(QStringLiteral("B"))->toolTip().startsWith(QStringLiteral("B[")))
        << item(QStringLiteral("B"))->toolTip().toStdString();
    EXPECT_TRUE(panel.fullTextBox()->isChecked());
    EXPECT_TRUE(panel.classList()->isEnabled());
}

// A ticked group header ticks its own classes only; the alert shows exactly while the filter is
// on; coloured display changes only the look, so the filter finds the same with it off.
TEST_F(OperationFilterTest, AHeaderTicksItsGroupAndTheAlertFollowsTheFilter)
{
    const QStringList headers = {QStringLiteral("Alapértelmezett"), QStringLiteral("Kulcsszavak"),
                                 QStringLiteral("Soron belüli tartományok"), QStringLiteral("Többsoros tartományok")};
    EXPECT_FALSE(panel.activeAlert()->isVisibleTo(&panel));
    QListWidgetItem* keywords = item(QStringLiteral("Kulcsszavak"));
    ASSERT_NE(keywords, nullptr);
    keywords->setCheckState(Qt::Checked);
    EXPECT_FALSE(panel.fullTextBox()->isChecked());
    EXPECT_TRUE(panel.activeAlert()->isVisibleTo(&panel));
    bool inGroup = false;
    for (int i = 0; i < panel.classList()->count(); ++i) {
        const QListWidgetItem* line = panel.classList()->item(i);
        if (headers.contains(line->text()))
            inGroup = line == keywords;
        else
            EXPECT_EQ(line->checkState(), inGroup ? Qt::Checked : Qt::Unchecked) << line->text().toStdString();
    }
    EXPECT_EQ(passing(), QStringLiteral("+++-"));

    panel.setColouredDisplay(false);
    EXPECT_EQ(passing(), QStringLiteral("+++-"));

    // Unticking the header unticks the group again: nothing passes.
    keywords->setCheckState(Qt::Unchecked);
    EXPECT_EQ(passing(), QStringLiteral("----"));
    panel.fullTextBox()->click();
    EXPECT_FALSE(panel.activeAlert()->isVisibleTo(&panel));
}

TEST_F(OperationFilterTest, AHighlighterWithoutClassesChecksTheWholeText)
{
    panel.fullTextBox()->click();
    ASSERT_FALSE(panel.fullTextBox()->isChecked());
    editor.look().setLexer(HighlighterStore::builtinLexer(1, &editor));
    panel.forceFullTextCheck();
    EXPECT_TRUE(panel.fullTextBox()->isChecked());
    EXPECT_EQ(passing(), QStringLiteral("++++"));

    // Rebuilding without classes to choose switches to the whole text as well.
    panel.fullTextBox()->setChecked(false);
    panel.buildFilter(false);
    EXPECT_TRUE(panel.fullTextBox()->isChecked());
}

TEST_F(OperationFilterTest, ReplaceAllChangesOnlyTheHitsThatPass)
{
    FindReplaceEngine engine;
    QObject lifetime;
    panel.filterSearchesOf(engine, &lifetime);
    EXPECT_FALSE(engine.filterActive()); // the whole text: no filter, so the fast literal search

    panel.fullTextBox()->click();
    item(QStringLiteral("C"))->setCheckState(Qt::Checked);
    EXPECT_TRUE(engine.filterActive());
    FindRequest r;
    r.searchText = QStringLiteral("cc");
    r.replaceText = QStringLiteral("ZZ");
    r.replaceEnabled = true;
    editor.buffer().setText(QStringLiteral("aa cc xcc"));
    EXPECT_EQ(engine.replaceAll(&editor, r, false).count, 1);
    EXPECT_EQ(editor.buffer().text(), QStringLiteral("aa ZZ xcc")); // the "cc" inside plain text stays

    panel.fullTextBox()->click(); // the whole text again: every hit
    EXPECT_FALSE(engine.filterActive());
    EXPECT_EQ(engine.replaceAll(&editor, r, false).count, 1);
    EXPECT_EQ(editor.buffer().text(), QStringLiteral("aa ZZ xZZ"));
}

// Until the panel first shows, its controls are not made: it checks the whole text, and a find
// window wired before follows the box once it is made.
TEST_F(OperationFilterTest, AnUnmadePanelChecksTheWholeTextAndFindFollowsItOnceMade)
{
    OperationFilterPanel fresh{document};
    FindReplaceEngine engine;
    QObject lifetime;
    fresh.filterSearchesOf(engine, &lifetime);
    fresh.setColouredDisplay(false);
    fresh.forceFullTextCheck();
    EXPECT_TRUE(fresh.checksWholeText());
    EXPECT_TRUE(fresh.tokenMatches(1, 1));
    EXPECT_FALSE(engine.filterActive());
    EXPECT_FALSE(fresh.contentsMade());

    fresh.refresh();
    ASSERT_TRUE(fresh.contentsMade());
    fresh.fullTextBox()->click();
    EXPECT_FALSE(fresh.checksWholeText());
    EXPECT_TRUE(engine.filterActive());
}
