/*
 * Checks the moves between the rows of a settings grid and the Qt controls those rows name. The
 * tests build bare widgets, declare rows that carry the widgets' object names, call
 * transferSettings() and then look at the side that should have changed. Its first argument picks
 * the move: 0 puts values into controls, 1 puts in defaults, 2 reads controls back into the grid,
 * 4 writes the settings file and 5 collects controls under rules of its own. The second limits the
 * move to rows prefixed with that window number; 0 covers the dialog and the main window.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>

#include <QMenu>

#include "TestSupport.h"
#include "core/panels/ControlTags.h"
#include "core/windows/WindowTable.h"
#include "app/options/SettingsTransfer.h"
#include "core/settings/SettingsGrid.h"
#include "core/settings/SettingsIni.h"
#include "utils/IniFile.h"

namespace {
// The object name is the link to a grid row, so it has to match the row's control name. The parent
// owns the widget; callers must not delete it.
template <typename T> T* add(QWidget* parent, const char* name)
{
    auto w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Members are destroyed in reverse order, so the transfer goes before the grid, window table and
// dialog it was given. Keep it declared last.
class SettingsTransferTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        grid.setSource(&empty);
        transfer.setDialog(&dialog);
    }
    // Row with a value different from its default.
    void row(int i, const QString& control, const QString& value, const QString& def = QStringLiteral("0"), const QString& tag = QString(),
             const QString& section = QStringLiteral("S"), const QString& key = QString())
    {
        // Only a null key is replaced: row 33 gets "k33", while an empty but non-null QString("")
        // stays empty, which lets a test declare a row without a key.
        grid.declare(i, def, tag, control, section, key.isNull() ? QStringLiteral("k%1").arg(i) : key);
        grid.setCell(i, SettingsGrid::ColValue, value);
    }
    // The options notebook showing a page with the given Tag.
    void optionsPage(int tag)
    {
        // A stacked widget makes the first page added to it current, so the tagged page counts as
        // the shown one without selecting it.
        auto pg = add<QStackedWidget>(&dialog, "pgopt");
        auto page = new QWidget(pg);
        controls::setTag(page, tag);
        pg->addWidget(page);
    }

    IniFile empty;
    SettingsGrid grid;
    QWidget main; // the main window: the table's owner
    WindowTable windows{&main};
    QWidget dialog;
    SettingsTransfer transfer{grid, &windows};
};
} // namespace

TEST_F(SettingsTransferTest, ValuesReachEveryControlKindOnlyOnExactOne)
{
    auto check = add<QCheckBox>(&dialog, "chk_a");
    auto radio = add<QRadioButton>(&dialog, "chk_b");
    auto group = add<QGroupBox>(&dialog, "grp_c");
    // Without this the group box would ignore setChecked(); the action below likewise needs to be
    // checkable before isChecked() can turn true.
    group->setCheckable(true);
    auto action = new QAction(&dialog);
    action->setObjectName(QStringLiteral("mi_d"));
    action->setCheckable(true);
    auto edit = add<QLineEdit>(&dialog, "edt_e");
    auto combo = add<QComboBox>(&dialog, "lst_f");
    combo->addItems({"a", "b", "c"});
    auto textCombo = add<QComboBox>(&dialog, "lst_g");
    textCombo->setEditable(true);
    struct Case
    {
        const char* value;
        bool checked;
    };
    // Each pass starts the controls in the opposite state, so a transfer that did nothing would
    // fail. For "1 " they start checked and must end unchecked: the trailing space already makes
    // it a different value.
    for (const Case c : {Case{"1", true}, Case{"1 ", false}, Case{"0", false}, Case{"", false}, Case{"true", false}}) {
        check->setChecked(!c.checked);
        radio->setChecked(!c.checked);
        group->setChecked(!c.checked);
        action->setChecked(!c.checked);
        row(0, "CHK_A", c.value); // names compare without regard to case
        row(1, "chk_b", c.value);
        row(2, "grp_c", c.value);
        row(3, "mi_d", c.value);
        transfer.transferSettings(0, 0);
        EXPECT_EQ(check->isChecked(), c.checked) << c.value;
        EXPECT_EQ(radio->isChecked(), c.checked) << c.value;
        EXPECT_EQ(group->isChecked(), c.checked) << c.value;
        EXPECT_EQ(action->isChecked(), c.checked) << c.value;
    }
    row(4, "edt_e", "Árvíztűrő tükörfúrógép ő"); // no code page in the way
    // Rows 5 and 6 share the default "0", yet "2" selects the third entry, "c", while the free
    // text lands in the editable combo.
    row(5, "lst_f", "2");
    row(6, "lst_g", "szabad szöveg");
    transfer.transferSettings(0, 0);
    EXPECT_EQ(edit->text(), QStringLiteral("Árvíztűrő tükörfúrógép ő"));
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_EQ(textCombo->currentText(), QStringLiteral("szabad szöveg"));
}

TEST_F(SettingsTransferTest, PrefixLimitsRowsAndNeedsItsWindow)
{
    auto imageWindow = new QWidget;
    auto screen = add<QCheckBox>(imageWindow, "chk_screen2");
    auto own = add<QCheckBox>(&dialog, "chk_opt10");
    auto inDialog = add<QCheckBox>(&dialog, "chk_screen2"); // same name, other window
    row(0, "4.chk_screen2", "1");
    row(1, "chk_opt10", "1");

    transfer.transferSettings(0, 4); // window 4 does not exist: nothing happens
    EXPECT_FALSE(screen->isChecked());
    EXPECT_FALSE(inDialog->isChecked());
    EXPECT_FALSE(own->isChecked());

    // Creating the window under this name is what gives prefix 4 a target. The same call as before
    // now reaches its check box, and the dialog's box of the same name stays untouched.
    windows.setFactory(QStringLiteral("frmimageconvert"), [imageWindow] { return imageWindow; });
    ASSERT_TRUE(windows.create(QStringLiteral("frmimageconvert")));
    transfer.transferSettings(0, 4);
    EXPECT_TRUE(screen->isChecked());
    EXPECT_FALSE(inDialog->isChecked());
    EXPECT_FALSE(own->isChecked()); // not a "4." row

    auto mainBox = add<QCheckBox>(&main, "mi_main");
    // A bare leading dot points to the main window; a name without a prefix is looked up on the
    // dialog.
    row(2, ".mi_main", "1");
    transfer.transferSettings(0, 0);
    EXPECT_TRUE(mainBox->isChecked());
    EXPECT_TRUE(own->isChecked());
}

TEST_F(SettingsTransferTest, DefaultsOfTheShownPageOnlyAndTheFontLabel)
{
    optionsPage(84);
    auto label = add<QLabel>(&dialog, "lblopt1");
    auto onPage = add<QCheckBox>(&dialog, "chk_opt11");
    auto otherPage = add<QCheckBox>(&dialog, "chk_opt10");
    // Three rows feed one label: family, size and style. Style is a sum of flags: 3 gives bold and
    // italic together, and underline alone is 4.
    row(18, "lblopt1", "Arial", "Courier New", "84");
    row(19, "lblopt1", "14", "10", "84");
    row(20, "lblopt1", "3", "0", "84");
    row(14, "chk_opt11", "0", "1", "84");
    // Belongs to page 134 while page 84 is shown, so its default "1" must not reach the box.
    row(1, "chk_opt10", "0", "1", "134");
    transfer.transferSettings(0, 0);
    EXPECT_EQ(label->text(), QStringLiteral("Arial, 14"));
    EXPECT_TRUE(label->font().bold());
    EXPECT_TRUE(label->font().italic());

    transfer.transferSettings(1, 0);
    EXPECT_EQ(label->text(), QStringLiteral("Courier New, 10"));
    EXPECT_FALSE(label->font().bold());
    EXPECT_TRUE(onPage->isChecked());
    EXPECT_FALSE(otherPage->isChecked());

    // font() returns a copy, hence the setFont() below. The label's text still reads "Courier New,
    // 10", so the values expected next can only come from the font itself.
    QFont f = label->font();
    f.setFamily(QStringLiteral("DejaVu Sans"));
    f.setPointSize(12);
    f.setUnderline(true);
    label->setFont(f);
    transfer.transferSettings(2, 0);
    EXPECT_EQ(grid.text(Setting::EditorFontName), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(grid.text(Setting::EditorFontSize), QStringLiteral("12"));
    EXPECT_EQ(grid.text(Setting::EditorFontStyle), QStringLiteral("4"));
    // The menu is added only now, so the first read-back also proves that the transfer works
    // without it. The second stores the font size, 12, as the menu's tag.
    auto fontSizes = new QMenu(&main);
    fontSizes->setObjectName(QStringLiteral("mi_fontsize"));
    transfer.transferSettings(2, 0);
    EXPECT_EQ(controls::tagOf(fontSizes), 12);
}

TEST_F(SettingsTransferTest, CombosStoreIndexOrTextByTheirDefault)
{
    auto byIndex = add<QComboBox>(&dialog, "lst_a");
    byIndex->addItems({"x", "y"});
    auto byText = add<QComboBox>(&dialog, "lst_b");
    byText->setEditable(true);
    // The default decides what is stored: a numeric one such as "7" means the index, "abc" means
    // the text. No selection is stored as index -1.
    row(0, "lst_a", "", "7");
    row(1, "lst_b", "", "abc");
    byIndex->setCurrentIndex(1);
    byText->setEditText(QStringLiteral("beírt"));
    transfer.transferSettings(2, 0);
    EXPECT_EQ(grid.text(Setting::MarginV), QStringLiteral("1"));
    EXPECT_EQ(grid.text(Setting::MarginC), QStringLiteral("beírt"));
    byIndex->setCurrentIndex(-1);
    transfer.transferSettings(2, 0);
    EXPECT_EQ(grid.text(Setting::MarginV), QStringLiteral("-1"));
}

TEST_F(SettingsTransferTest, LineEndComboFollowsSetting157BothWays)
{
    auto combo = add<QComboBox>(&dialog, "edtopt19");
    combo->addItems({"Windows", "Unix", "Mac"});
    // The combo's order stands for CRLF, LF and CR, so "lf" selects index 1, whatever its case,
    // and index 2 is stored as "CR".
    row(157, "edtopt19", "lf", "CRLF", "148");
    transfer.transferSettings(0, 0);
    EXPECT_EQ(combo->currentIndex(), 1);
    combo->setCurrentIndex(2);
    transfer.transferSettings(2, 0);
    EXPECT_EQ(grid.text(Setting::EditorDefaultEOL), QStringLiteral("CR")); // the row itself is not moved as a combo
    // The shown page is 999 and the row's tag is 148, yet the default CRLF still returns the combo
    // to index 0: this setting isn't bound to the shown page.
    optionsPage(999);
    transfer.transferSettings(1, 0);
    EXPECT_EQ(combo->currentIndex(), 0);
}

TEST_F(SettingsTransferTest, CollectingSkipsOptionPagesAndCombos)
{
    auto optionBox = add<QCheckBox>(&dialog, "chk_opt10");
    auto panel = add<QWidget>(&dialog, "pTisztit");
    auto panelBox = add<QCheckBox>(panel, "chk_optl2");
    auto freeEdit = add<QLineEdit>(&dialog, "edt_dwn1");
    auto combo = add<QComboBox>(&dialog, "lst_x");
    combo->addItems({"a", "b"});
    auto missingPanelBox = add<QCheckBox>(&dialog, "chk_space3");
    // The tag decides whether mode 5 collects a row. A page number such as "134" is skipped, an
    // empty tag is collected, and a panel name needs that panel on the window, matched without
    // regard to case: "ptisztit" finds pTisztit, "pmunka" finds nothing. Row 3 has an empty tag
    // but is skipped for being a combo.
    row(1, "chk_opt10", "0", "0", "134");
    row(33, "chk_optl2", "0", "0", "ptisztit");
    row(255, "edt_dwn1", "régi", "", "");
    row(3, "lst_x", "0", "0", "");
    row(285, "chk_space3", "0", "0", "pmunka");
    optionBox->setChecked(true);
    panelBox->setChecked(true);
    freeEdit->setText(QStringLiteral("új"));
    combo->setCurrentIndex(1);
    missingPanelBox->setChecked(true);
    transfer.transferSettings(5, 0);
    EXPECT_EQ(grid.text(Setting::MarginC), QStringLiteral("0"));
    EXPECT_EQ(grid.text(Setting::OptimizerLines), QStringLiteral("1"));
    EXPECT_EQ(grid.text(Setting::DownloadSavePath), QStringLiteral("új"));
    EXPECT_EQ(grid.text(Setting::MarginL), QStringLiteral("0"));
    EXPECT_EQ(grid.text(Setting::SpaceSaveSearchReplaces), QStringLiteral("0")); // no panel of that name on the window
}

TEST_F(SettingsTransferTest, TranslationWindowTakesPartOnlyWhenCollecting)
{
    auto translation = new QWidget;
    auto e = add<QLineEdit>(translation, "edtsource");
    windows.setFactory(QStringLiteral("frmtranslate"), [translation] { return translation; });
    ASSERT_TRUE(windows.create(QStringLiteral("frmtranslate")));
    // Prefix 6 is the translation window. It is open during both calls, so only the mode explains
    // why the first leaves the old value.
    row(380, "6.edtsource", "régi");
    e->setText(QStringLiteral("új"));
    transfer.transferSettings(2, 0);
    EXPECT_EQ(grid.text(Setting::TranslateSourceFile), QStringLiteral("régi"));
    transfer.transferSettings(5, 0);
    EXPECT_EQ(grid.text(Setting::TranslateSourceFile), QStringLiteral("új"));
}

TEST_F(SettingsTransferTest, WritingTheFileKeepsOrderSkipsUnkeyedRowsAndReportsFailure)
{
    TempProgramFolder folder;
    const QString path = folder.file(QStringLiteral("config.ini"));
    setSettingsPath(path);
    // Declared before row 1 on purpose: the file must list A before B, following row numbers and
    // not the order of declaration.
    row(2, "", "b", "", "", QStringLiteral("Program"), QStringLiteral("B"));
    row(1, "", "a", "", "", QStringLiteral("Program"), QStringLiteral("A"));
    row(3, "", "x", "", "", QStringLiteral("Program"), QString(""));
    row(4, "", "y", "", "", QString(""), QStringLiteral("Y"));
    // No row names this radio button; saving itself turns the checked chk_dwn3 into the value "3".
    auto none = add<QRadioButton>(&dialog, "chk_dwn3");
    none->setChecked(true);
    ASSERT_TRUE(transfer.transferSettings(4, 0));
    IniFile ini(path);
    EXPECT_EQ(ini.keys(QStringLiteral("Program")), QStringList({"A", "B"}));
    EXPECT_EQ(ini.readString(QStringLiteral("Program"), QStringLiteral("B")), QStringLiteral("b"));
    EXPECT_FALSE(ini.hasKey(QStringLiteral("Program"), QString()));
    EXPECT_EQ(grid.text(Setting::DownloadOpenWith), QStringLiteral("3"));

    // The directory doesn't exist, so the save fails and must return false with an error text.
    setSettingsPath(folder.file(QStringLiteral("missing/dir/config.ini")));
    EXPECT_FALSE(transfer.transferSettings(4, 0));
    EXPECT_FALSE(transfer.lastError().isEmpty());
    // The path is set outside the fixture and would otherwise carry over into later tests.
    setSettingsPath(QString());
}
