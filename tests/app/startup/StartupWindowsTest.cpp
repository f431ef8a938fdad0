/*
 * Checks the start splash, the first-run window and two text helpers of the help pages and the
 * about box. The splash and first-run tests make a temporary program folder before they build the
 * window, because what the window shows or stores can depend on files there. The first-run tests
 * then tick boxes or click buttons and read the results from the fake settings' values and from a
 * painter that counts skin loads. The help and about tests call static functions and need no
 * window.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "TestSupport.h"
#include "../../editor/WindowHostTestSupport.h"
#include "app/options/SkinPainter.h"
#include "app/frame/ProgramWindows.h"
#include "preview/help/HelpPages.h"
#include "app/frame/AboutBox.h"
#include "app/startup/FirstRunWindow.h"
#include "app/startup/StartupSplash.h"

namespace {
// Settings with the table's defaults for the ones dark mode gives back.
class SettingsWithDefaults : public FakeSettings
{
public:
    // Casts the number back to a Setting and answers only for the settings these tests see
    // restored; for the rest nullopt means that no default is known.
    std::optional<QString> defaultAt(int number) const override
    {
        switch (Setting(number)) {
        case Setting::ProgramDarkmode:
        case Setting::ProgramCustomProgramColor:
        case Setting::ProgramSFSP:
            return QStringLiteral("0");
        case Setting::ProgramToolBarSkin:
            return QStringLiteral("Default");
        case Setting::ProgramColorBackground:
            return QStringLiteral("FFFFFF");
        case Setting::ProgramColorFont:
            return QStringLiteral("000000");
        case Setting::ProgramSkinFile:
            // An empty string is a real default here, unlike nullopt: dark mode can be switched
            // off and the skin setting goes back to naming no skin.
            return QString();
        default:
            return std::nullopt;
        }
    }
};
} // namespace

// From 100, eleven steps reach 254, an average of 14 each. Another step of that size would give
// 268, so the value must stop at 255, and forty more steps must not move it or wrap it round.
TEST(StartupSplash, FadesInToFullOpacityAndNoFurther)
{
    TempProgramFolder folder;
    StartupSplash splash;
    splash.show();
    EXPECT_EQ(splash.opacity(), 100);
    EXPECT_TRUE(splash.showsLogo());
    for (int i = 0; i < 11; ++i)
        splash.showStep(QStringLiteral("lépés"));
    EXPECT_EQ(splash.opacity(), 254);
    splash.showProgressText(QStringLiteral("/tmp/a.html"), Qt::AlignRight);
    EXPECT_EQ(splash.opacity(), 255);
    for (int i = 0; i < 40; ++i)
        splash.showStep(QStringLiteral("még egy"));
    EXPECT_EQ(splash.opacity(), 255);
    EXPECT_DOUBLE_EQ(splash.window()->windowOpacity(), 1.0);
    EXPECT_EQ(splash.progressText(), QStringLiteral("még egy"));
    splash.close();
    // A step that comes late, after the splash was closed, must not bring the window back.
    splash.showStep(QStringLiteral("after"));
    EXPECT_FALSE(splash.isVisible());
}

TEST(StartupSplash, StartingTextByLanguageAndNoLogoInDeveloperMode)
{
    EXPECT_EQ(StartupSplash::startingText(true), QStringLiteral("Indítás..."));
    EXPECT_EQ(StartupSplash::startingText(false), QStringLiteral("Starting..."));
    TempProgramFolder folder;
    // The file is empty, so its presence alone makes the splash leave out the logo. It has to
    // exist before the splash is built and shown.
    writeFileBytes(folder.file(QStringLiteral("teszt.modi")), QByteArray());
    StartupSplash splash;
    splash.show();
    EXPECT_FALSE(splash.showsLogo());
}

// The splash's colours come from a palette; a skin's sheet set on the application during the
// start (its labels white, say) does not reach its texts.
TEST(StartupSplash, KeepsItsColoursUnderASkinsSheet)
{
    TempProgramFolder folder;
    StartupSplash splash;
    splash.show();
    auto* progress = splash.window()->findChild<QLabel*>(QStringLiteral("pnlinfo"));
    ASSERT_TRUE(progress);
    const QColor text(0x20, 0x30, 0x40);
    EXPECT_TRUE(splash.window()->styleSheet().isEmpty());
    EXPECT_EQ(progress->palette().color(QPalette::Disabled, QPalette::WindowText), text);
    // This sheet applies to the whole application, so it is cleared again at the end; otherwise
    // widgets of later tests in the same process would be styled by it.
    qApp->setStyleSheet(QStringLiteral("QWidget { background: black; } QLabel { color: #ffffff; }"));
    // Makes sure that the label has gone through style sheet polishing before its palette is read
    // again; without it the check could pass merely because the sheet was not yet applied.
    progress->ensurePolished();
    EXPECT_EQ(progress->palette().color(QPalette::Disabled, QPalette::WindowText), text);
    EXPECT_EQ(splash.window()->palette().color(QPalette::Window), QColor(Qt::white));
    qApp->setStyleSheet(QString());
}

namespace {
class CountingSkinPainter : public SkinPainter
{
public:
    // Counts only the calls that ask for the skin to be loaded; plain repaints add nothing.
    void repaintSkin(bool loadSkin) override { repaints += loadSkin ? 1 : 0; }
    int repaints = 0;
};
} // namespace

TEST(FirstRunWindow, DarkDesktopOnFirstRunTicksDarkModeAndSwitchesTheColours)
{
    TempProgramFolder folder;
    SettingsWithDefaults settings;
    FakeWindowHost host;
    CountingSkinPainter skins;
    // The third argument marks a first run and the function reports a dark desktop. With both true
    // the constructor itself ticks the box and writes the settings, with no click needed.
    FirstRunWindow first(host, skins, true, [] { return true; });
    EXPECT_TRUE(first.darkModeBox()->isChecked());
    EXPECT_EQ(first.darkModeBox()->text(), QStringLiteral("Sötét mód"));
    EXPECT_EQ(settings.values.value(Setting::ProgramDarkmode), QStringLiteral("1"));
    EXPECT_EQ(settings.values.value(Setting::ProgramColorBackground), QStringLiteral("000000"));
    EXPECT_EQ(settings.values.value(Setting::ProgramColorFont), QStringLiteral("CCCCCC"));
    EXPECT_EQ(settings.values.value(Setting::ProgramCustomProgramColor), QStringLiteral("1"));
    EXPECT_FALSE(settings.values.contains(Setting::ProgramSkinFile)); // no dark skin shipped here
    EXPECT_EQ(skins.repaints, 1);

    // Off gives the defaults back and leaves the skin alone while its file is absent.
    settings.values[Setting::ProgramSkinFile] = QStringLiteral("Mine");
    first.darkModeBox()->setChecked(false);
    EXPECT_EQ(settings.values.value(Setting::ProgramDarkmode), QStringLiteral("0"));
    EXPECT_EQ(settings.values.value(Setting::ProgramColorBackground), QStringLiteral("FFFFFF"));
    EXPECT_EQ(settings.values.value(Setting::ProgramToolBarSkin), QStringLiteral("Default"));
    EXPECT_EQ(settings.values.value(Setting::ProgramSkinFile), QStringLiteral("Mine"));

    // With the dark skin shipped, it comes and goes with dark mode.
    writeFileBytes(FirstRunWindow::darkSkinPath(), "zip");
    first.darkModeBox()->setChecked(true);
    EXPECT_EQ(settings.values.value(Setting::ProgramSkinFile), QStringLiteral("Opera_ShadowGuard"));
    first.darkModeBox()->setChecked(false);
    // The default comes back, not the "Mine" that was stored before dark mode replaced it.
    EXPECT_EQ(settings.values.value(Setting::ProgramSkinFile), QString());
}

TEST(FirstRunWindow, StoredSettingDecidesLaterRunsAndRestartRequestLastsOneRun)
{
    TempProgramFolder folder;
    SettingsWithDefaults settings;
    FakeWindowHost host;
    CountingSkinPainter skins;
    bool restarted = false;
    // The desktop is dark again, but this is not a first run: with nothing stored the box stays
    // unticked, and opening the window writes no setting.
    FirstRunWindow later(host, skins, false, [] { return true; });
    QObject::connect(&later, &FirstRunWindow::restartRequested, [&restarted] { restarted = true; });
    EXPECT_FALSE(later.darkModeBox()->isChecked());
    EXPECT_FALSE(settings.values.contains(Setting::ProgramDarkmode));

    later.findChild<QPushButton*>(QStringLiteral("btn_firststart1"))->click();
    EXPECT_TRUE(restarted);
    later.reject(); // the restart closes the windows: the request stays
    EXPECT_EQ(settings.values.value(Setting::ProgramSFSP), QStringLiteral("1"));

    // Works on the same settings, which still hold the "1" of the request. The desktop function is
    // left empty, which a later run allows.
    FirstRunWindow again(host, skins, false, {});
    again.show();
    again.reject();
    // Closing without pressing the restart button writes "0", so an old request does not carry
    // over to the next start.
    EXPECT_EQ(settings.values.value(Setting::ProgramSFSP), QStringLiteral("0"));
}

// The two %s are filled in order, language first and kind second. "hu" is kept, while "de" turns
// into "en".
TEST(HelpPages, FeedbackAddressNamesLanguageAndKind)
{
    const QString pattern = QStringLiteral("https://x/forums.php?ny=%s&m=10&t1=%s&ver=1&new=1");
    EXPECT_EQ(HelpPages::feedbackAddress(pattern, QStringLiteral("hu"), 1),
              QStringLiteral("https://x/forums.php?ny=hu&m=10&t1=1&ver=1&new=1"));
    EXPECT_EQ(HelpPages::feedbackAddress(pattern, QStringLiteral("de"), 2),
              QStringLiteral("https://x/forums.php?ny=en&m=10&t1=2&ver=1&new=1"));
}

// Only the two ends are compared, so the way the date is written between the brackets is left
// open.
TEST(AboutBox, VersionLineHasTheFileDateThenTwoBlanksAndTheVersion)
{
    const QString line = AboutBox::versionLine(QDate(2026, 3, 4), QStringLiteral("1.2.3"));
    EXPECT_TRUE(line.startsWith(QLatin1Char('(')));
    EXPECT_TRUE(line.endsWith(QStringLiteral(")  v1.2.3")));
}
