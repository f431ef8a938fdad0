// The search for earlier documents and the spelling page on the input dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include "OptionsTestSupport.h"
#include "OxtFixture.h"
#include "TestSupport.h"
#include "documents/reopen/ReopenPanel.h"
#include "editor/spelling/SpellPanel.h"
#include "core/ProgramFolders.h"
#include "core/TextTables.h"
#include "core/panels/ControlTags.h"

namespace {

// Each test gets a fresh dialog built on the fakes, with the two panels looked up by name and cast
// to their own types. The fakes are declared before the dialog, so they exist when it is built and
// outlive it.
class HistoryAndSpellPagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dialog = std::make_unique<InputDialog>(nrv::panels(), fakes.help, fakes.document, nullptr, nullptr);
        reopen = qobject_cast<ReopenPanel*>(dialog->panel(QStringLiteral("pReopen")));
        spell = qobject_cast<SpellPanel*>(dialog->panel(QStringLiteral("pSpell")));
        // A panel that is missing or of another type gives null here, and a fatal failure in SetUp
        // keeps the test body from running on it.
        ASSERT_NE(reopen, nullptr);
        ASSERT_NE(spell, nullptr);
    }
    void TearDown() override { dialog.reset(); }

    // Returns the path of a name in the temporary folder. With create false no file is made, which
    // gives the history an entry whose file does not exist.
    QString file(const QString& name, bool create = true)
    {
        const QString path = folder.file(name);
        if (create) {
            QFile f(path);
            f.open(QIODevice::WriteOnly);
        }
        return path;
    }
    QStringList lines() const
    {
        QStringList out;
        for (int i = 0; i < reopen->hitList()->count(); ++i)
            out << reopen->hitList()->item(i)->text();
        return out;
    }

    TempProgramFolder folder;
    FakeSettings settings;
    PanelFakes fakes;
    std::unique_ptr<InputDialog> dialog;
    ReopenPanel* reopen = nullptr;
    SpellPanel* spell = nullptr;
};

} // namespace

TEST_F(HistoryAndSpellPagesTest, ReopenSearchWaitsThenListsAndCtrlDigitOpensOneLine)
{
    // The search text ".HT" matches entries 0 and 1 whatever the case. Entry 2 matches too but has
    // no file, and "notes.txt" does not contain the text.
    fakes.history = {file(QStringLiteral("alpha.html")), file(QStringLiteral("Beta.html")), file(QStringLiteral("gone.html"), false),
                     file(QStringLiteral("notes.txt"))};
    QComboBox* search = reopen->searchBox();
    search->setEditText(QStringLiteral("h"));
    EXPECT_FALSE(reopen->timer()->isActive()); // one character does not search
    // With the dot the search cannot also hit the random name of the test's folder.
    search->setEditText(QStringLiteral(".HT"));
    ASSERT_TRUE(reopen->timer()->isActive());
    EXPECT_EQ(reopen->timer()->interval(), 500);
    // The ticks are called by hand instead of waiting for the timer. At 500 ms each the first two
    // only count, and the third searches and stops the timer.
    reopen->tick();
    reopen->tick();
    EXPECT_TRUE(lines().isEmpty());
    reopen->tick(); // 1.5 seconds after the last character
    EXPECT_FALSE(reopen->timer()->isActive());
    EXPECT_EQ(lines(), QStringList({QStringLiteral("[Ctrl+1]|") + fakes.history.at(0), QStringLiteral("[Ctrl+2]|") + fakes.history.at(1)}));

    // Ctrl+4 with two hits does nothing; Ctrl+2 takes the second line alone and closes.
    QAction* four = reopen->findChild<QAction*>(QStringLiteral("mireopen4"));
    QAction* two = reopen->findChild<QAction*>(QStringLiteral("mireopen2"));
    ASSERT_TRUE(four && two);
    EXPECT_EQ(two->shortcut(), QKeySequence(QStringLiteral("Ctrl+2")));
    four->trigger();
    EXPECT_FALSE(reopen->accepted());
    // The first line is selected beforehand to show that Ctrl+2 replaces the selection: only
    // history entry 1 is opened, not entries 0 and 1.
    reopen->hitList()->item(0)->setSelected(true);
    // run() returns once the panel is closed, so the action is queued beforehand and fires from
    // the event loop inside it.
    QTimer::singleShot(0, two, &QAction::trigger);
    EXPECT_TRUE(reopen->run());
    EXPECT_EQ(fakes.opener.opened, QStringList{fakes.history.at(1)});
    EXPECT_EQ(search->itemText(0), QStringLiteral(".HT")); // the search text is kept

    // Nothing found: the one line says so and OK does nothing.
    search->setEditText(QStringLiteral("zzz"));
    // rebuild() searches at once, without the three ticks.
    reopen->rebuild();
    EXPECT_EQ(lines(), QStringList{nrv::texts().general(23)});
    // The message line can be selected like a hit, but it must never be taken for a file name.
    reopen->hitList()->item(0)->setSelected(true);
    reopen->accept();
    EXPECT_TRUE(reopen->chosenFiles().isEmpty());

    // A deleted file shows once "only existing" is unticked.
    search->setEditText(QStringLiteral("gone"));
    reopen->rebuild();
    EXPECT_EQ(lines(), QStringList{nrv::texts().general(23)});
    // The click starts the wait again, hence three more ticks. The shortcut number counts the
    // lines shown, not the history: entry 2 is the only hit and gets Ctrl+1.
    controls::findNamedAs<QAbstractButton>(reopen, QStringLiteral("chk_reopen1"))->click();
    reopen->tick();
    reopen->tick();
    reopen->tick();
    EXPECT_EQ(lines(), QStringList{QStringLiteral("[Ctrl+1]|") + fakes.history.at(2)});
}

TEST_F(HistoryAndSpellPagesTest, SpellPageListsThePackagesAndATickIsStored)
{
    const QString dicts = ProgramFolders::dataPath(QStringLiteral("Modules/Dict"));
    // A complete small package: the description gives the name and version shown in the list, the
    // manifest points to d.xcu, and that names the affix and word files, with %origin% for the
    // package's own root.
    writeZip(QDir(dicts).filePath(QStringLiteral("hu_HU.oxt")),
             {
                 {QStringLiteral("description.xml"),
                  "<description xmlns=\"http://openoffice.org/extensions/description/2006\"><version value=\"1.0\"/>"
                  "<display-name><name lang=\"hu\">Próba</name></display-name></description>"},
                 {QStringLiteral("META-INF/manifest.xml"), manifest(QStringLiteral("d.xcu"))},
                 {QStringLiteral("d.xcu"),
                  "<oor:component-data xmlns:oor=\"http://openoffice.org/2001/registry\"><node oor:name=\"Dictionaries\">"
                  "<node oor:name=\"S\" oor:op=\"fuse\"><prop oor:name=\"Locations\"><value>%origin%/a.aff %origin%/a.dic</value></prop>"
                  "<prop oor:name=\"Format\"><value>DICT_SPELL</value></prop><prop oor:name=\"Locales\"><value>hu-HU</value></prop>"
                  "</node></node></oor:component-data>"},
                 {QStringLiteral("a.aff"), "SET UTF-8\nTRY alm\n"},
                 {QStringLiteral("a.dic"), "1\nalma\n"},
             });
    // The folder is typed relative and with a backslash; folder() has to give the full path in the
    // same form as dataPath does.
    spell->folderEdit()->setText(QStringLiteral("Modules\\Dict"));
    EXPECT_EQ(spell->folder(), dicts);
    controls::findNamedAs<QAbstractButton>(spell, QStringLiteral("btn_spell1"))->click();
    ASSERT_EQ(spell->spellList()->count(), 1);
    EXPECT_TRUE(spell->spellList()->item(0)->text().endsWith(QStringLiteral(" - Próba Verzió: 1.0")));
    EXPECT_EQ(spell->spellList()->item(0)->checkState(), Qt::Unchecked);
    // The package declares DICT_SPELL and no other format, so it adds nothing to the hyphenation
    // list.
    EXPECT_EQ(spell->hyphenList()->count(), 0);

    // Ticking has two effects at once: the setting gets the package, affix and word file names
    // joined by "::", and the spelling service starts using that dictionary.
    spell->spellList()->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(settings.values.value(Setting::SpellDictonaryName), QStringLiteral("hu_HU.oxt::a.aff::a.dic"));
    EXPECT_EQ(fakes.spelling.checkWord(QStringLiteral("alma")).status, SpellService::WordStatus::Correct);
    // "almx" is one letter away from the only word in a.dic. The affix file's TRY line holds the
    // letters to try in its place, and "a" turns it into "alma".
    const auto wrong = fakes.spelling.checkWord(QStringLiteral("almx"));
    EXPECT_EQ(wrong.status, SpellService::WordStatus::Misspelled);
    EXPECT_EQ(wrong.suggestions.value(0), QStringLiteral("alma"));
    EXPECT_TRUE(controls::findNamedAs<QLineEdit>(spell, QStringLiteral("edtspell1"))->isReadOnly());
}
