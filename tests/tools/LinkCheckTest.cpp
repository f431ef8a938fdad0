// The link checker: the scan of a text for links, the state of an answer, the checks against a
// local server (ok, redirect, missing, gone, unavailable, silent) and the panel's tree.
#include <gtest/gtest.h>

#include <QTest>

#include <QComboBox>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStandardItemModel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include "HostileHttpServer.h"
#include "PanelTestSupport.h"
#include "../editor/WindowHostTestSupport.h"
#include "PeakMemory.h"
#include "TestSupport.h"
#include "core/commands/ActionRegistry.h"
#include "tools/linkcheck/LinkCheckPanel.h"
#include "tools/linkcheck/LinkCheckRun.h"
#include "tools/linkcheck/LinkScan.h"

namespace {
// Reduces the scan to the bare link texts, in the order found and with repeats kept. Rows passed
// by the caller take the place of the built-in ones instead of adding to them.
QStringList linksOf(const QString& text, const QStringList& rows = linkcheck::builtinRows())
{
    QStringList out;
    for (const linkcheck::FoundLink& l : linkcheck::scan(text, rows))
        out << l.link;
    return out;
}

// A server on 127.0.0.1 in a thread of its own: "/ok" 200 with a body, "/moved" 301, "/missing"
// 404, "/gone" 410, "/busy" 503; "/silent" is read and never answered.
class LoopbackServer : public QThread
{
public:
    // Returns only once run() has stored a port, because the tests build their base address from
    // it right after construction.
    LoopbackServer()
    {
        start();
        while (port == 0)
            QThread::msleep(5);
    }
    // Ends the event loop in run() and waits for the thread to finish. A QThread object must not
    // be destroyed while its thread still runs, and run() writes to a member of this object.
    ~LoopbackServer() override
    {
        quit();
        wait();
    }
    // Written by the server thread and read by the test's thread, hence atomic. Zero means that
    // the server is not listening yet.
    std::atomic<int> port{0};

protected:
    // The server is created here and not in the constructor, so that it and its sockets belong to
    // this thread and are served by its event loop while the test's thread blocks in a check.
    void run() override
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [&server] {
            // Several connections may be pending by the time the signal is handled, so the loop
            // takes them until none is left.
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    const QByteArray request = socket->readAll();
                    // The second word of the request line is the path: "HEAD /ok HTTP/1.1" gives
                    // "/ok". Unlike at(), value() yields an empty array when there is no second
                    // word, and the answer is then the 404 set below.
                    const QByteArray path = request.split(' ').value(1);
                    QByteArray status = "404 Not Found";
                    QByteArray body = "no";
                    // Leaves without writing or closing, so the client sees an open connection and
                    // has to run into its own time-out.
                    if (path == "/silent")
                        return;
                    if (path == "/ok")
                        status = "200 OK", body = "0123456789";
                    else if (path == "/moved")
                        status = "301 Moved Permanently";
                    else if (path == "/gone")
                        status = "410 Gone";
                    else if (path == "/busy")
                        status = "503 Service Unavailable";
                    // The length is 10 for "/ok" and 2 for the other answers, whose body is "no".
                    // The panel test adds up these very numbers, so a changed body changes its
                    // expected captions.
                    QByteArray answer =
                        "HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n";
                    if (path == "/moved")
                        answer += "Location: /ok\r\n";
                    // The answer so far ends with a header line; the extra line break adds the
                    // empty line that closes the headers. A Location header therefore has to be
                    // appended before this.
                    socket->write(answer + "\r\n" + body);
                    // Closes only after the bytes still waiting have been written, so the answer
                    // is not cut off.
                    socket->disconnectFromHost();
                });
            }
        });
        // Storing the port releases the waiting constructor, so it has to come after listen(),
        // which lets the system choose a free port.
        port = server.serverPort();
        exec();
    }
};
} // namespace

TEST(LinkScanTest, linkscan_FindsWhatTheRowsDescribe)
{
    // Each case pairs a text with the links expected from the built-in rows. Mail addresses,
    // scripts and jumps within the page are left out. Blanks inside url( ) make the quotes part of
    // the link, and an include is found between doubled apostrophes but not between single ones.
    struct Case
    {
        const char* text;
        QStringList links;
    } cases[] = {
        {"<a href=\"mailto:x@y\">m</a><a href='javascript:go()'>j</a><a href=\"#top\">t</a>", {}},
        {"<br><a name=\"x\">n</a>", {}},
        {"<A HREF=\"a.html\">a</A> <img alt=\"\" src=\"b.png\">", {"a.html", "b.png"}},
        {"body { background: url('img.png') }", {"img.png"}},
        {"body { background: url( 'img.png' ) }", {" 'img.png' "}},
        {"x { background: url (a.png) }", {"a.png"}},
        {"<?php include 'a.php'; ?>", {}},
        {"<?php include ''a.php''; ?>", {"a.php"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(linksOf(QString::fromUtf8(c.text)), c.links) << c.text;
    // A single apostrophe matches either kind of quote.
    const QStringList single{QStringLiteral("php|include|'|'")};
    // The built-in rows find nothing in the first of these two includes, as the case above shows;
    // the row given here finds both.
    EXPECT_EQ(linksOf(QStringLiteral("include 'a.php'; include \"b.php\""), single), (QStringList{"a.php", "b.php"}));
}

TEST(LinkScanTest, linkscan_PlacesCountFromTheSelection)
{
    // The tag starts on the second line after two blanks, so its position is 2:3, counted from
    // one. Its offset in the text counts from zero: x, the line break and two blanks make 4, and
    // the opening tag is 17 characters long. An offset of 100 for the selection's start moves the
    // place to 104 and leaves the length alone.
    const QVector<linkcheck::FoundLink> found = linkcheck::scan(QStringLiteral("x\n  <a href=\"p.html\">p</a>"), linkcheck::builtinRows());
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].position(), QStringLiteral("2:3"));
    EXPECT_EQ(found[0].place(0), QStringLiteral("4|17"));
    EXPECT_EQ(found[0].place(100), QStringLiteral("104|17"));
    EXPECT_EQ(found[0].group, QStringLiteral("html"));
    EXPECT_EQ(found[0].tag, QStringLiteral("a"));
}

TEST(LinkScanTest, StatesSizesAndSafeDownloadNames)
{
    using linkcheck::State;
    // A redirect is a warning and not an error, and "!" stands for a check that got no answer.
    const std::pair<const char*, State> states[] = {{"200", State::Ok},    {"204", State::Ok},    {"301", State::Warning},
                                                    {"403", State::Error}, {"404", State::Error}, {"410", State::Error},
                                                    {"503", State::Error}, {"!", State::Error}};
    for (const auto& [status, state] : states)
        EXPECT_EQ(linkcheck::stateOf(QString::fromLatin1(status)), state) << status;
    // Out of 3 links 1 is bad, so the caption shows 3 in all, 2 good and 1 bad, followed by the
    // size.
    EXPECT_EQ(linkcheck::countsCaption(QStringLiteral("a"), 3, 1, 0), QStringLiteral("a (3/2/1) [0]"));
    // A download name must stay inside its folder. The last part of the first address decodes to
    // b/../c.png, and without the slashes and the double dot bc.png is left. Leading dots go too,
    // the query is dropped, and an address ending in a slash becomes index.html.
    const std::pair<const char*, const char*> names[] = {{"http://h/a/b%2F..%2Fc.png", "bc.png"},
                                                         {"http://h/", "index.html"},
                                                         {"http://h/..%2e%2Fx", "x"},
                                                         {"http://h/.hidden", "hidden"},
                                                         {"http://h/k%C3%A9p.png?x=1", "kép.png"}};
    for (const auto& [address, name] : names)
        EXPECT_EQ(linkcheck::downloadName(QString::fromUtf8(address)), QString::fromUtf8(name)) << address;
}

TEST(LinkCheckTest, ChecksAgainstALoopbackServerWithinTheTimeOut)
{
    LoopbackServer server;
    const QString base = QStringLiteral("http://127.0.0.1:") + QString::number(server.port);
    const std::pair<const char*, const char*> expected[] = {{"/ok", "200"},   {"/moved", "301"}, {"/missing", "404"},
                                                            {"/gone", "410"}, {"/busy", "503"},  {"/silent", "!"}};
    // curl, where it is installed, reads the same answers ("000" when none came).
    const QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
    for (const auto& [path, status] : expected) {
        // The leading slash is cut off, so "ok" is checked as a link relative to the base. Only
        // "/silent" should use up the 1500 ms.
        const linkcheck::CheckResult r = linkcheck::check(QString::fromLatin1(path).mid(1), base, 1500);
        EXPECT_EQ(r.status, QString::fromLatin1(status)) << path;
        if (curl.isEmpty())
            continue;
        QProcess p;
        // The limit of 1.5 seconds equals the check's 1500 ms. Without an option to follow
        // redirects, curl reports the 301 itself and not the page behind it.
        p.start(curl,
                {QStringLiteral("-s"), QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("--max-time"),
                 QStringLiteral("1.5"), QStringLiteral("-w"), QStringLiteral("%{http_code}"), base + QString::fromLatin1(path)});
        ASSERT_TRUE(p.waitForFinished(10000));
        const QString code = QString::fromLatin1(p.readAllStandardOutput());
        EXPECT_EQ(code == QStringLiteral("000") ? QStringLiteral("!") : code, r.status) << path;
    }
    QTemporaryDir dir;
    // With a folder as its base the check looks for a file on disk. The query is not part of the
    // file name, so "here.png?v=2" finds here.png. Closing the file first makes sure that its 4
    // bytes are on disk when the size is read.
    QFile f(dir.filePath(QStringLiteral("here.png")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1234");
    f.close();
    EXPECT_EQ(linkcheck::check(QStringLiteral("here.png?v=2"), dir.path(), 100).status, QStringLiteral("200"));
    EXPECT_EQ(linkcheck::check(QStringLiteral("here.png"), dir.path(), 100).size, 4);
    // A missing file has no size at all, which differs from a size of 0.
    EXPECT_FALSE(linkcheck::check(QStringLiteral("nothere.png"), dir.path(), 100).size.has_value());
    EXPECT_EQ(linkcheck::check(QStringLiteral("nothere.png"), dir.path(), 100).status, QStringLiteral("!"));
}

TEST(LinkCheckTest, ARunChecksSideBySideAndAnswersInDocumentOrder)
{
    FakeSettings settings;
    LoopbackServer server;
    LinkCheckRun::Job job;
    job.base = QStringLiteral("http://127.0.0.1:") + QString::number(server.port);
    // The first link stays silent until its time-out while the second is answered at once. Results
    // must be held back until those before them are known, or index 1 would arrive ahead of index
    // 0. Repeated links keep an index and an answer of their own.
    job.text = QStringLiteral("<a href=\"silent\"></a><a href=\"ok\"></a><a href=\"missing\"></a><a href=\"silent\"></a>"
                              "<a href=\"gone\"></a><a href=\"ok\"></a>");
    job.rows = linkcheck::builtinRows();
    job.timeoutMs = 1500;
    LinkCheckRun run(job);
    QStringList answers;
    QList<int> order;
    QObject::connect(&run, &LinkCheckRun::linkChecked, [&](int index, const QString& status, std::optional<qint64>) {
        order << index;
        answers << status;
    });
    // The spy is attached before the start so that it cannot miss the signal.
    QSignalSpy done(&run, &LinkCheckRun::finished);
    run.start();
    ASSERT_TRUE(done.wait(20000));
    EXPECT_EQ(order, (QList<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(answers,
              (QStringList{QStringLiteral("!"), QStringLiteral("200"), QStringLiteral("404"), QStringLiteral("!"), QStringLiteral("410"),
                           QStringLiteral("200")}));
}

TEST(LinkCheckTest, AsksForTheHeadersOnlyAndAStopCancelsTheChecksInFlight)
{
    // The text gives the reason why the server cannot run here; an empty one means that it can.
    if (!HostileHttpServer::unavailable().isEmpty())
        GTEST_SKIP() << HostileHttpServer::unavailable().toStdString();
    HostileHttpServer server;
    ASSERT_GT(server.port(), 0);
    const QString base = QStringLiteral("http://127.0.0.1:") + QString::number(server.port());
    // Resources that never end are sized by their headers; a server refusing HEAD gets a GET
    // that ends after the headers.
    const PeakMemory memory;
    // The checks are made one after another, which is what lets the request list below be compared
    // in exact order.
    const linkcheck::CheckResult huge = linkcheck::check(QStringLiteral("huge"), base, 5000);
    const linkcheck::CheckResult refusesHead = linkcheck::check(QStringLiteral("nohead"), base, 5000);
    const linkcheck::CheckResult endless = linkcheck::check(QStringLiteral("endless"), base, 5000);
    // The limit is 48 MiB, while two of the resources announce 1 TiB each, so a check that stored
    // the body would soon exceed it.
    EXPECT_LT(memory.reported("link check of endless resources", 0), 48 * 1024 * 1024);
    EXPECT_EQ(huge.status, QStringLiteral("200"));
    // The shift needs the 64-bit type: 1 << 40 does not fit a 32-bit int.
    EXPECT_EQ(huge.size, qint64(1) << 40);
    EXPECT_EQ(refusesHead.status, QStringLiteral("200"));
    EXPECT_EQ(refusesHead.size, qint64(1) << 40);
    EXPECT_EQ(endless.status, QStringLiteral("200"));
    // Only the address whose HEAD was refused is asked a second time. A GET for one of the others
    // would mean that a usable HEAD answer had been ignored.
    EXPECT_EQ(server.requests(), (QStringList{"HEAD /huge", "HEAD /nohead", "GET /nohead", "HEAD /endless"}));

    // Checks waiting on a silent server with a time-out far off end when the run is stopped.
    FakeSettings settings;
    LinkCheckRun::Job job;
    job.base = base;
    job.text = QStringLiteral("<a href=\"stall\"></a><a href=\"stall\"></a>");
    job.rows = linkcheck::builtinRows();
    // Ten minutes is far beyond the 20 seconds waited below, so the run can finish in time only if
    // the stop ends the waiting checks.
    job.timeoutMs = 600000;
    LinkCheckRun run(job);
    QSignalSpy done(&run, &LinkCheckRun::finished);
    run.start();
    // The checks run on workers: wait until the server has both requests.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().count(QStringLiteral("HEAD /stall")) >= 2; }, 10000))
        << server.requests().join(QLatin1Char(',')).toStdString();
    // Stopping earlier could catch checks that had not yet sent their request, and the test would
    // then not show that a waiting one is cancelled.
    run.stop();
    ASSERT_TRUE(done.wait(20000));
    // The first argument of the finished signal is true for a run that was stopped.
    EXPECT_TRUE(done.first().first().toBool());
}

namespace {
// What curl's GET (no redirects followed) answers for an address: its code, "!" when none came.
QString curlStatus(const QString& address, int timeoutMs)
{
    const QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
    // An empty result means that curl is not installed, which callers must keep apart from "!", an
    // address that gave no answer.
    if (curl.isEmpty())
        return {};
    QProcess p;
    // Dividing by 1000.0 keeps fractions of a second: 1500 ms becomes 1.5, where a whole-number
    // division would give 1.
    p.start(curl,
            {QStringLiteral("-sS"), QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("--max-time"),
             QString::number(timeoutMs / 1000.0), QStringLiteral("-w"), QStringLiteral("%{http_code}"), address});
    // Waits ten seconds longer than curl's own limit, so that curl normally ends by itself and has
    // printed its code.
    p.waitForFinished(timeoutMs + 10000);
    const QString code = QString::fromLatin1(p.readAllStandardOutput());
    return code == QStringLiteral("000") ? QStringLiteral("!") : code;
}
} // namespace

TEST(LinkCheckTest, TheGetJudgesALinkWhateverItsHeadSaid)
{
    if (!HostileHttpServer::unavailable().isEmpty())
        GTEST_SKIP() << HostileHttpServer::unavailable().toStdString();
    HostileHttpServer server;
    ASSERT_GT(server.port(), 0);
    // The base has no closing slash but still counts as a folder: "403/200" is requested at
    // /as/403/200, the same address that is handed to curl below.
    const QString base = QStringLiteral("http://127.0.0.1:") + QString::number(server.port()) + QStringLiteral("/as");
    // One budget for the whole check, not for each request. For "hang/200" the HEAD has to be
    // given up early enough for the GET to be answered within the same 4 seconds.
    constexpr int kTimeoutMs = 4000;
    struct Case
    {
        const char* path; // HEAD's answer / GET's answer
        const char* status;
        qint64 size; // -1: the answer gives no length
    } cases[] = {
        {"403/200", "200", 5},  {"404/200", "200", 5},       {"400/200", "200", 5},      {"301/200", "200", 5},  {"302/200", "200", 5},
        {"hang/200", "200", 5}, {"405/200", "200", 5},       {"501/200", "200", 5},      {"500/200", "200", 5},  {"503/200", "200", 5},
        {"429/200", "200", 5},  {"410/200", "200", 5},       {"403/chunked", "200", -1}, {"hang/404", "404", 5}, {"404/404", "404", 5},
        {"301/301", "301", 0},  {"nolength/200", "200", -1}, {"200/200", "200", 5},      {"403/410", "410", 5},  {"hang/hang", "!", -1},
    };
    int judgedAsCurl = 0;
    for (const Case& c : cases) {
        QElapsedTimer clock;
        clock.start();
        const linkcheck::CheckResult r = linkcheck::check(QString::fromLatin1(c.path), base, kTimeoutMs);
        // One second of slack is allowed, so two full time-outs in a row, 8 seconds, would fail.
        EXPECT_LT(clock.elapsed(), kTimeoutMs + 1000) << c.path;
        EXPECT_EQ(r.status, QString::fromLatin1(c.status)) << c.path;
        // A missing size is mapped to -1 to keep it apart from a stated length of 0, as in the
        // "301/301" case.
        EXPECT_EQ(r.size.value_or(-1), c.size) << c.path;
        const QString curl = curlStatus(base + QLatin1Char('/') + QString::fromLatin1(c.path), kTimeoutMs);
        if (!curl.isEmpty()) {
            EXPECT_EQ(r.status, curl) << c.path << ": curl's GET says otherwise";
            // Counts agreement by state and not by code, and only for the line printed at the end;
            // without curl it stays 0.
            judgedAsCurl += linkcheck::stateOf(r.status) == linkcheck::stateOf(curl) ? 1 : 0;
        }
    }
    std::printf("links judged as curl's GET judges them: %d / %d\n", judgedAsCurl, int(std::size(cases)));
    // A size the answer did not give shows as unknown in the link's caption; a failed check as 0.
    EXPECT_EQ(linkcheck::linkSizeText(QStringLiteral("200"), std::nullopt), QStringLiteral("?"));
    EXPECT_EQ(linkcheck::linkSizeText(QStringLiteral("!"), std::nullopt), QStringLiteral("0"));
}

TEST(LinkCheckTest, PanelTreeCountsAndSizesEachAddressOnce)
{
    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    settings.values[Setting::ProgramTimeOut] = QStringLiteral("2");
    LoopbackServer server;
    QMainWindow window;
    ActionRegistry actions;
    actions.build(&window, ActionRegistry::defaultTable());
    FakeDocument document;
    FakeOpener opener;
    // Declared after the window, the actions and the fakes it is given, the panel is destroyed
    // before them.
    LinkCheckPanel panel(&window, actions, document, opener);
    const QString base = QStringLiteral("http://127.0.0.1:") + QString::number(server.port);
    // The order of the links fixes the rows checked below: under "a" the rows 0 and 1 are "ok", 2
    // is "gone" and 3 is "moved". The silent image goes under a tag of its own.
    const QString page =
        QStringLiteral("<a href=\"ok\">1</a><a href=\"ok\">2</a><a href=\"gone\">3</a><a href=\"moved\">4</a><img src=\"silent\">");
    QSignalSpy done(&panel, &LinkCheckPanel::runFinished);
    ASSERT_TRUE(panel.check(QStringLiteral("/site/page.html"), page, base));
    // Called while the first run is still going, since the silent image has not timed out yet, so
    // it is refused.
    EXPECT_FALSE(panel.check(QStringLiteral("/site/page.html"), page, base)); // one run per document
    ASSERT_TRUE(done.wait(20000));
    QStandardItem* root = panel.documentEntry(QStringLiteral("/site/page.html"));
    ASSERT_TRUE(root);
    // "ok" counts its 10 bytes once, the pages of "gone" and "moved" their 2 each; the silent one
    // has none. The redirect is a warning in its row and so not a bad link in the counts.
    EXPECT_TRUE(root->text().startsWith(QStringLiteral("/site/page.html , ") + base + QStringLiteral(" (5/3/2) [14 b] {")))
        << root->text().toStdString();
    QStandardItem* html = root->child(0);
    EXPECT_EQ(html->text(), QStringLiteral("html (5/3/2) [14 b]"));
    // The silent image is not counted here: of 4 links only "gone" is bad. The size is the same as
    // above because the image added nothing to it.
    QStandardItem* a = html->child(0);
    EXPECT_EQ(a->text(), QStringLiteral("a (4/3/1) [14 b]"));
    EXPECT_EQ(a->child(2)->data(LinkCheckPanel::StateRole).toInt(), int(linkcheck::State::Error));
    EXPECT_EQ(a->child(3)->data(LinkCheckPanel::StateRole).toInt(), int(linkcheck::State::Warning));
    // The two links to "ok" are listed once. "moved" is missing although the counts do not treat
    // it as bad: a warning is not a good link either.
    EXPECT_EQ(panel.goodLinks(html->index()), QStringList{QStringLiteral("ok")});
    // Here repeats do count, with one line break for each of the four links.
    EXPECT_EQ(panel.exportText(a->index()).count(QLatin1Char('\n')), 4);
    // A second run reuses the document's entry.
    ASSERT_TRUE(panel.check(QStringLiteral("/site/page.html"), QStringLiteral("no links"), base));
    // Waits for a further signal; the one from the first run does not satisfy it.
    ASSERT_TRUE(done.wait(20000));
    EXPECT_EQ(panel.model()->rowCount(), 1);
    // The item fetched after the first run is still in use, which works because the entry is
    // updated in place. Without links the caption leaves out the three counts and shows just the
    // size 0.
    EXPECT_TRUE(root->text().startsWith(QStringLiteral("/site/page.html , ") + base + QStringLiteral(" [0] {")));
}
