/*
 * Calls the dialog's handlers directly, or opens panels through ShowfBeker, and checks the
 * widgets, texts and settings left behind. The fixture's tests start from a freshly built dialog;
 * they look up its own controls by object name, or add the ones a handler expects under the name
 * it searches for. Fakes of the settings, the messages and the host take the place of the
 * surrounding program: a test sets their fields before a call and reads what they recorded after
 * it. The calls do not pass the fakes along, so these have to be alive while a handler runs.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>
#include <QListWidget>
#include <QStackedWidget>

#include "FakeDialogHost.h"
#include "TestSupport.h"
#include "app/options/ControlTags.h"
#include "app/options/DialogControlStyle.h"
#include "app/options/SharedHandlers.h"
#include "app/options/SmallHandlers.h"
#include "app/options/TfBeker.h"

namespace {
// The name matters more than the widget: a handler such as lstdwn3Change gets only the dialog and
// has to find its controls by object name. The parent owns the widget, so it goes away with the
// dialog.
template <typename T> T* add(QWidget* parent, const char* name)
{
    auto w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

class DialogHandlersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The dialog is one shared instance. Deleting a leftover first makes ensure() build a new
        // one, so controls added by another test cannot be found by name here.
        delete TfBeker::existing();
        dialog = TfBeker::ensure();
    }
    // TearDown runs before the fixture's members are destroyed, so the dialog is gone while the
    // fakes still exist.
    void TearDown() override { delete TfBeker::existing(); }

    FakeSettings settings;
    FakeMessages messages;
    FakeDialogHost host;
    TfBeker* dialog = nullptr;
};
} // namespace

TEST(DialogTexts, PathsCaptionsAndCoordinates)
{
    struct PathCase { const char* in; const char* out; };
    // Both kinds of slash end a path, and the last one stays in the result. A bare file name has
    // no path and gives an empty string.
    for (const PathCase c : {PathCase{"/home/a/b.html", "/home/a/"}, PathCase{"C:\\web\\x.htm", "C:\\web\\"},
                             PathCase{"index.html", ""}, PathCase{"", ""}})
        EXPECT_EQ(PathUpToLastBackslash(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;

    EXPECT_EQ(CaptionWithoutColon(QStringLiteral("Név:")), QStringLiteral("Név"));
    // Only one colon is taken off the end, so two colons leave one.
    EXPECT_EQ(CaptionWithoutColon(QStringLiteral("Név::")), QStringLiteral("Név:"));
    EXPECT_EQ(CaptionWithoutColon(QStringLiteral("Név")), QStringLiteral("Név"));
    EXPECT_EQ(CaptionWithoutColon(QString()), QString());

    // The second point of a circle lies on its edge and the radius is the distance between the
    // two: from 10,10 to 13,14 it is the root of 9 + 16, so 5.
    EXPECT_EQ(imageMapCoordsText({ImageMapArea::Circle, {{10, 10}, {13, 14}}}), QStringLiteral("10,10,5"));
    EXPECT_EQ(imageMapCoordsText({ImageMapArea::Circle, {{0, 0}, {2, 1}}}), QStringLiteral("0,0,2"));   // 2.236
    EXPECT_EQ(imageMapCoordsText({ImageMapArea::Rect, {{1, 2}, {30, 40}}}), QStringLiteral("1,2,30,40"));
}

TEST(DialogTexts, OperationFailedIsOneInformationBarLine)
{
    FakeMessages messages;
    // The caption loses its mnemonic sign and its trailing dots before it goes between the
    // brackets. With empty details no second line is added; below, "lemez megtelt" follows after a
    // line break.
    TfBeker::ShowOperationFailed(QStringLiteral("&Mentés..."), QString(), 3);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("A művelet nem sikerült! (Mentés)"));
    EXPECT_EQ(messages.shown[0].level, 3);
    EXPECT_EQ(TfBeker::operationFailedText(QStringLiteral("Másolás"), QStringLiteral("lemez megtelt")),
              QStringLiteral("A művelet nem sikerült! (Másolás)\nlemez megtelt"));
}

TEST_F(DialogHandlersTest, PictureChoiceIsRelativeOrDefault)
{
    TempProgramFolder folder;
    const QString docs = folder.file(QStringLiteral("site"));
    QDir().mkpath(docs + QStringLiteral("/img"));
    // An empty choice from the host means no picture was picked, and the value passed in comes
    // back unchanged.
    host.picture = QString();
    EXPECT_EQ(KepAd(docs, QStringLiteral("régi.png"), QStringLiteral("Kép")), QStringLiteral("régi.png"));
    // Only the folder img is created, not the picture. The result is the path as seen from docs,
    // and it does not depend on the file being there.
    host.picture = docs + QStringLiteral("/img/a.png");
    EXPECT_EQ(KepAd(docs, QStringLiteral("régi.png"), QStringLiteral("Kép")), QStringLiteral("img/a.png"));
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(DialogHandlersTest, TempFileMethodWarnsWhileDocumentsAreOpen)
{
    auto combo = dlg::findNamedAs<QComboBox>(dialog, QStringLiteral("lst_opt4"));
    auto nameGroup = dlg::findNamedAs<QWidget>(dialog, QStringLiteral("grp_opt7"));
    ASSERT_TRUE(combo && nameGroup);
    combo->setCurrentIndex(0);
    // An open document together with setting 6 at "1" brings up the warning, and the name group
    // stays hidden.
    host.documents = 1;
    settings.values[6] = QStringLiteral("1");
    lst_opt4Change(*dialog);
    // The dialog is never shown in this test, so isVisible() would be false for its controls in
    // either case. isHidden() tells whether the control itself was hidden.
    EXPECT_FALSE(!nameGroup->isHidden());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("Mielőtt megváltoztatod")));

    host.documents = 0;
    lst_opt4Change(*dialog);
    EXPECT_TRUE(!nameGroup->isHidden());
    dlg::findNamedAs<QLineEdit>(dialog, QStringLiteral("edt_opt4"))->setText(QStringLiteral("proba"));
    // Hides the name group again and writes the name typed into edt_opt4 into the first entry of
    // the list.
    pC1Change(*dialog, true);
    EXPECT_FALSE(!nameGroup->isHidden());
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Átmeneti állománnyal (\"proba\")"));
}

TEST_F(DialogHandlersTest, NoSortingDisablesTheAscendingBox)
{
    QWidget* p = dialog->panel(QStringLiteral("pLetoltesTunder"));
    auto sort = add<QComboBox>(p, "lstdwn3");
    sort->addItems({"név", "méret", "dátum", "nincs"});
    auto asc = add<QCheckBox>(p, "chk_dwn4");
    asc->setChecked(true);
    // The last entry, "nincs", means no order at all, so the box is both unticked and disabled.
    // Going back to "méret" enables it again.
    sort->setCurrentIndex(3);
    lstdwn3Change(*dialog);
    EXPECT_FALSE(asc->isEnabled());
    EXPECT_FALSE(asc->isChecked());
    sort->setCurrentIndex(1);
    lstdwn3Change(*dialog);
    EXPECT_TRUE(asc->isEnabled());
}

TEST_F(DialogHandlersTest, LinkTargetWarningNamesTheMissingTarget)
{
    QWidget* p = dialog->panel(QStringLiteral("pHivatkozas"));
    // The tag holds the panel's normal height. A warning makes the panel higher than 150, and an
    // accepted link brings it back to exactly 150.
    dlg::setTag(p, 150);
    auto edit = add<QLineEdit>(p, "edtlnk1");
    settings.values[354] = QStringLiteral("http:// https:// mailto:");
    struct Case { const char* text; bool warns; };
    // The order of the cases matters: accepted texts follow a warning, which checks that the label
    // is hidden and the height restored, and the last case warns once more.
    for (const Case c : {Case{"nincs-ilyen.html", true}, Case{"https://example.org", false}, Case{"", false},
                         Case{"másik-hiányzó.htm", true}}) {
        edit->setText(QString::fromUtf8(c.text));
        edtlnk1Exit(*dialog);
        EXPECT_EQ(!dialog->lblerrors()->isHidden(), c.warns) << c.text;
        if (c.warns) {
            EXPECT_EQ(dialog->lblerrors()->text(),
                      QStringLiteral("A hivatkozás célpontja nem található. (\"") + QString::fromUtf8(c.text) + QStringLiteral("\")"));
            EXPECT_GT(p->height(), 150);
        } else {
            EXPECT_EQ(p->height(), 150);
        }
    }
}

TEST_F(DialogHandlersTest, EmptyDownloadFieldWarnsWithEmptyQuotes)
{
    QWidget* p = dialog->panel(QStringLiteral("pLetoltes"));
    dlg::setTag(p, 120);
    add<QLineEdit>(p, "edtdwn1");
    // Unlike the link field above, this one warns about an empty text too, and the quotes in the
    // message then have nothing between them.
    edtdwn1Exit(*dialog);
    EXPECT_TRUE(dialog->lblerrors()->text().endsWith(QStringLiteral("(\"\")")));
}

TEST_F(DialogHandlersTest, TruncationChoiceOnlyWhileTheDialogIsShown)
{
    QWidget* p = dialog->panel(QStringLiteral("pszovegkezeles"));
    auto grp = add<QGroupBox>(p, "grp_str2");
    grp->setCheckable(true);
    grp->setChecked(false);
    // Both buttons have the group as parent, so Qt keeps them exclusive: choosing one clears the
    // other.
    auto upTo = add<QRadioButton>(grp, "chk_str9");
    auto edge = add<QRadioButton>(grp, "chk_str12");
    edtstr4Change(*dialog);   // filled by code while hidden
    EXPECT_FALSE(grp->isChecked());
    dialog->show();
    // Once the dialog is shown, a change in either field switches the group on and picks the
    // button that belongs to it: chk_str12 here, chk_str9 for edtstr4Change.
    edtstr5Change(*dialog);
    EXPECT_TRUE(grp->isChecked());
    EXPECT_TRUE(edge->isChecked());
    edtstr4Change(*dialog);
    EXPECT_TRUE(upTo->isChecked());
    dialog->hide();
}

TEST_F(DialogHandlersTest, ReenablingMessagesClearsTheSwitchedOffList)
{
    settings.values[339] = QStringLiteral("12,45");
    lbl_opt50Click();
    EXPECT_EQ(settings.OKS(339), QString());
}

TEST_F(DialogHandlersTest, ReeditedBodyTagKeepsOnlyUnknownAttributes)
{
    host.documents = 1;
    host.selection = QStringLiteral("<body bgcolor=\"#FFFFFF\" onload=\"init()\">");
    // Attributes listed here count as known. Of the two in the selected tag only onload is missing
    // from the list, so it alone goes into the field for other attributes.
    host.parameterValues() = {QStringLiteral("bgcolor=\"#FFFFFF\"")};
    add<QLineEdit>(dialog->panel(QStringLiteral("pBody")), "edt_newotherbody");
    ASSERT_TRUE(ShowfBeker(QStringLiteral("Body"), QStringLiteral("pBody"), QString()));
    dialog->show();
    EXPECT_EQ(dlg::findNamedAs<QLineEdit>(dialog, QStringLiteral("edt_newotherbody"))->text(),
              QStringLiteral("onload=\"init()\""));
    EXPECT_EQ(dialog->eSeged()->toolTip(), QString());
    // The whole selected tag is appended behind the known values.
    EXPECT_EQ(host.parameterValues().last(), host.selection);
    dialog->close();

    // With nothing selected, opening a panel must leave the list of values as it was.
    host.selection.clear();
    host.parameterValues() = {QStringLiteral("a=1")};
    ASSERT_TRUE(ShowfBeker(QStringLiteral("Font"), QStringLiteral("pFont"), QString()));
    dialog->show();
    EXPECT_EQ(dialog->eSeged()->toolTip(), QString());
    EXPECT_EQ(host.parameterValues(), QStringList{"a=1"});
    dialog->close();
}

TEST_F(DialogHandlersTest, ShortcutListIsSortedByTheRememberedColumn)
{
    // Each entry has four fields divided by percent signs: command name, caption, keys and menu.
    // The entries are given in reverse order, so that the sorting shows.
    host.shortcuts = {QStringLiteral("mi_b%&Bezár...%Ctrl+W%Állomány"), QStringLiteral("mi_a%&Alma%Ctrl+A%Szerkesztés")};
    ASSERT_TRUE(ShowfBeker(QStringLiteral("s"), QStringLiteral("pShortcuts"), QStringLiteral("shortcuts")));
    dialog->show();
    auto list = dlg::findNamedAs<QTreeWidget>(dialog, QStringLiteral("lstshortcut"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("Alma"));
    EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("Bezár"));
    // The command name sits in a fourth column of zero width, where code can read it but the user
    // does not see it.
    EXPECT_EQ(list->topLevelItem(1)->text(3), QStringLiteral("mi_b"));
    EXPECT_EQ(list->columnWidth(3), 0);
    dialog->close();
}

TEST_F(DialogHandlersTest, PictureOnAnotherFileSystemKeepsItsPathAndAsksOnlyWithWarnings)
{
    TempProgramFolder folder;
    host.picture = QStringLiteral("/proc/kep.png");   // /proc is always a mount of its own
    // With setting 6 at "0" the full path is taken without a question. At "1" each call asks:
    // answer 0 keeps the old value, answer 1 takes the picture. That makes two messages for the
    // three calls.
    settings.values[6] = QStringLiteral("0");
    EXPECT_EQ(KepAd(folder.path(), QStringLiteral("régi.png"), QStringLiteral("Kép")), host.picture);
    EXPECT_TRUE(messages.shown.isEmpty());
    settings.values[6] = QStringLiteral("1");
    messages.answer = 0;
    EXPECT_EQ(KepAd(folder.path(), QStringLiteral("régi.png"), QStringLiteral("Kép")), QStringLiteral("régi.png"));
    messages.answer = 1;
    EXPECT_EQ(KepAd(folder.path(), QStringLiteral("régi.png"), QStringLiteral("Kép")), host.picture);
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[0].kind, QStringLiteral("confirm"));
    EXPECT_TRUE(messages.shown[0].text.contains(QLatin1Char('\n')));
}

TEST_F(DialogHandlersTest, OptionCategoriesAreWordsWithSubCategoriesIndented)
{
    auto list = dlg::findNamedAs<QListWidget>(dialog, QStringLiteral("lstopt"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Általános"));
    // Three leading spaces mark a sub-category; the text behind them is the word itself.
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("   Indítás"));
    EXPECT_EQ(list->item(5)->text(), QStringLiteral("Szerkesztő"));
    EXPECT_EQ(dlg::findNamedAs<QGroupBox>(dialog, QStringLiteral("grpopt0"))->title(), QStringLiteral(" Általános "));
    EXPECT_TRUE(dlg::hintOf(dlg::findNamed(dialog, QStringLiteral("btn_opt16"))).contains(QStringLiteral("Általános")));
    // Each category shows the page whose Tag is its word number.
    auto pages = dlg::findNamedAs<QStackedWidget>(dialog, QStringLiteral("pgopt"));
    const int words[] = {130, 41, 132, 133, 131, 84, 134, 147, 148, 149, 151, 88, 152, 155, 156, 116, 157};
    ASSERT_EQ(pages->count(), 17);
    for (int i = 0; i < 17; ++i) {
        // Selecting the row is enough to switch the page. Row 5, for instance, has to bring up the
        // page tagged 84.
        list->setCurrentRow(i);
        EXPECT_EQ(dlg::tagOf(pages->currentWidget()), words[i]) << i;
    }
}
