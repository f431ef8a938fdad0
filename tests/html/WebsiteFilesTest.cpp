// A new website's files: the template copies, the head links, and names that never leave the
// website's folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include "PanelTestSupport.h"
#include "TestSupport.h"
#include "core/ProgramFolders.h"
#include "html/wizards/WebsiteFiles.h"
#include "html/wizards/WebsitePanel.h"

namespace {
// Checks how a new website is put on disk, from the text level up to the panel. The first tests
// take the link insertion and the name checks alone, then whole files are written from a folder of
// templates, and the last test runs the panel, which joins these steps with the user's answers.
// Files are compared as raw bytes, because a template may be in an 8-bit or a UTF-16 encoding that
// has to come through unchanged.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // ASSERT needs a void function and leaves only this helper, so a failure here does not stop
    // the calling test.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    // The marker tells a file that is not there from an empty one, which matters where an empty
    // style sheet is expected.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
} // namespace

TEST(WebsiteFiles, LinksGoBeforeEveryHeadEnd)
{
    // The end tag is found in either case and written back in lower case. An empty script name
    // adds no script tag.
    EXPECT_EQ(website::linkedPage(QStringLiteral("<head></HEAD><x></head>"), QStringLiteral("s.css"), QString()),
              QStringLiteral("<head><link rel=stylesheet type=text/css href='s.css'></head><x><link rel=stylesheet type=text/css "
                             "href='s.css'></head>"));
    EXPECT_EQ(website::linkedPage(QStringLiteral("a</head>"), QStringLiteral("s.css"), QStringLiteral("j.js")),
              QStringLiteral("a<link rel=stylesheet type=text/css href='s.css'><script language=\"javascript\" "
                             "src='j.js'></script></head>"));
    // Without a head end there is no place for the links, and the page comes back as it was.
    EXPECT_EQ(website::linkedPage(QStringLiteral("no head"), QStringLiteral("s.css"), QStringLiteral("j.js")), QStringLiteral("no head"));
}

TEST(WebsiteFiles, NamesNeverLeaveTheFolder)
{
    for (const char* bad : {"..", ".", "", "a/b", "../up", "c:d", "x\\y"})
        EXPECT_FALSE(website::nameAccepted(QLatin1String(bad))) << bad;
    EXPECT_TRUE(website::nameAccepted(QStringLiteral("demo")));
    WebsitePlan plan;
    plan.pageName = QStringLiteral("../index.html");
    EXPECT_FALSE(website::fileNamesAccepted(plan));
    plan.page = false; // an unticked file's name does not matter
    EXPECT_TRUE(website::fileNamesAccepted(plan));
}

TEST(WebsiteFiles, WritesTemplatesKeepingTheirBytesAndEncoding)
{
    QTemporaryDir patterns, site;
    // A legacy (8-bit) page template: its bytes other than the added links survive.
    writeBytes(patterns.filePath(QStringLiteral("html.ptr")), QByteArray("<html><head><title>\xE1rv\xEDz</title></head></html>\r\n"));
    // The length is given because the UTF-16 text has zero bytes, at which a plain C string would
    // end.
    writeBytes(patterns.filePath(QStringLiteral("javascript.ptr")), QByteArray("\xFF\xFE/\0/\0", 6));
    WebsitePlan plan;
    plan.name = QStringLiteral("demo");
    plan.style = plan.script = true;
    const website::Result r = website::writeFiles(site.path(), plan, patterns.path());
    EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    // The page is on by default, and the style sheet and script were switched on above, which
    // makes three.
    EXPECT_EQ(r.written.size(), 3);
    // No style template was put into the patterns folder: the style sheet is then created empty,
    // whereas a start page without its template is not created.
    EXPECT_EQ(readBytes(site.filePath(QStringLiteral("style.css"))), QByteArray());
    EXPECT_EQ(readBytes(site.filePath(QStringLiteral("javascript.js"))), QByteArray("\xFF\xFE/\0/\0", 6));
    EXPECT_EQ(readBytes(site.filePath(QStringLiteral("index.html"))),
              QByteArray("<html><head><title>\xE1rv\xEDz</title><link rel=stylesheet type=text/css href='style.css'><script "
                         "language=\"javascript\" src='javascript.js'></script></head></html>\r\n"));

    // Without a page template no start page is written, and no error.
    QTemporaryDir empty, site2;
    // A default plan asks for the page but for no style sheet or script.
    const website::Result none = website::writeFiles(site2.path(), WebsitePlan{}, empty.path());
    EXPECT_TRUE(none.error.isEmpty());
    EXPECT_FALSE(QFile::exists(site2.filePath(QStringLiteral("index.html"))));
}

TEST(WebsitePanel, CreatesTheFolderAndAsksBeforeOverwriting)
{
    TempProgramFolder home;
    FakeMessages messages;
    FakeOpener opener;
    PanelTestHost host;
    auto* panel = new WebsitePanel(host, opener);
    host.add(QStringLiteral("pUjWebhely"), panel);
    QDir().mkpath(home.file(QStringLiteral("Patterns")));
    writeBytes(home.file(QStringLiteral("Patterns/html.ptr")), QByteArray("<head></head>"));

    panel->nameField()->setText(QStringLiteral(".."));
    EXPECT_FALSE(panel->create());
    // Sites go under Projects, so ".." would mean the program folder itself, and its index.html
    // would land here.
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("index.html"))));

    panel->nameField()->setText(QStringLiteral("demo"));
    ASSERT_TRUE(panel->create());
    const QString page = home.file(QStringLiteral("Projects/demo/index.html"));
    // Neither a style sheet nor a script is linked, so the page equals its template.
    EXPECT_EQ(readBytes(page), QByteArray("<head></head>"));
    EXPECT_EQ(opener.opened, QStringList{page});
    EXPECT_EQ(opener.shown, QStringList{home.file(QStringLiteral("Projects/demo"))});

    // Other content than the template's, so that keeping and overwriting can be told apart.
    writeBytes(page, "mine");
    messages.answer = Answer::Yes; // keep the existing file
    EXPECT_FALSE(panel->create());
    EXPECT_EQ(readBytes(page), QByteArray("mine"));
    // No is the answer that lets the file be overwritten; Yes above made create() stop and return
    // false.
    messages.answer = Answer::No;
    EXPECT_TRUE(panel->create());
    EXPECT_EQ(readBytes(page), QByteArray("<head></head>"));
}
