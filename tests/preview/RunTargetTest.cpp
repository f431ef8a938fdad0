// What F5 and the test programs run: the table of document states against the unsaved-text
// option, the file a selection names, the temporary name and the copy's base address.
#include <gtest/gtest.h>

#include <QSet>

#include "preview/engine/RunTarget.h"

using RunTarget::Action;

namespace {
const QSet<QString> files{QStringLiteral("/site/img/logo.png"), QStringLiteral("/site/page.php"), QStringLiteral("/site/tmp.php")};
bool isFile(const QString& path)
{
    return files.contains(path);
}
} // namespace

TEST(run_target, DocumentStatesAgainstTheUnsavedOption)
{
    struct Case
    {
        const char* file;
        bool modified;
        int mode;
        const char* selection;
        Action action;
        const char* target;
        const char* tempName;
        bool neverSaved;
    };
    const Case cases[] = {
        // Saved and unchanged: its own file whatever the option.
        {"/site/page.php", false, 1, "", Action::RunFile, "/site/page.php", "tmp.php", false},
        {"/site/page.php", false, 2, "", Action::RunFile, "/site/page.php", "tmp.php", false},
        {"/site/page.php", false, 3, "", Action::RunFile, "/site/page.php", "tmp.php", false},
        // Modified: a copy, a question or a save.
        {"/site/page.php", true, 1, "", Action::RunCopy, "", "tmp.php", false},
        {"/site/page.php", true, 2, "", Action::AskThenSave, "", "tmp.php", false},
        {"/site/page.php", true, 3, "", Action::Save, "", "tmp.php", false},
        // Never saved: the copy takes the tab's extension and says it will go.
        {"", false, 1, "", Action::RunCopy, "", "tmp.html", true},
        {"", true, 2, "", Action::AskThenSave, "", "tmp.html", false},
        {"", true, 3, "", Action::Save, "", "tmp.html", false},
        // An option value out of range runs a copy.
        {"/site/page.php", true, 7, "", Action::RunCopy, "", "tmp.php", false},
        // A selection naming a file beside the document opens that file, in any state.
        {"/site/page.php", true, 2, "img\\logo.png", Action::OpenSelectedFile, "/site/img/logo.png", "tmp.php", false},
        {"/site/page.php", false, 1, " /img/logo.png ", Action::OpenSelectedFile, "/site/img/logo.png", "tmp.php", false},
        // A selection naming nothing there is no target.
        {"/site/page.php", false, 1, "img/none.png", Action::RunFile, "/site/page.php", "tmp.php", false},
        {"/site/page.php", false, 1, "http://x/img/logo.png", Action::RunFile, "/site/page.php", "tmp.php", false},
    };
    for (const Case& c : cases) {
        RunTarget::Request r;
        r.fileName = QString::fromUtf8(c.file);
        r.tabName = r.fileName.isEmpty() ? QStringLiteral("Névtelen1.html") : QString();
        r.baseFolder = r.fileName.isEmpty() ? QStringLiteral("/prog/Projects") : QStringLiteral("/site");
        r.modified = c.modified;
        r.unsavedMode = c.mode;
        r.selection = QString::fromUtf8(c.selection);
        r.tempName = QStringLiteral("tmp.htm");
        const RunTarget::Decision d = RunTarget::decide(r, isFile);
        SCOPED_TRACE(std::string(c.file) + " mode " + std::to_string(c.mode) + " sel " + c.selection);
        EXPECT_EQ(d.action, c.action);
        EXPECT_EQ(d.target, QString::fromUtf8(c.target));
        EXPECT_EQ(d.tempName, QString::fromUtf8(c.tempName));
        EXPECT_EQ(d.neverSaved, c.neverSaved);
    }
}

TEST(run_target, TemporaryNameAndSelectedNames)
{
    EXPECT_EQ(RunTarget::tempNameFor(QStringLiteral("tmp"), QStringLiteral("/a/index.php")), QStringLiteral("tmp.php"));
    EXPECT_EQ(RunTarget::tempNameFor(QStringLiteral("tmp.php"), QStringLiteral("/a/README")), QStringLiteral("tmp"));
    EXPECT_EQ(RunTarget::tempNameFor(QString(), QStringLiteral("a.htm")), QStringLiteral("tmp.htm"));
    // A name the options hold never carries a folder into the result.
    EXPECT_EQ(RunTarget::tempNameFor(QStringLiteral("../../x.html"), QStringLiteral("a.css")), QStringLiteral("x.css"));

    const QString base = QStringLiteral("/site");
    EXPECT_EQ(RunTarget::selectedFile(QStringLiteral("img/logo.png"), base, isFile), QStringLiteral("/site/img/logo.png"));
    for (const char* s : {"", "   ", "C:\\img\\logo.png", "img/logo.png\nmore", "//host/img/logo.png"})
        EXPECT_TRUE(RunTarget::selectedFile(QString::fromUtf8(s), base, isFile).isEmpty()) << s;
    EXPECT_TRUE(RunTarget::selectedFile(QStringLiteral("img/logo.png"), QString(), isFile).isEmpty());
}

TEST(run_target, CopiesKeepTheirRelativeLinks)
{
    const QString page = QStringLiteral("<html><HEAD lang=\"hu\"><title>t</title></head><body><img src=\"a.png\"></body></html>");
    EXPECT_EQ(
        RunTarget::withBaseAddress(page, QStringLiteral("/my site")),
        QStringLiteral(
            "<html><HEAD lang=\"hu\"><base href=\"file:///my%20site/\"><title>t</title></head><body><img src=\"a.png\"></body></html>"));
    // A page's own base, a page without a head, and a header tag that is no head stay as they are.
    const QString own = QStringLiteral("<head><base href=\"http://x/\"></head>");
    EXPECT_EQ(RunTarget::withBaseAddress(own, QStringLiteral("/s")), own);
    const QString noHead = QStringLiteral("<header>x</header>");
    EXPECT_EQ(RunTarget::withBaseAddress(noHead, QStringLiteral("/s")), noHead);
    EXPECT_EQ(RunTarget::withBaseAddress(page, QString()), page);
}
