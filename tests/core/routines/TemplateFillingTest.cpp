/*
 * Checks how variables in a template are replaced and how the tag for a linked file is built. The
 * first test follows the folder, file name, language and clipboard values, with the data folder as
 * the fallback. The second passes in a template lookup that echoes its input, so the expected
 * strings show which template was chosen and with which parameters. Both also count the messages,
 * which pile up in order within a test.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include "TestSupport.h"
#include "core/ProgramFolders.h"
#include "core/TextTables.h"
#include "core/routines/TemplateFilling.h"

TEST(TemplateFilling, FolderClipboardAndLanguageAreFilledIn)
{
    TempProgramFolder program;
    FakeMessages messages;
    const QString data = ProgramFolders::dataDir() + QLatin1Char('/');
    // Without a document the path file is the data folder.
    EXPECT_EQ(fillTemplateVariables(QStringLiteral("[$File$][$PathFile$][$Path$]"), {}),
              QStringLiteral("[][") + data + QStringLiteral("][") + data + QLatin1Char(']'));

    TemplateValues values;
    values.hasDocument = true;
    values.fileName = QStringLiteral("/nonexistent/dir/a.html"); // its folder is gone
    // A language name in angle brackets made from this table word counts as no language, so the
    // variable becomes empty and only the space after a.html is left.
    values.language = QLatin1Char('<') + nrv::texts().word(130) + QLatin1Char('>');
    EXPECT_EQ(fillTemplateVariables(QStringLiteral("$File$ $ActualProgLanguage$"), values), QStringLiteral("a.html "));
    EXPECT_TRUE(messages.shown.isEmpty()); // no "$Path$": the folder is not looked up
    // The missing folder is noticed only now that the path is asked for: the data folder takes its
    // place and one message tells of it.
    EXPECT_EQ(fillTemplateVariables(QStringLiteral("$Path$"), values), data);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, nrv::texts().message(71));

    QGuiApplication::clipboard()->setText(QStringLiteral("vágólap"));
    // Some platforms do not hand back the text just set, so the round trip is tried first and the
    // rest is skipped if it fails.
    if (QGuiApplication::clipboard()->text() != QStringLiteral("vágólap"))
        GTEST_SKIP() << "this platform keeps no clipboard";
    EXPECT_EQ(fillTemplateVariables(QStringLiteral("<$ClipboardText$>"), {}), QStringLiteral("<vágólap>"));
}

TEST(TemplateFilling, FileTagsFollowTheSettingsAndReportPictures)
{
    TempProgramFolder program;
    FakeSettings settings;
    settings.values[Setting::EditorBorderChars] = QStringLiteral("1");
    // This character is the quote around the src values expected below.
    settings.values[Setting::EditorBorderChar] = QStringLiteral("'");
    settings.values[Setting::EditorHyperLinkBrowserPrefixes] = QStringLiteral("http:// www.");
    FakeMessages messages;
    QTemporaryDir site;
    const QString page = site.filePath(QStringLiteral("index.html"));
    CodeTemplateLookup templates;
    // The result is the number, a colon and the parameters, such as "32:|src='js/a.js'", so no
    // real template text is needed.
    templates.filled = [](int n, const QString& parameters) { return QString::number(n) + QLatin1Char(':') + parameters; };

    // The file is given by its full path and comes out relative to the folder of the page:
    // site/js/a.js beside site/index.html becomes js/a.js.
    EXPECT_EQ(buildFileTag(site.filePath(QStringLiteral("js/a.js")), QString(), false, true, false, false, page, templates),
              QStringLiteral("32:|src='js/a.js'"));
    // An address that starts with one of the prefixes set above is kept whole, and no size is
    // added.
    EXPECT_EQ(buildFileTag(QStringLiteral("http://x.org/a.png"), QString(), false, true, false, false, page, templates),
              QStringLiteral("20:name=|src='http://x.org/a.png'"));
    EXPECT_TRUE(messages.shown.isEmpty());

    // Width and height differ, so swapping them would show in the tag.
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(site.filePath(QStringLiteral("p.png"))));
    // The name is relative, so the picture can be measured only by looking for it in the page's
    // folder.
    EXPECT_EQ(buildFileTag(QStringLiteral("p.png"), QString(), false, false, false, false, page, templates),
              QStringLiteral("20:name=|src='p.png'|width=7|height=5"));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, nrv::texts().general(60));
    QFile broken(site.filePath(QStringLiteral("b.png")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    // A picture that cannot be read still gives a tag, with both sizes 0.
    EXPECT_EQ(buildFileTag(QStringLiteral("b.png"), QString(), false, false, false, false, page, templates),
              QStringLiteral("20:name=|src='b.png'|width=0|height=0"));
    // The unreadable picture adds two messages to the one from p.png, so the error is the third,
    // at index 2.
    ASSERT_EQ(messages.shown.size(), 3);
    EXPECT_EQ(messages.shown[2].text, QString(nrv::texts().message(158)).replace(QLatin1String("%s"), QLatin1String("\n")));
    EXPECT_EQ(messages.shown[2].level, 1);
}
