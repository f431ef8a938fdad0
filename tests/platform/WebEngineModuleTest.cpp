// The web engine module is loaded on first use: a missing module is a clear failure, never a
// crash (ProgramModulesTest has the broken ones); and the private scheme's answers the module
// serves.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "TestFiles.h"
#include "platform/web/LocalPageServer.h"
#include "platform/web/WebEngineModule.h"
#include "platform/web/WebView.h"

TEST(WebEngineModule, MissingModuleFailsWithAReasonOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = WebEngineModule::fileIn(dir.path());

    // The folder exists but is empty, so the failure can only concern the module file itself.
    WebEngineModule missing(dir.path());
    EXPECT_FALSE(missing.load());
    EXPECT_FALSE(missing.isLoaded());
    EXPECT_EQ(missing.backend(), nullptr);
    EXPECT_TRUE(missing.errorText().contains(QDir::toNativeSeparators(file))) << qPrintable(missing.errorText());
    EXPECT_FALSE(missing.load()); // asked again: the same answer, no second attempt
}

TEST(WebEngineModule, FolderFromTheEnvironmentElseBesideTheProgram)
{
    const QByteArray kept = qgetenv("NORVANE_MODULE_DIR");
    qputenv("NORVANE_MODULE_DIR", "/some/where");
    EXPECT_EQ(WebEngineModule::defaultFolder(), QStringLiteral("/some/where"));
    // A module made without a folder takes the default one, and path() appends the library's file
    // name to it.
    EXPECT_EQ(WebEngineModule().path(), QStringLiteral("/some/where/libnorvane_webengine.so"));
    qunsetenv("NORVANE_MODULE_DIR");
    EXPECT_EQ(WebEngineModule::defaultFolder(), QCoreApplication::applicationDirPath());
    qputenv("NORVANE_MODULE_DIR", kept);
}

TEST(LocalPageServer, AnswersThePageWithItsCopyAndOtherFilesFromDisk)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Answers are compared by path and type only, so the contents never matter. The copy has its
    // own folder and name, which makes it plain when an answer points to it instead of the page.
    const QString page = writeFileBytes(dir.filePath(QStringLiteral("site/index.html")), "saved");
    const QString style = writeFileBytes(dir.filePath(QStringLiteral("site/style.css")), "p{}");
    const QString copy = writeFileBytes(dir.filePath(QStringLiteral("copies/preview.tmp")), "unsaved");

    LocalPageServer server;
    const QUrl url = server.publish(QStringLiteral("answers"), page, copy, QStringLiteral("windows-1250"));
    EXPECT_EQ(url.scheme(), QString::fromLatin1(LocalPageServer::scheme()));
    // Publishing under a known key replaces the entry: the address stays, while the charset given
    // before is gone because this call passes none.
    EXPECT_EQ(server.publish(QStringLiteral("answers"), page, copy), url); // same key, same address

    // Each further address changes one part of the published one. A new path asks for another file
    // on disk under the same host.
    QUrl other = url;
    other.setPath(style);
    QUrl absent = url;
    absent.setPath(dir.filePath(QStringLiteral("site/none.png")));
    QUrl stranger = url;
    // The host tells one publication from another. With a host that was not handed out nothing is
    // served, even though the path is still that of the published page.
    stranger.setHost(QStringLiteral("p999"));
    // An empty file with an empty type stands for no answer.
    struct Case
    {
        QUrl url;
        QString file;
        QByteArray type;
    };
    const Case cases[] = {
        {url, copy, "text/html"}, // the charset was dropped by the second publish
        {other, style, "text/css"},
        {absent, QString(), QByteArray()},
        {stranger, QString(), QByteArray()},
    };
    for (const Case& c : cases) {
        const webengine::PageAnswer a = server.answer(c.url);
        EXPECT_EQ(a.file, c.file) << qPrintable(c.url.toString());
        EXPECT_EQ(a.mimeType, c.type) << qPrintable(c.url.toString());
    }
    // With the charset given again, the type of the same address carries it once more.
    server.publish(QStringLiteral("answers"), page, copy, QStringLiteral("windows-1250"));
    EXPECT_EQ(server.answer(url).mimeType, QByteArray("text/html; charset=windows-1250"));

    server.withdraw(QStringLiteral("answers"));
    EXPECT_TRUE(server.answer(url).file.isEmpty());
}

TEST(WebEngineModule, ViewWithoutTheEngineSaysSoAndReportsFailedLoads)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WebEngineModule missing(dir.path());
    // The module is declared before the view, so it is destroyed after it.
    WebView view(nullptr, missing);
    EXPECT_FALSE(view.hasEngine());
    // The notice is found by its object name, so renaming the label breaks this lookup.
    auto* notice = view.findChild<QLabel*>(QStringLiteral("webEngineMissing"));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->text().contains(QStringLiteral("nem érhető el")));

    // Whoever waits for a load or a script's answer hears of the failure.
    QSignalSpy finished(&view, &WebView::loadFinished);
    // The failure comes from the event loop, not from inside open(): the view still counts as
    // loading right after the call. A signal sent during the call would be over before wait()
    // starts, and the wait would run out.
    view.open(QUrl(QStringLiteral("about:blank")));
    EXPECT_TRUE(view.isLoading());
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_FALSE(finished.first().first().toBool());
    EXPECT_FALSE(view.isLoading());
    EXPECT_FALSE(view.hasDocument());

    bool answered = false;
    view.readHtml(WebView::HtmlKind::Page, [&](bool ok, const QString&) {
        EXPECT_FALSE(ok);
        answered = true;
    });
    // Starts at -1, which is no count of matches, so the 0 awaited below proves that the callback
    // ran.
    int matches = -1;
    view.findText(QStringLiteral("x"), [&](int n) { matches = n; });
    // One wait covers both callbacks, so their order does not matter. They write to locals by
    // reference and have to run before the test returns.
    EXPECT_TRUE(QTest::qWaitFor([&] { return answered && matches == 0; }, 5000));
    view.reload(); // nothing to do, nothing breaks
    view.setZoomFactor(2.0);
    // The failed open leaves no address behind: the url is empty, not about:blank.
    EXPECT_EQ(view.url(), QUrl());
}
