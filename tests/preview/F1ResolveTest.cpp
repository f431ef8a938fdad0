/*
 * Checks which help topic F1 picks: a hovered command found by its status text comes first, then
 * the focused control, then the open document's file. A predicate says which pages exist, so a
 * topic without a page is passed over. Requests are changed step by step, so each expectation also
 * rests on the fields set earlier.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "preview/help/ContextHelp.h"

namespace {
// Every page exists, so only the order of the sources decides.
const auto anyPage = [](const QString&) { return true; };
}

TEST(f1_resolve, HoveredCommandWithAPageWinsOverTheFocusAndTheDocument)
{
    QWidget files;
    files.setObjectName(QStringLiteral("tool_files"));
    ContextHelp::F1Request request;
    request.statusText = QStringLiteral("Letöltések kezelése");
    // Both commands match the hint, the second by the part after "|". The first has no topic, so
    // the search must go on to the second instead of stopping at the first match.
    request.commands = {
        {QStringLiteral("Letöltések kezelése"), QStringLiteral("Le"), QString()},
        {QStringLiteral("Rövid|Letöltések kezelése"), QStringLiteral("Letöltőközpont..."), QStringLiteral("download-center")}};
    request.control = &files;
    request.documentFile = QStringLiteral("/data/Patterns/a.cde");
    request.dataFolder = QStringLiteral("/data");
    EXPECT_EQ(ContextHelp::resolve(request, anyPage), QStringLiteral("download-center"));
    // Matched by caption too; a hint that matches nothing leaves the focus to decide.
    request.statusText = QStringLiteral("Letöltőközpont...");
    EXPECT_EQ(ContextHelp::resolve(request, anyPage), QStringLiteral("download-center"));
    request.statusText = QStringLiteral("más");
    EXPECT_EQ(ContextHelp::resolve(request, anyPage), QStringLiteral("file-manager"));
}

TEST(f1_resolve, ControlsAndDocumentFiles)
{
    QWidget unnamed;
    ContextHelp::F1Request request;
    request.control = &unnamed;
    EXPECT_EQ(ContextHelp::resolve(request, anyPage), QStringLiteral("programmodes"));
    // Without that page the walk goes on and ends at the first page.
    EXPECT_EQ(ContextHelp::resolve(request, [](const QString& t) { return t != QLatin1String("programmodes"); }),
              QStringLiteral("welcome"));

    // Clips must lie directly in Patterns, with the extension in either case; a subfolder gives no
    // topic. A plugin's script is recognised inside the plugin's own folder.
    const struct
    {
        const char* file;
        const char* topic;
    } files[] = {
        {"/data/Patterns/tokmindegy.cde", "clips"},
        {"/data/Patterns/Other.CDE", "clips"},
        {"/data/Modules/Highlighters/php.ini", "highlight"},
        {"/data/Modules/Plugin/x/run.js", "plugin"},
        {"/data/Patterns/sub/a.cde", ""},
        {"/elsewhere/Patterns/a.cde", ""},
        {"/data/Patterns/a.txt", ""},
    };
    for (const auto& row : files)
        EXPECT_EQ(ContextHelp::topicOfFile(QString::fromLatin1(row.file), QStringLiteral("/data")), QString::fromLatin1(row.topic))
            << row.file;

    // With no status text and no control, the document is left to decide.
    request.control = nullptr;
    request.documentFile = QStringLiteral("/data/Patterns/a.cde");
    request.dataFolder = QStringLiteral("/data");
    EXPECT_EQ(ContextHelp::resolve(request, anyPage), QStringLiteral("clips"));
}
