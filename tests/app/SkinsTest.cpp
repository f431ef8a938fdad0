/*
 * Tests the path a skin takes from a zip on disk to the application's palette and style sheet, and
 * the style that draws the built-in look without any sheet. SkinArchive reads a zip, SkinLibrary
 * picks the skin and its overlay, and SkinManager applies both along with the colour settings.
 * FakeSettings and FakeMessages are never handed to the code under test: a test only has to
 * construct them before the calls that use them. The application object is shared by the tests, so
 * those that change its sheet or palette hold a LookGuard. Skins are either copied from the source
 * tree into a temporary folder or written on the spot by writeZip.
 */
#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>
#include "editor/control/DocEditor.h"
#include "editor/control/EditorLook.h"
#include <memory>
#include <zip.h>

#include "TestSupport.h"
#include "platform/SkinArchive.h"
#include "app/Composition.h"
#include "app/MainWindow.h"
#include "app/skins/BuiltInLookStyle.h"
#include "core/ProcessFlags.h"
#include "platform/SingleInstance.h"
#include "app/skins/SkinLibrary.h"
#include "app/skins/SkinManager.h"
#include "app/skins/ThemeColors.h"
#include "app/skins/ToolBarThemes.h"
#include "app/toolbars/ToolPalette.h"
#include "documents/view/WindowSwitcher.h"
#include "SourcePaths.h"

namespace {

QString shippedSkins()
{
    // The two literals are joined at compile time, so NORVANE_SOURCE_ROOT must be a string
    // literal, and the source tree must still be at that place when the tests run.
    return QStringLiteral(NORVANE_SOURCE_ROOT "/data/Skins");
}

// A zip of the given entries (name -> bytes), written with libzip.
void writeZip(const QString& path, const QList<QPair<QString, QByteArray>>& entries)
{
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    // ZIP_TRUNCATE empties an archive already at this path, so a test may write the same file
    // twice. The fatal assertions return from this helper only, which is why it returns void; the
    // calling test goes on after a failure here.
    ASSERT_NE(z, nullptr);
    for (const auto& e : entries) {
        // libzip takes over this buffer through the last argument of zip_source_buffer and
        // releases it with free, so it has to come from malloc. The extra byte keeps the request
        // above zero for an empty entry, where malloc(0) could return null.
        void* copy = malloc(size_t(e.second.size()) + 1);
        memcpy(copy, e.second.constData(), size_t(e.second.size()));
        zip_source_t* src = zip_source_buffer(z, copy, zip_uint64_t(e.second.size()), 1);
        // Gives the new entry's index, or -1 on failure. The source then belongs to the archive
        // and must not be freed here.
        ASSERT_GE(zip_file_add(z, e.first.toUtf8().constData(), src, ZIP_FL_OVERWRITE), 0);
    }
    // libzip reads the buffers and writes the file only now; until this call succeeds the path
    // holds no finished archive.
    ASSERT_EQ(zip_close(z), 0);
}

QColor textColourOf(QWidget* w)
{
    // The Active group is named so that the answer does not depend on whether the widget's window
    // has the focus.
    return w->palette().color(QPalette::Active, QPalette::Text);
}

// Restores the application's look after a test that changed it.
struct LookGuard
{
    // Copied when the guard is constructed, so the guard has to be declared before the first
    // repaint. Declared first in a test, it is also destroyed last, after the widgets and the
    // SkinManager.
    QPalette palette = QApplication::palette();
    ~LookGuard()
    {
        qApp->setStyleSheet(QString());
        QApplication::setPalette(palette);
    }
};

} // namespace

TEST(ThemeColors, CustomColoursOnlyWhenSwitchedOnAndCachedUntilChanged)
{
    FakeSettings s;
    s.values[Setting::ProgramColorBackground] = QStringLiteral("102030");
    s.values[Setting::ProgramColorFont] = QStringLiteral("A0B0C0");
    s.values[Setting::ProgramColorFixed] = QStringLiteral("0000FF");
    const QPalette pal = QApplication::palette();

    s.values[Setting::ProgramCustomProgramColor] = QStringLiteral("0"); // the user's colours are set but not in force
    EXPECT_EQ(themeQColor(QStringLiteral("back")), pal.color(QPalette::Active, QPalette::Base));
    EXPECT_EQ(themeQColor(QStringLiteral("fore")), pal.color(QPalette::Active, QPalette::Text));
    EXPECT_EQ(themeQColor(QStringLiteral("fixed")), pal.color(QPalette::Active, QPalette::Button));

    // The switch is changed directly in the map, not through setText, and the next lookup must
    // still follow it.
    s.values[Setting::ProgramCustomProgramColor] = QStringLiteral("1");
    EXPECT_EQ(themeQColor(QStringLiteral("back")), QColor(0x10, 0x20, 0x30));
    // The number carries red in its lowest byte, the reverse of the setting's text: A0B0C0 becomes
    // 0xC0B0A0.
    EXPECT_EQ(themeColor(QStringLiteral("fore")), 0xA0 + 0xB0 * 256 + 0xC0 * 65536);
    EXPECT_EQ(themeQColor(QStringLiteral("fixed")), QColor(0, 0, 0xFF));

    s.setText(Setting::ProgramColorBackground, QStringLiteral("FFEEDD")); // a write is seen at once
    EXPECT_EQ(themeQColor(QStringLiteral("back")), QColor(0xFF, 0xEE, 0xDD));
    s.setText(Setting::ProgramColorBackground, QStringLiteral("nonsense")); // a broken value falls back, not to black
    EXPECT_EQ(themeQColor(QStringLiteral("back")), pal.color(QPalette::Active, QPalette::Base));
    // An unknown name gives 0 even with the user's colours on. That is also the number for black,
    // so a caller cannot tell the two apart.
    EXPECT_EQ(themeColor(QStringLiteral("other")), 0);
}

TEST(ThemeColors, ApplyThemeColorsSettlesColoursAndSkipsTheSplash)
{
    FakeSettings s;
    s.values[Setting::ProgramCustomProgramColor] = QStringLiteral("1");
    s.values[Setting::ProgramColorBackground] = QStringLiteral("000000");
    s.values[Setting::ProgramColorFont] = QStringLiteral("CCCCCC");
    s.values[Setting::ProgramColorFixed] = QStringLiteral("336699");
    QWidget window;
    window.setObjectName(QStringLiteral("frmTest"));
    auto* memo = new QPlainTextEdit(&window);
    auto* grid = new QTableWidget(2, 2, &window);
    QWidget splash;
    splash.setObjectName(QStringLiteral("frmLogo"));
    // Taken before the first call, so that the last check can show that theming every window left
    // the splash untouched.
    const QPalette splashBefore = splash.palette();

    // The window is never shown: the call itself must reach the children, down to the header
    // inside the grid, which takes the fixed colour as its button colour.
    applyThemeColors(&window, 0, 0, 0); // all zero: the settings
    EXPECT_EQ(textColourOf(memo), QColor(0xCC, 0xCC, 0xCC));
    EXPECT_EQ(memo->palette().color(QPalette::Base), QColor(0, 0, 0));
    EXPECT_EQ(grid->horizontalHeader()->palette().color(QPalette::Button), QColor(0x33, 0x66, 0x99));

    applyThemeColors(&window, 0xFF, 0xFF00, 0); // passed colours count with setting 5 on
    // The first argument is the background and the second the text, with red in the low byte: 0xFF
    // is pure red and 0xFF00 pure green.
    EXPECT_EQ(memo->palette().color(QPalette::Base), QColor(0xFF, 0, 0));
    EXPECT_EQ(textColourOf(memo), QColor(0, 0xFF, 0));

    s.values[Setting::ProgramCustomProgramColor] = QStringLiteral("0"); // off: back to the application's colours
    // The same colours are passed again, to show that the switch outranks the arguments too.
    applyThemeColors(&window, 0xFF, 0xFF00, 0);
    EXPECT_EQ(textColourOf(memo), QApplication::palette().color(QPalette::Active, QPalette::Text));

    s.values[Setting::ProgramCustomProgramColor] = QStringLiteral("1");
    // A null widget means the open windows in general. The memo, which has just gone back to the
    // application's colours, must take the settings' again, while the splash is passed over
    // because of its object name.
    applyThemeColors(nullptr, 0, 0, 0);
    EXPECT_EQ(splash.palette(), splashBefore);
    EXPECT_EQ(textColourOf(memo), QColor(0xCC, 0xCC, 0xCC));
}

TEST(ThemeColors, SkinPanelColours)
{
    struct Case
    {
        const char* name;
        const char* colour;
    };
    // Lookup ignores case, as spy_spy and CO_CO show, but wants the bare skin name: with .zip on
    // the end even a known skin gets the white default, as does an empty name.
    const Case cases[] = {{"spy_spy", "7885BE"},
                          {"Bikini_Bikini2", "FFFFFF"},
                          {"CO_CO", "EAE0BF"},
                          {"Valentine_BigHeart", "F3526A"},
                          {"Opera_ShadowGuard", "B5B5B5"},
                          {"", "FFFFFF"},
                          {"opera_shadowguard.zip", "FFFFFF"}};
    for (const Case& c : cases)
        EXPECT_EQ(skinPanelColorOf(QString::fromUtf8(c.name)), QString::fromUtf8(c.colour)) << c.name;
}

TEST(SkinArchive, ReadsSheetAndImagesAndKeepsEntriesInsideTheFolder)
{
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("t.zip"));
    // Covers an unquoted address with a folder in it, a quoted one whose image is not in the
    // archive, an entry outside the folder and a file that is neither sheet nor image.
    writeZip(zip,
             {{QStringLiteral("skin.qss"), "QToolBar { border-image: url(img/bar.png); } QLabel { image: url(\"missing.png\"); }"},
              {QStringLiteral("img/bar.png"), "PNGDATA"},
              {QStringLiteral("../../evil.png"), "EVIL"},
              {QStringLiteral("notes.txt"), "ignored"}});
    SkinArchive a;
    ASSERT_TRUE(a.read(zip)) << a.error().toStdString();
    // An entry that climbs out of the archive's folder is left out, not flattened into it.
    EXPECT_EQ(a.images().keys(), (QStringList{QStringLiteral("bar.png")}));
    // This folder does not exist yet; extractTo has to create it.
    const QString out = dir.filePath(QStringLiteral("x"));
    const QString sheet = a.extractTo(out);
    // Images are known by file name alone, so url(img/bar.png) turns into a quoted absolute path
    // to bar.png directly in the target folder.
    EXPECT_TRUE(sheet.contains(QStringLiteral("url(\"%1/bar.png\")").arg(out))) << sheet.toStdString();
    // An address without a matching image keeps its text, quotes included.
    EXPECT_TRUE(sheet.contains(QStringLiteral("url(\"missing.png\")")));
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("/evil.png")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("evil.png"))));

    writeZip(zip, {{QStringLiteral("a.png"), "x"}});
    // The same object is read again, so what the first archive left in it must not make this one
    // pass.
    EXPECT_FALSE(a.read(zip)); // no sheet
    QFile broken(dir.filePath(QStringLiteral("broken.zip")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // Begins with the signature of a zip entry but has no directory at the end, so a check of the
    // first bytes alone would accept it.
    broken.write("PK\x03\x04 not really a zip");
    broken.close();
    EXPECT_FALSE(a.read(broken.fileName()));
    EXPECT_FALSE(a.error().isEmpty());
}

TEST(SkinArchive, ShippedSkinsHoldASheetAndEveryImageItNames)
{
    // QDir sorts by name unless told otherwise, so a newly shipped skin goes into the expected
    // list at its alphabetical place.
    const QStringList zips = QDir(shippedSkins()).entryList({QStringLiteral("*.zip")}, QDir::Files);
    const QStringList expected = {QStringLiteral("App_Skins.zip"), QStringLiteral("Bikini_Bikini2.zip"),
                                  QStringLiteral("Co_Co.zip"),     QStringLiteral("Opera_ShadowGuard.zip"),
                                  QStringLiteral("Spy_Spy.zip"),   QStringLiteral("Valentine_BigHeart.zip")};
    EXPECT_EQ(zips, expected);
    // Captures everything between the brackets, and the result must equal an image's key. Shipped
    // sheets therefore have to write bare file names: quotes, spaces or a folder in the address
    // would fail the check below.
    static const QRegularExpression url(QStringLiteral("url\\(([^)]+)\\)"));
    for (const QString& z : zips) {
        SkinArchive a;
        ASSERT_TRUE(a.read(QDir(shippedSkins()).filePath(z))) << z.toStdString();
        auto it = url.globalMatch(a.styleSheet());
        while (it.hasNext()) {
            const QString name = it.next().captured(1);
            EXPECT_TRUE(a.images().contains(name)) << z.toStdString() << ": " << name.toStdString();
        }
        // The bytes must also decode as a picture; an entry that merely has the right name is not
        // enough.
        for (const QByteArray& png : a.images())
            EXPECT_FALSE(QImage::fromData(png).isNull()) << z.toStdString();
    }
}

// The program's own overlay is read from its resources while the user's copy is the shipped
// archive, and from the archive itself once that differs; the resources hold what the archive does.
TEST(SkinLibrary, TheShippedOverlayComesFromTheProgramAndAChangedOneFromItsArchive)
{
    const QString shipped = QDir(shippedSkins()).filePath(QStringLiteral("App_Skins.zip"));
    SkinArchive archive;
    ASSERT_TRUE(archive.read(shipped)) << archive.error().toStdString();
    QFile sheet(QStringLiteral(":/skins/App_Skins/skin.qss"));
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    // Ties the two copies together: a change to the shipped archive's sheet or images must be made
    // in the program's resources as well.
    EXPECT_EQ(QString::fromUtf8(sheet.readAll()), archive.styleSheet());
    for (auto it = archive.images().cbegin(); it != archive.images().cend(); ++it) {
        QFile image(QStringLiteral(":/skins/App_Skins/") + it.key());
        ASSERT_TRUE(image.open(QIODevice::ReadOnly)) << it.key().toStdString();
        EXPECT_EQ(image.readAll(), it.value()) << it.key().toStdString();
    }

    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("App_Skins.zip"));
    // An exact copy counts as unchanged, wherever the skin folder is.
    ASSERT_TRUE(QFile::copy(shipped, copy));
    SkinLibrary library;
    library.setSkinFolder(dir.path());
    library.setOverlaySkinFile(QStringLiteral("App_Skins.zip"));
    ASSERT_TRUE(library.setActive(true));
    EXPECT_TRUE(library.styleSheet().contains(QStringLiteral("#toolcomppages")));
    // The images too are addressed inside the resources, not in a folder they were extracted to.
    EXPECT_TRUE(library.styleSheet().contains(QStringLiteral("url(\":/skins/App_Skins/pagemark.png\")")))
        << library.styleSheet().toStdString();

    QFile::remove(copy);
    writeZip(copy, {{QStringLiteral("skin.qss"), "#mine { image: url(mark.png); }"}, {QStringLiteral("mark.png"), "PNG"}});
    // Called while already active: the library must look at the file again instead of keeping its
    // earlier choice.
    ASSERT_TRUE(library.setActive(true));
    EXPECT_TRUE(library.styleSheet().contains(QStringLiteral("#mine"))) << library.styleSheet().toStdString();
    EXPECT_FALSE(library.styleSheet().contains(QStringLiteral(":/skins/")));
    EXPECT_FALSE(library.styleSheet().contains(QStringLiteral("#toolcomppages")));
}

TEST(SkinManager, ChosenSkinLoadsAndAMissingOneFallsBackToTheBuiltInLook)
{
    LookGuard guard;
    TempProgramFolder folder;
    FakeSettings s;
    FakeMessages m;
    QDir().mkpath(folder.file(QStringLiteral("Skins")));
    for (const QString& name : {QStringLiteral("Opera_ShadowGuard.zip"), QStringLiteral("App_Skins.zip")})
        ASSERT_TRUE(QFile::copy(QDir(shippedSkins()).filePath(name), folder.file(QStringLiteral("Skins/") + name)));
    SkinManager skins;

    // The setting holds the name without .zip, unlike the overlay's file name given to
    // SkinLibrary.
    s.values[Setting::ProgramSkinFile] = QStringLiteral("Opera_ShadowGuard");
    skins.repaintWithSkin(1, 0, nullptr);
    EXPECT_EQ(skins.skinPanelColor(), QColor(0xb5, 0xb5, 0xb5));
    EXPECT_FALSE(skins.library().usesBuiltInSkin());
    EXPECT_TRUE(qApp->styleSheet().contains(QStringLiteral("#b5b5b5")));
    EXPECT_TRUE(qApp->styleSheet().contains(QStringLiteral("#toolcomppages"))); // the second file too
    EXPECT_EQ(s.values.value(Setting::ProgramSkinFile), QStringLiteral("Opera_ShadowGuard"));

    s.values[Setting::ProgramSkinFile] = QStringLiteral("opera_shadowguard"); // a name from another system's settings
    // Must find Opera_ShadowGuard.zip on file systems that tell upper and lower case apart as
    // well.
    skins.repaintWithSkin(1, 0, nullptr);
    EXPECT_FALSE(skins.library().usesBuiltInSkin());

    QFile::remove(folder.file(QStringLiteral("Skins/Opera_ShadowGuard.zip")));
    s.values[Setting::ProgramSkinFile] = QStringLiteral("Opera_ShadowGuard");
    skins.repaintWithSkin(1, 0, nullptr);
    // A missing file clears the setting, so the next start does not look for it again. The damaged
    // archive further down keeps its name.
    EXPECT_EQ(s.values.value(Setting::ProgramSkinFile), QString());
    EXPECT_EQ(skins.skinPanelColor(), QColor(0xff, 0xff, 0xff));
    EXPECT_TRUE(skins.library().usesBuiltInSkin());
    EXPECT_FALSE(qApp->styleSheet().contains(QStringLiteral("#b5b5b5")));
    EXPECT_TRUE(m.shown.isEmpty()); // a missing skin is no error

    // A damaged archive: built-in look, a warning, and the setting kept for a mended file.
    QFile bad(folder.file(QStringLiteral("Skins/Co_Co.zip")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("garbage");
    bad.close();
    s.values[Setting::ProgramSkinFile] = QStringLiteral("Co_Co");
    skins.repaintWithSkin(1, 0, nullptr);
    EXPECT_TRUE(skins.library().usesBuiltInSkin());
    EXPECT_EQ(s.values.value(Setting::ProgramSkinFile), QStringLiteral("Co_Co"));
    // Fatal, because first() below must not be called on an empty list.
    ASSERT_EQ(m.shown.size(), 1);
    EXPECT_EQ(m.shown.first().level, 2);
}

TEST(SkinManager, DarkThemeAndCustomColoursShapeTheBuiltInPalette)
{
    LookGuard guard;
    TempProgramFolder folder;
    FakeSettings s;
    SkinManager skins;
    // Created before the repaint, so the new theme has to reach an editor that is already open.
    DocEditor plain; // no highlighter: it follows the theme
    s.values[Setting::ProgramDarkmode] = QStringLiteral("1");
    skins.repaintWithSkin(1, 0, nullptr);
    // Lightness runs from 0 to 255. The bounds of 80 and 180 only demand dark paper and light
    // text, which leaves the exact shades free to change.
    EXPECT_LT(plain.look().paper().lightness(), 80);
    EXPECT_GT(plain.look().color().lightness(), 180);
    EXPECT_LT(QApplication::palette().color(QPalette::Window).lightness(), 80);
    EXPECT_GT(QApplication::palette().color(QPalette::WindowText).lightness(), 180);
    // With setting 5 off the theme colours are the dark look's own.
    EXPECT_LT(themeQColor(QStringLiteral("back")).lightness(), 80);

    s.values[Setting::ProgramDarkmode] = QStringLiteral("0");
    s.values[Setting::ProgramCustomProgramColor] = QStringLiteral("1");
    s.values[Setting::ProgramColorBackground] = QStringLiteral("FFFFE0");
    s.values[Setting::ProgramColorFont] = QStringLiteral("202060");
    skins.repaintWithSkin(0, 1, nullptr);
    // The user's background and font colours must arrive in the application's palette unaltered,
    // hence the exact comparison: FFFFE0 as Base and 202060 as Text.
    EXPECT_EQ(QApplication::palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xE0));
    EXPECT_EQ(QApplication::palette().color(QPalette::Text), QColor(0x20, 0x20, 0x60));
}

TEST(SkinManager, ToolBarThemeDressesOnlyTheBuiltInLook)
{
    LookGuard guard;
    TempProgramFolder folder;
    FakeSettings s;
    QDir().mkpath(folder.file(QStringLiteral("Skins")));
    ASSERT_TRUE(
        QFile::copy(QDir(shippedSkins()).filePath(QStringLiteral("Spy_Spy.zip")), folder.file(QStringLiteral("Skins/Spy_Spy.zip"))));
    SkinManager skins;
    EXPECT_EQ(toolBarThemeNames().first(), QStringLiteral("Default"));
    // The first name, Default, stands for no theme and has no sheet to look for, so the loop
    // starts at the second.
    for (const QString& name : toolBarThemeNames().mid(1)) {
        s.values[Setting::ProgramToolBarSkin] = name;
        skins.repaintWithSkin(0, 0, nullptr);
        EXPECT_TRUE(qApp->styleSheet().contains(toolBarThemeSheet(name))) << name.toStdString();
        // Gives the line above its meaning: contains() is true for an empty string, so a theme
        // without a sheet would pass there.
        EXPECT_FALSE(toolBarThemeSheet(name).isEmpty());
    }
    s.values[Setting::ProgramToolBarSkin] = QStringLiteral("0"); // what the first-run dark switch writes: no theme
    skins.repaintWithSkin(0, 0, nullptr);
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    s.values[Setting::ProgramToolBarSkin] = QStringLiteral("Ocean");
    s.values[Setting::ProgramSkinFile] = QStringLiteral("Spy_Spy");
    // The Ocean theme is still set, but a loaded skin brings its own tool bar look and the theme's
    // sheet must stay out.
    skins.repaintWithSkin(1, 0, nullptr);
    EXPECT_FALSE(qApp->styleSheet().contains(toolBarThemeSheet(QStringLiteral("Ocean"))));
}

TEST(SkinManager, EachWindowIsThemedOnItsFirstShowingOnly)
{
    LookGuard guard;
    FakeSettings s;
    s.values[Setting::ProgramCustomProgramColor] = QStringLiteral("1");
    s.values[Setting::ProgramColorBackground] = QStringLiteral("101010");
    s.values[Setting::ProgramColorFont] = QStringLiteral("00C000");
    SkinManager skins;
    // Has to be on before the window is shown, since theming hangs on the show itself.
    skins.watchWindowShows(true);
    QStringList repainted;
    QObject::connect(&skins, &SkinManager::dialogThemed, [&](QWidget* w) { repainted << w->objectName(); });

    QWidget window;
    window.setObjectName(QStringLiteral("fBeker"));
    auto* memo = new QPlainTextEdit(&window);
    auto* link = new QLabel(QStringLiteral("link"), &window);
    // The hand cursor is what marks a label as a link; theming answers with the underline checked
    // below.
    link->setCursor(Qt::PointingHandCursor);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(memo);
    layout->addWidget(link);
    window.show();
    // Checked right after show() with no event loop in between, so the theming must happen during
    // the call.
    EXPECT_EQ(textColourOf(memo), QColor(0, 0xC0, 0));
    EXPECT_TRUE(link->font().underline());
    EXPECT_EQ(repainted, QStringList{QStringLiteral("fBeker")});

    // A different colour, so that a second theming would show up as red text.
    s.values[Setting::ProgramColorFont] = QStringLiteral("C00000");
    window.hide();
    window.show(); // second showing: not themed again
    EXPECT_EQ(textColourOf(memo), QColor(0, 0xC0, 0));
    // The name stands between spaces, so a search for it with its spaces cannot hit part of a
    // longer name.
    EXPECT_EQ(skins.themedWindows(), QStringLiteral(" fBeker "));
    EXPECT_EQ(repainted.size(), 1);
}

// The built-in look sets no sheet with the program's own overlay: its style draws those parts.
// A skin, or an overlay the user changed, dresses the whole application by its sheet.
TEST(SkinManager, TheBuiltInLookSetsNoSheetUnlessTheUserChangedTheOverlay)
{
    LookGuard guard;
    TempProgramFolder folder;
    FakeSettings s;
    QDir().mkpath(folder.file(QStringLiteral("Skins")));
    for (const QString& name : {QStringLiteral("Spy_Spy.zip"), QStringLiteral("App_Skins.zip")})
        ASSERT_TRUE(QFile::copy(QDir(shippedSkins()).filePath(name), folder.file(QStringLiteral("Skins/") + name)));
    SkinManager skins;
    QWidget tip;
    // The name the overlay's #StatusTip QLabel rule selects, so the label shows whether a sheet
    // has reached ordinary widgets.
    tip.setObjectName(QStringLiteral("StatusTip"));
    auto* label = new QLabel(QStringLiteral("tip"), &tip);
    skins.repaintWithSkin(1, 0, nullptr);
    ASSERT_TRUE(skins.library().usesBuiltInSkin());
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    EXPECT_TRUE(QApplication::style()->inherits("BuiltInLookStyle"));
    // Qt puts this internal style over a widget's own while a sheet applies. The class is not
    // public, so it is recognised by name.
    EXPECT_FALSE(label->style()->inherits("QStyleSheetStyle"));

    s.values[Setting::ProgramSkinFile] = QStringLiteral("Spy_Spy");
    skins.repaintWithSkin(1, 0, nullptr);
    EXPECT_TRUE(qApp->styleSheet().contains(QStringLiteral("#StatusTip QLabel")));
    EXPECT_TRUE(label->style()->inherits("QStyleSheetStyle"));

    s.values[Setting::ProgramSkinFile] = QString();
    skins.repaintWithSkin(1, 0, nullptr);
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    // Clearing the sheet must also give widgets that were dressed before their plain style back.
    EXPECT_FALSE(label->style()->inherits("QStyleSheetStyle"));

    const QString overlay = folder.file(QStringLiteral("Skins/App_Skins.zip"));
    QFile::remove(overlay);
    writeZip(overlay, {{QStringLiteral("skin.qss"), "#StatusTip QLabel { color: red; }"}});
    skins.repaintWithSkin(1, 0, nullptr);
    EXPECT_TRUE(skins.library().usesBuiltInSkin());
    EXPECT_TRUE(qApp->styleSheet().contains(QStringLiteral("color: red"))) << qApp->styleSheet().toStdString();
}

// The built-in look's style draws the page bar (a checked, a hovered and a plain tab), the page
// stack with a bar on it and the window switcher's list pixel for pixel as the overlay's sheet
// does, in the light and the dark palette.
TEST(BuiltInLookStyle, DrawsTheProgramsOwnPartsAsTheOverlaysSheetDoes)
{
    LookGuard guard;
    FakeSettings s;
    BuiltInLookStyle::install();
    QFile file(QStringLiteral(":/skins/App_Skins/skin.qss"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString sheet = QString::fromUtf8(file.readAll());

    for (const bool dark : {false, true}) {
        QApplication::setPalette(builtInPalette(dark));
        QWidget host;
        auto* layout = new QVBoxLayout(&host);
        auto* palette = new ToolPalette(&host);
        auto* pageBar = new QToolBar(palette->pageAt(0));
        pageBar->addAction(QStringLiteral("Első"));
        pageBar->addAction(QStringLiteral("Második"));
        palette->pageAt(0)->layout()->addWidget(pageBar);
        // Three tabs remain, one for each state to compare; the second is made the hovered one
        // below.
        for (int i = 0; i < ToolPalette::PageCount; ++i)
            palette->pageItem(i)->setVisible(i < 3);
        layout->addWidget(palette);
        WindowSwitcher switcher(nullptr, nullptr);
        QWidget* popup = switcher.makePopup();
        // As a plain child instead of a popup window, the list is drawn into the host's picture.
        popup->setParent(&host, Qt::Widget);
        layout->addWidget(popup);
        switcher.switcherList()->addItems({QStringLiteral("egy.html"), QStringLiteral("kettő.html")});
        switcher.switcherList()->setCurrentRow(0);
        host.resize(420, 200);
        // No real pointer is involved: style options take their hover state from this attribute.
        palette->pageBar()->widgetForAction(palette->pageItem(1))->setAttribute(Qt::WA_UnderMouse);

        const auto shot = [&] {
            // The host is never shown, so polishing and layout are settled by hand before the
            // picture is taken.
            host.ensurePolished();
            layout->activate();
            return host.grab().toImage();
        };
        const QImage drawn = shot();
        // The sheet goes on the host alone, so both pictures come from the same widgets with the
        // same palette and contents.
        host.setStyleSheet(sheet);
        // The hover must hold for the second picture too, or the tab would differ by its state and
        // not by its drawing.
        palette->pageBar()->widgetForAction(palette->pageItem(1))->setAttribute(Qt::WA_UnderMouse);
        const QImage dressed = shot();
        // Fatal, because the loop below uses the first picture's bounds to read pixels from both.
        ASSERT_EQ(drawn.size(), dressed.size());
        qsizetype differing = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                differing += drawn.pixel(x, y) != dressed.pixel(x, y);
        EXPECT_EQ(differing, 0) << (dark ? "dark" : "light");
        // With NORVANE_SHOTS naming an existing folder, the pairs are saved for comparison by eye:
        // drawn0.png and dressed0.png for light, drawn1.png and dressed1.png for dark.
        if (!qEnvironmentVariableIsEmpty("NORVANE_SHOTS")) {
            drawn.save(QDir(qEnvironmentVariable("NORVANE_SHOTS")).filePath(QStringLiteral("drawn%1.png").arg(dark)));
            dressed.save(QDir(qEnvironmentVariable("NORVANE_SHOTS")).filePath(QStringLiteral("dressed%1.png").arg(dark)));
        }
    }
}

// The dock title buttons' and the tool bar extension's pictures, which every dock and bar takes
// when it is made, are read only when first drawn: they draw as Fusion's own, and a button whose
// style went away before it was drawn shows none rather than failing.
TEST(BuiltInLookStyle, TitleAndExtensionPicturesDrawAsFusionsOwn)
{
    LookGuard guard;
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    // A plain pointer, since the test deletes the style itself while an icon made by it is still
    // alive.
    auto* style = new BuiltInLookStyle;
    QDockWidget dock;
    QStyleOptionDockWidget option;
    option.initFrom(&dock);
    for (const QStyle::StandardPixmap which : {QStyle::SP_TitleBarNormalButton, QStyle::SP_TitleBarCloseButton,
                                               QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        SCOPED_TRACE(int(which));
        const QIcon icon = style->standardIcon(which, &option, &dock);
        const QIcon own = fusion->standardIcon(which, nullptr, &dock);
        EXPECT_FALSE(icon.isNull());
        for (const int size : {10, 16})
            EXPECT_EQ(icon.pixmap(size, size).toImage(), own.pixmap(size, size).toImage());
    }
    // Must not be drawn before the delete: a picture already read would no longer show what
    // happens once the style is gone.
    const QIcon orphan = style->standardIcon(QStyle::SP_TitleBarCloseButton);
    delete style;
    EXPECT_TRUE(orphan.pixmap(16, 16).isNull());
}

// A plain start in the built-in look, splash and all, sets no style sheet anywhere: the sheet's
// style, its parser and its rule caches per widget stay out of the process.
TEST(BuiltInLookStyle, APlainStartSetsNoStyleSheet)
{
    LookGuard guard;
    TempProgramFolder folder;
    FakeMessages messages;
    // Any question the start asks is answered with No, so nothing waits for a user.
    messages.answer = Answer::No;
    nrv::firstRun = false;
    QDir().mkpath(folder.file(QStringLiteral("Skins")));
    ASSERT_TRUE(
        QFile::copy(QDir(shippedSkins()).filePath(QStringLiteral("App_Skins.zip")), folder.file(QStringLiteral("Skins/App_Skins.zip"))));
    // Returns the names of the dressed widgets instead of a yes or no, so a failure says where a
    // sheet came in. A widget counts if it has its own sheet or if Qt's sheet style has taken it
    // over.
    const auto dressed = [] {
        QStringList out;
        if (!qApp->styleSheet().isEmpty())
            out << QStringLiteral("the application");
        const auto widgets = QApplication::allWidgets();
        for (const QWidget* w : widgets)
            if (!w->styleSheet().isEmpty() || w->style()->inherits("QStyleSheetStyle"))
                out << QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName();
        return out;
    };
    // Declared outside the block because the program refers to it and must be gone first.
    SingleInstance server(folder.path());
    {
        Composition program(server, {});
        EXPECT_EQ(dressed(), QStringList()); // the splash and the window as made
        program.start(false);
        QTest::qWait(1000); // the start's later steps and the start tip
        EXPECT_EQ(dressed(), QStringList());
        // Shows that the main window was really built with its page bar, so the empty lists above
        // are not the result of an empty program.
        EXPECT_TRUE(program.mainWindow().findChild<QToolBar*>(QStringLiteral("toolcomppages")));
        nrv::closingFlag = true;
        program.mainWindow().close();
        // The flag is global and must be lowered again for the tests that follow.
        nrv::closingFlag = false;
    }
}

TEST(SkinArchive, ImageAddressesPointIntoTheFolderAsTheRegularExpressionFoundThem)
{
    // The rule the scanner keeps: url( spaces, a quote, the shortest name, a quote, spaces ).
    const auto byExpression = [](const QString& sheet, const QString& folder, const QStringList& images) {
        // Each quote is optional by itself, so url("a.png) matches as well, while url() and
        // url("") do not, since the name needs at least one character. The shortest match leaves
        // trailing spaces out of the name.
        static const QRegularExpression url(QStringLiteral("url\\(\\s*[\"']?([^)\"']+?)[\"']?\\s*\\)"));
        QString out;
        qsizetype last = 0;
        auto it = url.globalMatch(sheet);
        while (it.hasNext()) {
            const auto m = it.next();
            // Text between two addresses is copied unchanged; for two that touch, this piece is
            // empty.
            out += QStringView(sheet).mid(last, m.capturedStart() - last);
            // Keeps what follows the last slash or backslash: both img/a.png and d:\s\a.png come
            // down to a.png.
            const QString name = m.captured(1).section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
            // A known image gets the folder's path in double quotes, such as
            // url("/skins/x/a.png"); any other address is put back exactly as it was written,
            // spaces and quotes included.
            out += images.contains(name) ? QStringLiteral("url(\"%1\")").arg(QDir(folder).filePath(name)) : m.captured(0);
            last = m.capturedEnd();
        }
        out += QStringView(sheet).mid(last);
        return out;
    };
    const QStringList images{QStringLiteral("a.png"), QStringLiteral("b c.png")};
    // Among the edge cases, an address never closed and one in capitals stay untouched, a name may
    // have a space inside it, and an empty sheet stays empty.
    for (const char* sheet : {"QToolBar { background: url(a.png); }", "x { image: url( \"img/a.png\" ) } y { image: url('d:\\s\\a.png') }",
                              "url(b c.png) url(  b c.png  ) url(other.png) url(a.png", "url() url(\"\") url(\"a.png) url(a.png\")",
                              "url(a.png)url(a.png) URL(a.png)", "no addresses", ""}) {
        const QString s = QString::fromLatin1(sheet);
        EXPECT_EQ(SkinArchive::withImagePaths(s, QStringLiteral("/skins/x"), images), byExpression(s, QStringLiteral("/skins/x"), images))
            << sheet;
    }
}
