/*
 * Checks how a name with a position after '#' is taken apart, how that position is read as line
 * and column or looked up as text, and when a selection passes for a file name. The functions that
 * need to know whether a file exists get a predicate, so these tests touch no disk.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <QElapsedTimer>

#include "ShellTools.h"
#include "TestSupport.h"
#include "documents/locks/DocLocks.h"
#include "documents/filesystem/BackgroundDeletion.h"
#include "documents/text/HexDump.h"
#include "documents/filesystem/ProgramFolderPaths.h"
#include "documents/filesystem/TempFiles.h"
#include "documents/text/TextKindChecks.h"
#include "documents/names/NamePosition.h"
#include "documents/model/NewDocuments.h"
#include "documents/reopen/ReopenList.h"
#include "documents/view/TabList.h"
#include "core/routines/TemplateFilling.h"

TEST(NamePosition, SplitParseFind)
{
    auto none = [](const QString&) { return false; };
    // The predicate says no file has the full name, so the part after '#' counts as an anchor.
    const NamePosition::Split s = NamePosition::split(QStringLiteral("/w/index.html#12;5"), none);
    EXPECT_EQ(s.file, QStringLiteral("/w/index.html"));
    EXPECT_EQ(s.anchor, QStringLiteral("12;5"));
    // Nothing after '#' means no anchor, and neither does a full name that exists, because '#' may
    // be part of a real file name. With several '#' the last one splits.
    EXPECT_FALSE(NamePosition::split(QStringLiteral("/w/a#"), none).hasAnchor);
    EXPECT_FALSE(NamePosition::split(QStringLiteral("/w/a#b"), [](const QString&) { return true; }).hasAnchor);
    EXPECT_EQ(NamePosition::split(QStringLiteral("/w/a#b#c"), none).file, QStringLiteral("/w/a#b"));

    int line = 0, col = 0;
    // Blanks around the numbers are accepted. Without a second number the column becomes -1,
    // replacing the 5 left by the call before.
    EXPECT_TRUE(NamePosition::parseLineColumn(QStringLiteral(" 12;5 "), line, col));
    EXPECT_EQ(line, 12);
    EXPECT_EQ(col, 5);
    EXPECT_TRUE(NamePosition::parseLineColumn(QStringLiteral("40"), line, col));
    EXPECT_EQ(col, -1);
    EXPECT_FALSE(NamePosition::parseLineColumn(QStringLiteral("Kapcsolat"), line, col));
    EXPECT_FALSE(NamePosition::parseLineColumn(QStringLiteral("3;x"), line, col));

    const QString text = QStringLiteral("a\r\n  Kapcsolat \nKapcsolat\nKapcsolatok");
    EXPECT_EQ(NamePosition::findLine(text, QStringLiteral("Kapcsolat"), false), 3);
    EXPECT_EQ(NamePosition::findLine(text, QStringLiteral("Kapcsolat"), true), 2);
    EXPECT_EQ(NamePosition::findLine(text, QStringLiteral("nincs"), true), -1);
    EXPECT_EQ(NamePosition::findLineStart(text, QStringLiteral("Kapcsolato")), 4);
}

// The open command takes a selection for a file name only when it looks like one: selected
// words open the dialog instead of an offer to create a file named after them.
TEST(NamePosition, SelectionLooksLikeAFileName)
{
    // Just these two names exist, so the other rows that pass must do so by their form alone.
    const auto existing = [](const QString& f) { return f == QLatin1String("README") || f == QLatin1String("docs"); };
    const struct
    {
        const char* text;
        bool name;
    } cases[] = {
        {"Árvíztűrő tükörfúrógép", false},
        {"Árvíztűrő tükörfúrógép.", false}, // a sentence's full stop is no extension
        {"e.g. this one", false},
        {"index.html", true},
        {"docs/notes.txt", true},
        {"../img/logo.PNG", true},
        {"index.html#12;5", true},
        {"archive.tar.gz", true},
        {"README", true}, // an existing file without extension
        {"docs", true},   // an existing folder
        {"#Kapcsolat", true},
        {"index.html\nabout.html", false},
        {"", false},
        {"   ", false},
        {"name.toolongextension", false},
    };
    for (const auto& c : cases) {
        // Printing the text tells which row of the table failed.
        EXPECT_EQ(NamePosition::looksLikeFileName(QString::fromUtf8(c.text), existing), c.name) << c.text;
    }
}
