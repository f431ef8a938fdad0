/*
 * Checks the names, modes and start texts given to new documents. Start texts are backed by files
 * in the Patterns folder of a temporary program folder, so the order matters: the built-in text is
 * asked for first, then one pattern file is overwritten and read back.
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

TEST(NewDocuments, NamesModesStartTexts)
{
    TempProgramFolder folder;
    FakeSettings s;
    int n = 0;
    QStringList taken;
    // The predicate reports names already in use. Once the first name is added to the list, the
    // same request moves on to number 2.
    const QString first = NewDocuments::generatedName(
        QLatin1Char('h'), true, [&](const QString& x) { return taken.contains(x); }, n);
    EXPECT_TRUE(first.endsWith(QStringLiteral(" 1.html")));
    taken << first;
    EXPECT_TRUE(NewDocuments::generatedName(
                    QLatin1Char('h'), true, [&](const QString& x) { return taken.contains(x); }, n)
                    .endsWith(QStringLiteral(" 2.html")));
    // Here every name is refused, so the search has to end by itself; the counter then stands at
    // 101.
    NewDocuments::generatedName(
        QLatin1Char('t'), true, [](const QString&) { return true; }, n);
    EXPECT_EQ(n, 101);
    // The upper-case extension shows that letter case does not matter when the mode is chosen.
    EXPECT_EQ(NewDocuments::modeForFile(QStringLiteral("a.PHTML")).mode, 2);
    EXPECT_EQ(NewDocuments::modeForFile(QStringLiteral("a.java")).rightEdge, 15000);
    EXPECT_EQ(NewDocuments::modeForKind(QLatin1Char('t')).mode, 7);

    const QString html = NewDocuments::startText(QLatin1Char('h'));
    EXPECT_TRUE(html.contains(QStringLiteral("<html")));
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("Patterns/html.ptr"))));
    EXPECT_TRUE(NewDocuments::startText(QLatin1Char('p')).contains(QStringLiteral("<?php")));
    // A start text the user changed is used as it is.
    QFile f(folder.file(QStringLiteral("Patterns/javascript.ptr")));
    // QFile creates no missing folders, so Patterns must exist by now.
    f.open(QIODevice::WriteOnly);
    f.write("// saját\n");
    // Closing flushes the buffered text; without it the next call could read an empty file.
    f.close();
    EXPECT_EQ(NewDocuments::startText(QLatin1Char('j')), QStringLiteral("// saját\n"));
    EXPECT_TRUE(NewDocuments::startText(QLatin1Char('t')).isEmpty());
}
