// The program options panel: categories, the single-page layout, the number checks, saving the
// controls, the skin and the bracket pairs, the association page, the reopen list and the notes
// file, and pictures of the dialog for a look by eye.
#include <gtest/gtest.h>

#include <QAbstractButton>

#include <QScrollBar>

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include "OptionsTestSupport.h"
#include "TestSupport.h"
#include "app/settings/ProgramSettings.h"
#include "app/options/FileAssocPage.h"
#include "app/options/FileAssociations.h"
#include "app/options/OptionsPanel.h"
#include "editor/options/EditorOptionsPages.h"
#include "core/TextTables.h"
#include "core/commands/ActionRegistry.h"
#include "core/panels/ControlTags.h"
#include "core/panels/OptionsUi.h"
#include "core/settings/SettingsTable.h"
#include "editor/highlight/HighlighterChooserPanel.h"
#include "preview/TestBrowsersPanel.h"
#include "tools/plugins/PluginPanel.h"
#include "tools/userprograms/UserProgramsPanel.h"
#include "core/ProgramFolders.h"

using controls::findNamedAs;

namespace {
// Runs the real dialog with its panels on fake storage, messages, help and document. Settings live
// in a grid of the test's own and in a config.ini in a temporary folder, so a test can compare
// what is on the screen, what is in the grid and what is on disk.
class OptionsPagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set first, because the save further down writes to this path.
        setSettingsPath(folder.file(QStringLiteral("config.ini")));
        // An empty source keeps stored values out, so the tests start from the declared defaults.
        grid.setSource(&empty);
        declareProgramSettings(grid);
        fakes.storage.grid = &grid;
        nrv::setSettings(&grid);
        // Writes the file once, so that configHash and stored have something to read before a test
        // saves anything.
        ASSERT_TRUE(fakes.storage.saveSettingsFile(1).isEmpty());
        dialog = std::make_unique<InputDialog>(nrv::panels(), fakes.help, fakes.document, &grid, nullptr);
        // The cast gives null for a panel of another type. The assertion below then fails in
        // SetUp, and GoogleTest does not run the test body.
        options = qobject_cast<OptionsPanel*>(dialog->panel(QStringLiteral("pOptions")));
        ASSERT_NE(options, nullptr);
    }
    void TearDown() override
    {
        // The dialog goes first, since it was built on the grid and the fakes; from here on the
        // options pointer is dangling. The global settings pointer is cleared last, before the
        // grid dies with the fixture.
        dialog.reset();
        userInput::setInput({});
        nrv::setSettings(nullptr);
    }
    template <typename T> T* c(const char* name) { return findNamedAs<T>(dialog.get(), QString::fromLatin1(name)); }
    // Opens the panel on the category of this word number, then shows the dialog. An ASSERT that
    // fails here leaves only this helper: the dialog is not shown, and the calling test goes on.
    void openOptions(int word, bool single = false)
    {
        ASSERT_TRUE(options->open(word, single, QStringLiteral("&Programbeállítások...")));
        dialog->show();
    }
    // Pages carry their category's word number as tag, so the result can be compared with the word
    // given to openOptions.
    int pageTag() { return controls::tagOf(c<QStackedWidget>("pgopt")->currentWidget()); }
    // Hashes the file as it is on disk, so two equal results mean that nothing between them
    // changed its contents.
    QByteArray configHash()
    {
        QFile f(settingsPath());
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
    }
    QString stored(const char* section, const char* key)
    {
        return IniFile(settingsPath()).readString(QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("<none>"));
    }
    // Searches all the messages gathered since the test began, not just the last one.
    bool shown(const QString& part)
    {
        for (const auto& e : messages.shown)
            if (e.text.contains(part))
                return true;
        return false;
    }
    // Answers each later text prompt with this text, as if OK had been pressed, until TearDown
    // takes the function away.
    void answer(const QString& text)
    {
        userInput::setInput([text](const QString&, const QString&, const QString&, bool& ok) {
            ok = true;
            return text;
        });
    }

    TempProgramFolder folder;
    // Declared before the grid, which keeps a pointer to it, so it is destroyed after the grid.
    IniFile empty;
    SettingsGrid grid;
    FakeMessages messages;
    PanelFakes fakes;
    std::unique_ptr<InputDialog> dialog;
    // Belongs to the dialog; not to be deleted here.
    OptionsPanel* options = nullptr;
};
} // namespace

TEST_F(OptionsPagesTest, EveryCategoryOpensItsPageByWordNumber)
{
    // The same dialog serves every word in turn, so this also covers going from one page to the
    // next, not just the first opening.
    for (int word : {130, 41, 132, 133, 131, 84, 134, 147, 148, 149, 151, 88, 152, 155, 156, 116, 157}) {
        openOptions(word);
        EXPECT_EQ(pageTag(), word) << word;
        dialog->hide();
    }
    // A child's frame caption names its parent.
    openOptions(41);
    EXPECT_EQ(c<QGroupBox>("grpopt0")->title(), QStringLiteral(" Általános > Indítás "));
    // Word 0 keeps the category; a word that is no category shows "Általános".
    dialog->hide();
    openOptions(0);
    // 41 is the category opened just before, which word 0 must find again.
    EXPECT_EQ(pageTag(), 41);
    dialog->hide();
    openOptions(93);
    EXPECT_EQ(pageTag(), 130);
    // A category without a parent shows its name alone, without the " > " part.
    EXPECT_EQ(c<QGroupBox>("grpopt0")->title(), QStringLiteral(" Általános "));
}

TEST_F(OptionsPagesTest, SinglePageHidesTheCategoriesAndGivesTheLayoutBack)
{
    openOptions(152, false);
    // Lets the layout settle; the geometry read before that would not be the final one.
    QApplication::processEvents();
    const QRect before = c<QGroupBox>("grpopt0")->geometry();
    dialog->close();
    openOptions(152, true);
    QApplication::processEvents();
    EXPECT_TRUE(c<QWidget>("poptcategories")->isHidden());
    // The frame must grow into the room the hidden categories leave, and the button must line up
    // with its left edge.
    EXPECT_GT(c<QGroupBox>("grpopt0")->width(), before.width());
    EXPECT_EQ(c<QPushButton>("btn_opt16")->x(), c<QGroupBox>("grpopt0")->x());
    dialog->close();
    // The test calls this itself, with the same flag the dialog was opened with. The categories
    // are expected back only after it.
    options->afterClosed(true);
    EXPECT_FALSE(c<QWidget>("poptcategories")->isHidden());
    openOptions(152, false);
    QApplication::processEvents();
    // The whole rectangle is compared, so a frame that returned to its width but not to its place
    // would fail too.
    EXPECT_EQ(c<QGroupBox>("grpopt0")->geometry(), before);
}

// The dialog once kept its 536x475 and cut labels ("Indítás") and ran fields off its right edge
// ("Súgóállományok"): on every page every label has its whole text's room and every control
// ends inside the page.
TEST_F(OptionsPagesTest, DialogCutLabelsAndRanControlsOffItsRightEdge)
{
    openOptions(130, false);
    auto* list = c<QListWidget>("lstopt");
    auto* notebook = c<QStackedWidget>("pgopt");
    for (int row = 0; row < list->count(); ++row) {
        // Selecting the row switches the page, so the loop reaches each page that the list offers.
        list->setCurrentRow(row);
        QApplication::processEvents();
        QWidget* page = notebook->currentWidget();
        ASSERT_NE(page, nullptr);
        const std::string name = list->item(row)->text().trimmed().toStdString();
        // The category names need room too: the list must be at least as wide as its widest entry.
        EXPECT_GE(list->width(), list->sizeHintForColumn(0)) << name;
        for (QWidget* w : page->findChildren<QWidget*>()) {
            // Hidden controls have no settled geometry, and the direct children of a scroll area
            // may rightly reach past its edge, so neither is measured.
            if (!w->isVisible() || qobject_cast<QScrollBar*>(w) || w->parentWidget()->inherits("QAbstractScrollArea"))
                continue;
            // A label that wraps may be narrower than its text, because it breaks the line instead
            // of cutting it.
            if (auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap()) {
                EXPECT_GE(label->width(), label->minimumSizeHint().width()) << name << " " << label->text().toStdString();
            }
            // The base class covers push buttons, check boxes and radio buttons alike.
            if (auto* box = qobject_cast<QAbstractButton*>(w)) {
                EXPECT_GE(box->width(), box->minimumSizeHint().width()) << name << " " << box->text().toStdString();
            }
            // Takes the control's last pixel in the notebook's coordinates, however deeply it is
            // nested: one 100 wide that starts at 20 ends at 119.
            const QPoint right = w->mapTo(notebook, QPoint(w->width() - 1, 0));
            EXPECT_LE(right.x(), notebook->width()) << name << " " << w->objectName().toStdString();
        }
    }
}

TEST_F(OptionsPagesTest, InvalidNumberIsRefusedWithoutTouchingTheFile)
{
    openOptions(148);
    // Taken after opening, so the comparison below covers the refused save alone.
    const QByteArray hash = configHash();
    c<QLineEdit>("edtopt14")->setText(QStringLiteral("abc"));
    // A valid change beside the bad number: the refusal must hold this one back from the file as
    // well.
    c<QCheckBox>("chk_opt30")->setChecked(!c<QCheckBox>("chk_opt30")->isChecked());
    // The button passed in decides what happens after a successful save: btnsave01 closes the
    // dialog and btnapply01 keeps it open. A refusal keeps it open even with btnsave01.
    EXPECT_FALSE(options->save(c<QPushButton>("btnsave01")));
    ASSERT_FALSE(messages.shown.isEmpty());
    const QString m = messages.shown.last().text;
    EXPECT_TRUE(m.startsWith(nrv::texts().message(92))) << m.toStdString();
    // The message has to name the field by its label and its hint, so the user can find which
    // number was refused.
    EXPECT_TRUE(m.contains(QStringLiteral("\"Tabulátor mérete\"\n(A tabulátor szélessége karakterekben)"))) << m.toStdString();
    EXPECT_EQ(configHash(), hash);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(OptionsPagesTest, SaveStoresControlsSkinAndBracketPairsApplyKeepsTheDialogOpen)
{
    QDir(folder.path()).mkpath(QStringLiteral("Skins"));
    // Empty files are enough here, since the list needs only their names.
    for (const char* n : {"Opera_ShadowGuard.zip", "App_Skins.zip", "Blue.zip"}) {
        QFile f(folder.file(QStringLiteral("Skins/") + QString::fromLatin1(n)));
        f.open(QIODevice::WriteOnly);
    }
    // Set outside the options page, to check that applying stores the list of test browsers too.
    fakes.testers.setPrograms({QStringLiteral("/usr/bin/firefox")});
    openOptions(149);
    c<QPushButton>("btn_opt29")->click();
    auto skins = c<QComboBox>("lstskins");
    // -1 means the name is not offered: App_Skins.zip is no skin to choose, although it lies in
    // the same folder.
    EXPECT_EQ(skins->findText(QStringLiteral("App_Skins")), -1);
    skins->setCurrentIndex(skins->findText(QStringLiteral("Blue")));
    c<QLineEdit>("edtopt14")->setText(QStringLiteral("7"));
    auto pairs = c<QListWidget>("lstopt4");
    ASSERT_GT(pairs->count(), 0);
    // Flips whatever state the first pair has, so the setting is sure to differ from the one
    // before.
    pairs->item(0)->setCheckState(pairs->item(0)->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    // Builds the expected text from the list as it now stands on the screen, with the flipped pair
    // in it.
    const QString expectedPairs = bracketPairsSetting([&] {
        QList<BracketPair> out;
        for (int i = 0; i < pairs->count(); ++i)
            out.append({pairs->item(i)->text(), pairs->item(i)->checkState() == Qt::Checked});
        return out;
    }());

    ASSERT_TRUE(options->save(c<QPushButton>("btnapply01")));
    EXPECT_TRUE(dialog->isVisible());
    // The grid and the file are both checked, because applying has to update the running program
    // and the stored settings.
    EXPECT_EQ(grid.text(Setting::ProgramSkinFile), QStringLiteral("Blue"));
    EXPECT_EQ(stored("Program", "SkinFile"), QStringLiteral("Blue"));
    EXPECT_EQ(grid.integer(Setting::EditorTabSize), 7);
    EXPECT_EQ(grid.text(Setting::EditorBracketItems), expectedPairs);
    // The first program gets the key F0: numbering starts at zero.
    EXPECT_EQ(stored("Testers", "F0"), QStringLiteral("/usr/bin/firefox"));

    // The built-in line stores an empty name; save closes.
    skins->setCurrentIndex(0);
    ASSERT_TRUE(options->save(c<QPushButton>("btnsave01")));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(stored("Program", "SkinFile"), QString());
}

TEST_F(OptionsPagesTest, ATriedSkinShowsUntilTheOptionsCloseAndTheStoredOneComesBack)
{
    QDir(folder.path()).mkpath(QStringLiteral("Skins"));
    QFile blue(folder.file(QStringLiteral("Skins/Blue.zip")));
    ASSERT_TRUE(blue.open(QIODevice::WriteOnly));
    blue.close();
    openOptions(149);
    c<QPushButton>("btn_opt29")->click();
    auto skins = c<QComboBox>("lstskins");
    skins->setCurrentIndex(skins->findText(QStringLiteral("Blue")));
    // Trying a skin asks the storage for one repaint, which the fake notes in its list.
    c<QPushButton>("btn_opt30")->click();
    EXPECT_EQ(fakes.storage.repaints, QList<bool>{true});
    EXPECT_EQ(grid.text(Setting::ProgramSkinFile), QString()); // tried, not stored

    dialog->hide();
    // Closing after a try repaints a second time, to put the stored skin back.
    options->afterClosed(false);
    EXPECT_EQ(fakes.storage.repaints, (QList<bool>{true, true}));
    // Closed again without a try: nothing to put back.
    openOptions(149);
    dialog->hide();
    options->afterClosed(false);
    // Still 2: the earlier try was settled by the first close and must not be undone again.
    EXPECT_EQ(fakes.storage.repaints.size(), 2);
}

TEST_F(OptionsPagesTest, DarkModeBringsItsColoursAndSkinUntilUnticked)
{
    QDir(folder.path()).mkpath(QStringLiteral("Skins"));
    // Must exist before the page opens, so the skin list has a line for dark mode to select.
    QFile shadow(folder.file(QStringLiteral("Skins/Opera_ShadowGuard.zip")));
    ASSERT_TRUE(shadow.open(QIODevice::WriteOnly));
    shadow.close();
    openOptions(149);
    c<QPushButton>("btn_opt29")->click();
    const QString storedBackground = grid.text(Setting::ProgramColorBackground);
    auto dark = c<QCheckBox>("chk_opt100");
    // A click and not setChecked, because only a click sends the clicked signal besides the
    // toggled one.
    dark->click();
    ASSERT_TRUE(dark->isChecked());
    EXPECT_TRUE(c<QCheckBox>("chk_opt98")->isChecked());
    EXPECT_EQ(c<QLineEdit>("edtcolor10")->text(), QStringLiteral("000000"));
    EXPECT_EQ(c<QLineEdit>("edtcolor12")->text(), QStringLiteral("CCCCCC"));
    EXPECT_EQ(c<QComboBox>("lstskins")->currentText(), QStringLiteral("Opera_ShadowGuard"));
    dark->click();
    EXPECT_FALSE(c<QCheckBox>("chk_opt98")->isChecked());
    EXPECT_EQ(c<QLineEdit>("edtcolor10")->text(), QStringLiteral("CCCCCC"));
    EXPECT_EQ(c<QLineEdit>("edtcolor12")->text(), QStringLiteral("000000"));
    EXPECT_EQ(c<QComboBox>("lstskins")->currentIndex(), 0);
    // Nothing is stored before the options are applied.
    EXPECT_EQ(grid.text(Setting::ProgramColorBackground), storedBackground);
}

TEST_F(OptionsPagesTest, AssociationPageEditsTheListAndTheDesktopEntry)
{
    QTemporaryDir xdg;
    const QByteArray oldData = qgetenv("XDG_DATA_HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    // Set before the page opens, so that neither reading nor registering reaches the user's own
    // associations.
    qputenv("XDG_DATA_HOME", (xdg.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (xdg.path() + QStringLiteral("/config")).toUtf8());

    openOptions(133);
    auto* assoc = c<FileAssocPage>("opt18");
    ASSERT_NE(assoc, nullptr);
    auto g = c<QTableWidget>("sgopt1");
    EXPECT_EQ(g->rowCount(), 7); // the default list
    // Has to be in place before addExtension, which asks for the new extension.
    answer(QStringLiteral("htm"));
    grid.setText(Setting::ProgramFileAssoc, QStringLiteral("php|"));
    // The setting was changed behind the page's back, so the table must be filled again before the
    // page works on it.
    assoc->refill();
    assoc->addExtension();
    EXPECT_EQ(fileAssociations().defaultHandler(QStringLiteral("text/html")), QStringLiteral("norvane.desktop"));
    EXPECT_TRUE(grid.text(Setting::ProgramFileAssoc).endsWith(QStringLiteral("htm|")));
    // The new extension becomes the current row. Column 0 holds the tick and column 1 the name.
    EXPECT_EQ(g->item(g->currentRow(), 1)->text(), QStringLiteral("htm"));
    EXPECT_EQ(g->item(g->currentRow(), 0)->checkState(), Qt::Checked);

    // "-" on htm takes it out of the list and the entry, and leaves html alone.
    grid.setText(Setting::ProgramFileAssoc, QStringLiteral("htm|html|php|"));
    assoc->refill();
    // Row 0 is htm, the first name of the list just set.
    g->setCurrentCell(0, 1);
    assoc->removeExtension();
    EXPECT_EQ(grid.text(Setting::ProgramFileAssoc), QStringLiteral("|html|php|"));
    EXPECT_FALSE(fileAssociations().isRegistered(QStringLiteral("htm")));

    // Applying with the group unchecked changes nothing and says nothing.
    g->item(0, 0)->setCheckState(Qt::Checked);
    c<QGroupBox>("grp_opt34")->setChecked(false);
    // Kept to show that no message was added, whatever had been shown before.
    const int said = messages.shown.size();
    assoc->applyTicks();
    EXPECT_FALSE(fileAssociations().isRegistered(QStringLiteral("html")));
    EXPECT_EQ(messages.shown.size(), said);
    c<QGroupBox>("grp_opt34")->setChecked(true);
    // The tick was left standing while the group was off, so the same call now registers html.
    assoc->applyTicks();
    EXPECT_TRUE(fileAssociations().isRegistered(QStringLiteral("html")));

    qputenv("XDG_DATA_HOME", oldData);
    qputenv("XDG_CONFIG_HOME", oldConfig);
}

// Pictures of the dialog for a look by eye: NORVANE_SHOTS=<folder> writes them.
TEST_F(OptionsPagesTest, Screenshots)
{
    const QString out = qEnvironmentVariable("NORVANE_SHOTS");
    // Skipped unless a folder is named, as the pictures are judged by eye and check nothing.
    if (out.isEmpty())
        GTEST_SKIP() << "NORVANE_SHOTS not set";
    QDir().mkpath(out);
    for (int word : {130, 41, 132, 133, 131, 84, 134, 147, 148, 149, 151, 88, 152, 155, 156, 116, 157}) {
        openOptions(word);
        // Lets the page lay itself out and paint before it is grabbed.
        QApplication::processEvents();
        dialog->grab().save(out + QStringLiteral("/options_%1.png").arg(word));
        dialog->hide();
    }
    openOptions(152, true);
    QApplication::processEvents();
    dialog->grab().save(out + QStringLiteral("/options_single_152.png"));
    dialog->close();
    // Gives the categories back before the other panels are shown in the same dialog.
    options->afterClosed(true);
    // The highlighter chooser is pictured with an existing but empty highlighter folder.
    QDir().mkpath(folder.file(QStringLiteral("Modules/Highlighters")));
    fakes.document.file = QStringLiteral("/tmp/index.htm");
    qobject_cast<HighlighterChooserPanel*>(dialog->panel(QStringLiteral("pHighs")))->run(false);
    QApplication::processEvents();
    dialog->grab().save(out + QStringLiteral("/highlighters.png"));
    dialog->close();
    qobject_cast<UserProgramsPanel*>(dialog->panel(QStringLiteral("pUser")))->showCommands(false);
    QApplication::processEvents();
    dialog->grab().save(out + QStringLiteral("/userprograms.png"));
    dialog->close();
    qobject_cast<PluginPanel*>(dialog->panel(QStringLiteral("pPlugin")))->showPanel(false);
    QApplication::processEvents();
    dialog->grab().save(out + QStringLiteral("/plugin.png"));
    dialog->close();
    // This panel is put into the dialog directly, so the dialog has to be shown in a step of its
    // own.
    dialog->showPanel(QStringLiteral("Megtekintés külső alkalmazásokban"), QStringLiteral("pTestBrowsers"), QStringLiteral("previewout"));
    dialog->show();
    QApplication::processEvents();
    dialog->grab().save(out + QStringLiteral("/testbrowsers.png"));
    dialog->close();
}

TEST_F(OptionsPagesTest, ReenablingMessagesClearsTheSwitchedOffList)
{
    grid.setText(Setting::ProgramDisabledTips, QStringLiteral("12,45"));
    // Sends the signal as a click on the link would, with no need to show the page or find the
    // link's place.
    emit c<QLabel>("lbl_opt50")->linkActivated(QStringLiteral("#"));
    EXPECT_EQ(grid.text(Setting::ProgramDisabledTips), QString());
}

TEST_F(OptionsPagesTest, DownloadsOfHelpReferencesAndTheReferenceRefreshComeLater)
{
    // Each button must be disabled and say in its tooltip that it comes later.
    for (const char* n : {"btn_opt26", "btnopt26", "btnopt24"}) {
        auto b = c<QPushButton>(n);
        ASSERT_NE(b, nullptr) << n;
        EXPECT_FALSE(b->isEnabled()) << n;
        EXPECT_EQ(b->toolTip(), ActionRegistry::comingLaterText()) << n;
    }
}

TEST_F(OptionsPagesTest, DefaultsOnTheAssociationPageAskFirst)
{
    QTemporaryDir xdg;
    const QByteArray oldData = qgetenv("XDG_DATA_HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_DATA_HOME", (xdg.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (xdg.path() + QStringLiteral("/config")).toUtf8());
    // Registered beforehand, so there is something that the reset could take away.
    fileAssociations().registerType(QStringLiteral("php"));
    grid.setText(Setting::ProgramFileAssoc, QStringLiteral("php|"));
    openOptions(133);
    // The reply is set before resetPage, which asks its yes-no question during the call.
    messages.answer = Answer::No;
    options->resetPage();
    EXPECT_EQ(messages.shown.last().kind, QStringLiteral("yes-no"));
    // After No, both the list and the desktop registration must be as they were.
    EXPECT_EQ(grid.text(Setting::ProgramFileAssoc), QStringLiteral("php|"));
    EXPECT_TRUE(fileAssociations().isRegistered(QStringLiteral("php")));
    messages.answer = Answer::Yes;
    options->resetPage();
    EXPECT_EQ(grid.text(Setting::ProgramFileAssoc), grid.defaultText(Setting::ProgramFileAssoc));
    // After Yes the reset goes beyond the list: php is also unregistered from the desktop.
    EXPECT_FALSE(fileAssociations().isRegistered(QStringLiteral("php")));
    qputenv("XDG_DATA_HOME", oldData);
    qputenv("XDG_CONFIG_HOME", oldConfig);
}

TEST_F(OptionsPagesTest, ClearedReopenMemoAndNotesMoves)
{
    fakes.storage.reopen = {QStringLiteral("/a.html"), QStringLiteral("/b.html")};
    // No file is made under this name, which gives the case of notes that were never written.
    fakes.storage.notes = folder.file(QStringLiteral("Data/missing-notes.txt"));
    grid.setText(Setting::NotesFile, QStringLiteral("missing-notes.txt"));
    openOptions(156);
    // The maintenance button points to the window that removes missing files; the list stays.
    c<QPushButton>("btn_opt17")->click();
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_TRUE(messages.shown.last().text.endsWith(QStringLiteral("Program állományok karbantartása")));
    EXPECT_EQ(messages.shown.last().level, int(MessageLevel::Information));
    EXPECT_EQ(fakes.storage.reopen.size(), 2);
    // An emptied field means an empty reopen list once applied, unlike the maintenance button
    // above, which left both names there.
    c<QPlainTextEdit>("memoopt")->clear();
    c<QLineEdit>("edtopt20")->setText(QStringLiteral("jegyzet.txt"));
    ASSERT_TRUE(options->save(c<QPushButton>("btnapply01")));
    EXPECT_TRUE(fakes.storage.reopen.isEmpty());
    // Notes never written have nothing to move: the new name is taken as it is.
    EXPECT_EQ(c<QLineEdit>("edtopt20")->text(), QStringLiteral("jegyzet.txt"));
    // The bare name typed in the field is placed in the program's Data folder.
    EXPECT_EQ(fakes.storage.notes, folder.file(QStringLiteral("Data/jegyzet.txt")));

    // Keeping an existing file of the new name fails the move: the field returns, both paths are
    // named, and neither file changes.
    writeFileBytes(folder.file(QStringLiteral("Data/jegyzet.txt")), "mine");
    writeFileBytes(folder.file(QStringLiteral("Data/other.txt")), "other");
    // The question now gets Yes, which here keeps the file that already has the new name.
    messages.answer = Answer::Yes;
    c<QLineEdit>("edtopt20")->setText(QStringLiteral("other.txt"));
    options->save(c<QPushButton>("btnapply01"));
    EXPECT_EQ(c<QLineEdit>("edtopt20")->text(), QStringLiteral("jegyzet.txt"));
    // The message gives the move as "old > new"; this part shows that the old name comes first.
    EXPECT_TRUE(shown(QStringLiteral("jegyzet.txt > ")));
    EXPECT_EQ(fakes.storage.notes, folder.file(QStringLiteral("Data/jegyzet.txt")));
    // Both files are read back, so neither overwriting nor swapping them could go unnoticed.
    EXPECT_EQ(readFileBytes(folder.file(QStringLiteral("Data/other.txt"))), "other");
    EXPECT_EQ(readFileBytes(folder.file(QStringLiteral("Data/jegyzet.txt"))), "mine");
}
