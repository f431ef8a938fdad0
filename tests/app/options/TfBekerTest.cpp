/*
 * Follows the shared dialog from the opening of a panel to its close: its size, its keys, its
 * captions and help marks, and what a close does to settings, temporary files and tabs. The
 * fixture builds a new dialog over a grid with an empty source, open() prepares a panel through
 * ShowfBeker and shows the dialog, and key presses or close() drive it from there. Results are
 * read from the widgets, the grid, the fake host, or the list filled by the commands that spy()
 * registers. The grid is made current before the dialog is built and withdrawn after it is
 * deleted.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>

#include "FakeDialogHost.h"
#include "TestSupport.h"
#include "app/options/ControlTags.h"
#include "core/panels/PanelCatalog.h"
#include "app/options/TfBeker.h"
#include "app/options/SettingsTransfer.h"
#include "core/settings/SettingsGrid.h"
#include "core/settings/SettingsTable.h"
#include "utils/IniFile.h"

namespace {
// A child added to a widget that is already on screen stays hidden until it is shown itself, and a
// hidden control cannot take the focus. Hence the show() here.
template <typename T> T* add(QWidget* parent, const char* name)
{
    auto w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->show();
    return w;
}

class TfBekerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test gets a dialog without the controls, commands and panel states of the one
        // before. The new grid has to be current before ensure() builds it.
        delete TfBeker::existing();
        grid.setSource(&empty);
        SettingsGrid::setCurrent(&grid);
        dialog = TfBeker::ensure();
    }
    void TearDown() override
    {
        // The dialog goes first, while the grid, the fakes and the list its commands write to
        // still exist. The grid is a member too, so its global pointer must not stay behind.
        delete TfBeker::existing();
        SettingsGrid::setCurrent(nullptr);
    }
    // Shows the panel and the dialog without a modal loop.
    void open(const char* panel)
    {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test's
        // later checks still run and may fail as well.
        ASSERT_TRUE(ShowfBeker(QStringLiteral("x"), QString::fromLatin1(panel), QStringLiteral("k")));
        dialog->show();
    }
    // Registers a command that records its runs and its sender's name.
    void spy(const char* command)
    {
        // The pointer itself is captured, so the command name must outlive the dialog; string
        // literals do. An entry reads "command/sender", as in "btninsert05Click/fBeker".
        dialog->registerCommand(QString::fromLatin1(command), [this, command](QObject* sender) {
            ran << QString::fromLatin1(command) + QLatin1Char('/') + sender->objectName();
        });
    }

    // Declared ahead of the grid, which keeps a pointer to it, and therefore destroyed after it.
    IniFile empty;
    SettingsGrid grid;
    FakeSettings settings;
    FakeMessages messages;
    FakeDialogHost host;
    TfBeker* dialog = nullptr;
    QStringList ran;
};
} // namespace

TEST_F(TfBekerTest, EveryPanelExistsHiddenWithItsSize)
{
    // A panel added to the catalog or taken from it needs this number changed too.
    EXPECT_EQ(panelCatalog().size(), 67);
    for (const PanelInfo& info : panelCatalog()) {
        QWidget* p = dialog->panel(QString::fromUtf16(info.name));
        ASSERT_NE(p, nullptr) << QString::fromUtf16(info.name).toStdString();
        EXPECT_EQ(p->size(), QSize(info.width, info.height)) << QString::fromUtf16(info.name).toStdString();
        // isVisibleTo asks whether the panel would appear if the dialog were shown. isVisible()
        // would be false here in any case, as the dialog is not shown.
        EXPECT_FALSE(p->isVisibleTo(dialog));
    }
}

TEST_F(TfBekerTest, ShowingSizesToThePanelAndCloseHidesEveryPanel)
{
    open("pOptions");
    EXPECT_EQ(dialog->visiblePanels().size(), 1);
    EXPECT_EQ(dialog->size(), QSize(536, 475));
    EXPECT_EQ(host.helpKey(), QStringLiteral("k"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("x"));

    // Opening a second panel without a close in between does not hide the first, so two are
    // visible.
    ASSERT_TRUE(ShowfBeker(QStringLiteral("y"), QStringLiteral("pHighs"), QStringLiteral("highlight")));
    EXPECT_EQ(dialog->visiblePanels().size(), 2);
    // This panel is the exception to the close: it is shown by hand and is the only one still
    // visible afterwards.
    dialog->panel(QStringLiteral("pLinkcontrol_old"))->show();
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->visiblePanels(), QList<QWidget*>{dialog->panel(QStringLiteral("pLinkcontrol_old"))});
    EXPECT_FALSE(dialog->modifyFlag());
    EXPECT_FALSE(ShowfBeker(QStringLiteral("z"), QStringLiteral("pNoSuchPanel"), QString()));
}

TEST_F(TfBekerTest, ClosingCollectsPanelSettingsExceptFromTheOptions)
{
    // Ties row 256, with the default "0", to the control chk_dwn6. The close uses this tie to find
    // the value to store.
    grid.OBD(256, QStringLiteral("0"), QString(), QStringLiteral("chk_dwn6"), QStringLiteral("Program"), QStringLiteral("OpenDownload"));
    auto box = dlg::findNamedAs<QCheckBox>(dialog, QStringLiteral("chk_dwn6"));
    ASSERT_NE(box, nullptr);

    // Closing the options does not collect the ticked box, so the row keeps "0". The same tick
    // followed by a close from pHighs gives "1".
    open("pOptions");
    box->setChecked(true);
    dialog->close();
    EXPECT_EQ(grid.OKS(256), QStringLiteral("0"));

    open("pHighs");
    box->setChecked(true);
    dialog->close();
    EXPECT_EQ(grid.OKS(256), QStringLiteral("1"));
}

TEST_F(TfBekerTest, ClosingDeletesOnlyRecordedTemporaryFiles)
{
    TempProgramFolder folder;
    // The name of the test-view file without folder and extension. Together with Data and .html it
    // gives Data/tmp.html, the only one of the three files that is both recorded and of that name.
    settings.values[31] = QStringLiteral("tmp");
    const QString userFile = folder.file(QStringLiteral("tmp"));
    const QString recorded = folder.file(QStringLiteral("Data/tmp.html"));
    const QString other = folder.file(QStringLiteral("Data/other.html"));
    QDir(folder.path()).mkpath(QStringLiteral("Data"));
    for (const QString& f : {userFile, recorded, other}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    host.tempFiles = {recorded, other};
    const QString cwd = QDir::currentPath();
    // The user's file is called just "tmp". With the folder as current directory, that bare name
    // would lead to it if the close used the setting as a path.
    QDir::setCurrent(folder.path());
    open("pHighs");
    dialog->close();
    // The current directory belongs to the whole process, so it is put back before the checks.
    QDir::setCurrent(cwd);
    EXPECT_TRUE(QFile::exists(userFile));   // a user's own file of that name stays
    EXPECT_FALSE(QFile::exists(recorded));
    EXPECT_TRUE(QFile::exists(other));      // recorded, but not the test-view file
    // A deleted file also leaves the list of recorded ones.
    EXPECT_EQ(host.tempFiles, QStringList{other});
}

TEST_F(TfBekerTest, EscReturnsFromPrintPreviewThenCloses)
{
    QWidget* print = dialog->panel(QStringLiteral("pNyomtatas"));
    auto pg = add<QStackedWidget>(print, "pgprint");
    pg->addWidget(new QWidget);
    pg->addWidget(new QWidget);
    // Page 1 is the preview. The first Esc goes back to page 0 and leaves the dialog open; the
    // second finds no preview to leave and closes it.
    pg->setCurrentIndex(1);
    open("pNyomtatas");
    pressKey(dialog, Qt::Key_Escape);
    EXPECT_EQ(pg->currentIndex(), 0);
    EXPECT_TRUE(dialog->isVisible());
    pressKey(dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(TfBekerTest, EnterRunsThePanelCommandUnlessAMemoKeepsIt)
{
    QWidget* email = dialog->panel(QStringLiteral("pEmail"));
    auto address = add<QLineEdit>(email, "edteml1");
    auto message = add<QPlainTextEdit>(email, "edteml3");
    spy("btninsert05Click");
    open("pEmail");

    // In a memo Enter belongs to the text: it adds a line and the panel's command does not run.
    message->setFocus();
    pressKey(message, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_EQ(message->toPlainText(), QStringLiteral("\n"));

    // A one-line field has no use for Enter, so the panel's command runs, with the dialog as its
    // sender.
    address->setFocus();
    pressKey(address, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(ran, QStringList{"btninsert05Click/fBeker"});
}

TEST_F(TfBekerTest, EnterInTheExpressionPanelDependsOnShift)
{
    QWidget* math = dialog->panel(QStringLiteral("pMath"));
    auto formula = add<QLineEdit>(math, "edtmath1");
    // The two buttons are needed as senders: the dialog finds them by name and hands them to the
    // commands.
    add<QPushButton>(math, "btn_math1");
    add<QPushButton>(math, "btn_math3");
    spy("btn_math2Click");
    spy("btnok10Click");
    open("pMath");
    formula->setFocus();
    // Shift+Enter runs btn_math2Click in the name of btn_math3. Enter on the number pad runs
    // btnok10Click in the name of btn_math1, and its keypad modifier does not count as Shift.
    pressKey(formula, Qt::Key_Return, Qt::ShiftModifier);
    pressKey(formula, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(ran, QStringList({"btn_math2Click/btn_math3", "btnok10Click/btn_math1"}));
}

TEST_F(TfBekerTest, EnterReachesTheControlInTheWizardsAndUnregisteredCommandsClickTheirButton)
{
    QWidget* tunder = dialog->panel(QStringLiteral("pTunder"));
    auto memo = add<QPlainTextEdit>(tunder, "memonew");
    open("pTunder");
    memo->setFocus();
    pressKey(memo, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("\n"));
    dialog->close();

    QWidget* reopen = dialog->panel(QStringLiteral("pReopen"));
    // No command is registered for this panel here, so Enter falls back on a click of its button.
    auto ok = dlg::findNamedAs<QPushButton>(reopen, QStringLiteral("btnok13"));
    ASSERT_NE(ok, nullptr);
    int clicks = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++clicks; });
    open("pReopen");
    pressKey(dialog, Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
}

TEST_F(TfBekerTest, CtrlArrowsMoveTheSelectedImageMapArea)
{
    QWidget* map = dialog->panel(QStringLiteral("pImageMap"));
    auto coords = add<QComboBox>(map, "lstim4");
    open("pImageMap");
    pressKey(dialog, Qt::Key_Left, Qt::ControlModifier);   // no area: nothing to move
    EXPECT_EQ(coords->count(), 0);

    ImageMapArea poly{ImageMapArea::Poly, {{5, 5}, {10, 5}, {7, 9}}};
    // The dialog keeps a pointer to this local area. It is set back to null at the end, since the
    // area is gone by the time TearDown deletes the dialog.
    dialog->setImageMapArea(&poly);
    // One step up takes 1 from the y of each point, so 5,5 becomes 5,4 and 7,9 becomes 7,8. The
    // list shows the new coordinates at once.
    pressKey(dialog, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(poly.points, (QVector<QPoint>{{5, 4}, {10, 4}, {7, 8}}));
    EXPECT_EQ(coords->currentText(), QStringLiteral("5,4,10,4,7,8"));
    pressKey(dialog, Qt::Key_Up, Qt::ShiftModifier);   // not Ctrl alone
    EXPECT_EQ(poly.points[0], QPoint(5, 4));
    dialog->setImageMapArea(nullptr);
}

TEST_F(TfBekerTest, HelpButtonsAndHelpGroupsAreMarkedOnce)
{
    QWidget* tunder = dialog->panel(QStringLiteral("pTunder"));
    auto info = add<QPushButton>(tunder, "btninfo13");
    info->setToolTip(QStringLiteral("left-toolbar#8"));
    auto plain = add<QPushButton>(tunder, "btninfo14");
    auto head = add<QGroupBox>(tunder, "grp_head_1");
    head->setTitle(QStringLiteral("Fej"));
    auto single = add<QGroupBox>(tunder, "grp_new1");
    single->setTitle(QStringLiteral("Állomány"));
    // The repaint runs three times because it must not mark twice: the hint gets one "|Súgó" and
    // the title one star.
    for (int i = 0; i < 3; ++i)
        dialog->ControlRepaint();
    EXPECT_EQ(info->toolTip(), QStringLiteral("left-toolbar#8|Súgó"));
    EXPECT_EQ(head->title(), QStringLiteral("Fej*"));
    EXPECT_EQ(single->title(), QStringLiteral("Állomány"));

    // The part of the hint ahead of the bar is split at the hash sign, which stays with the
    // anchor: "left-toolbar" and "#8".
    info->click();
    EXPECT_EQ(host.helpKey(), QStringLiteral("left-toolbar"));
    EXPECT_EQ(host.helpAnchor(), QStringLiteral("#8"));
    EXPECT_EQ(host.helpCalls, 1);
    plain->setToolTip(QStringLiteral("nincs elválasztó"));
    dialog->btnhelpClick(plain);
    EXPECT_EQ(host.helpKey(), QString());   // opens the welcome page
}

TEST_F(TfBekerTest, ButtonsTakeTheirCaptionsByNamePrefix)
{
    QWidget* p = dialog->panel(QStringLiteral("pStyle"));
    struct Case { const char* name; int width; const char* caption; const char* hint; };
    const Case cases[] = {
        {"btncancel90", 80, "Mégse", ""},
        {"btnok90", 80, "Rendben", ""},
        {"btninsert90", 80, "Beszúr", ""},
        {"btnremove90", 80, "Eltávolítás", "Törlés"},
        {"btnopen90", 23, "", "Megnyitás"},
        {"btnopen91", 107, "Megnyitás", "Megnyitás"},
        {"btnbrowse90", 80, "tallozas", "Létező dokumentum megnyitása"},
        {"btn_other", 80, "marad", ""},
    };
    for (const Case& c : cases) {
        auto b = add<QPushButton>(p, c.name);
        // The starting text differs from the expected one where the repaint has to replace it. The
        // narrow button starts with "x" and must end empty, while btnbrowse90 starts with
        // "tallozas" and must keep it.
        b->setText(QString::fromUtf8(c.caption).isEmpty() ? QStringLiteral("x") : QStringLiteral("tallozas"));
        if (QLatin1String(c.name) == QLatin1String("btn_other"))
            b->setText(QStringLiteral("marad"));
        // Width decides for the btnopen buttons: at 23 only the hint is set, at 107 the caption as
        // well.
        b->resize(c.width, 23);
    }
    dialog->ControlRepaint();
    for (const Case& c : cases) {
        auto b = dlg::findNamedAs<QPushButton>(p, QString::fromLatin1(c.name));
        EXPECT_EQ(b->text(), QString::fromUtf8(c.caption)) << c.name;
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(c.hint)) << c.name;
    }
}

TEST_F(TfBekerTest, CloseReturnsToTheRememberedTabUnlessTextOperationsKeepThePanel)
{
    // The tab active at opening is remembered. The change to 0 while the dialog is open must not
    // count, so the close hands back 2.
    host.activeTab = 2;
    open("pMath");
    host.activeTab = 0;
    dialog->close();
    EXPECT_EQ(host.closedWithTab, QList<int>{2});

    // During text operations the close leaves the panel shown and does not report to the host, so
    // the count of closes stays at 1.
    host.textOperations = true;
    open("pTextChange");
    dialog->close();
    EXPECT_TRUE(dialog->panelShown(QStringLiteral("pTextChange")));   // the next opener must not rely on it
    EXPECT_EQ(host.closedWithTab.size(), 1);
}

TEST_F(TfBekerTest, EveryControlTheSettingsTableBindsToTheDialogExists)
{
    // A second grid, filled with the real declarations but never made current, serves only as the
    // list of controls to look for.
    SettingsGrid table;
    table.setSource(&empty);
    declareSettings(table);
    // Rows of the options pages carry a page number; these panels of the core carry the rest.
    const QStringList corePanelControls = {"edtspell1", "edtspell2", "chk_high1", "chk_high2", "chk_reopen1",
                                           "chk_htmlhelp1", "chk_htmlhelp2", "chk_htmlhelp3", "chk_htmlhelp5",
                                           "chk_htmlhelp6", "chk_htmlhelp7", "edthtmlhelp1", "edthtmlhelp2",
                                           "chk_dwn6", "edt_dwn1"};
    for (int i = 0; i < table.rowCount(); ++i) {
        const QString control = table.cell(i, SettingsGrid::ColControl);
        // Skips rows without a control, and rows whose page tag is no number unless their control
        // is in the list above.
        if (control.isEmpty() || !(SettingsTransfer::isInteger(table.cell(i, SettingsGrid::ColPageTag))
                                   || corePanelControls.contains(control)))
            continue;
        EXPECT_NE(dlg::findNamed(dialog, control), nullptr) << i << " " << control.toStdString();
    }
}

TEST_F(TfBekerTest, HotKeyBoxOfTheUserProgramsKeepsEnter)
{
    spy("btnsave05Click");
    open("pUser");
    auto hotKey = dlg::findNamed(dialog, QStringLiteral("hkuser"));
    ASSERT_NE(hotKey, nullptr);
    auto box = qobject_cast<QWidget*>(hotKey);
    box->setFocus();
    // The box hands the focus on to an inner widget, and the key has to go there, as it would when
    // a user types. Enter must stay inside and not run the save command.
    QWidget* inner = dialog->focusWidget();   // the box's own edit
    ASSERT_NE(inner, nullptr);
    pressKey(inner, Qt::Key_Return);
    EXPECT_TRUE(ran.isEmpty());
    auto name = dlg::findNamedAs<QLineEdit>(dialog, QStringLiteral("edtusername"));
    name->setFocus();
    pressKey(name, Qt::Key_Return);
    EXPECT_EQ(ran, QStringList{"btnsave05Click/fBeker"});
}
