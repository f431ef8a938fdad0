/*
 * Reads the game's page from its script file and writes it out as an HTML file. The caller passes
 * pageText's result to writePage; the two fixed paths come from scriptFile and pageFile.
 */
#include "tools/system/BreakGame.h"

#include <QDir>
#include <QFileInfo>

#include "core/ProgramFolders.h"
#include "utils/AtomicFile.h"
#include "utils/IniFile.h"

QString BreakGame::scriptFile()
{
    return ProgramFolders::dataPath(QStringLiteral("Scripts/JavaScript/tetris.cde"));
}

QString BreakGame::pageFile()
{
    return ProgramFolders::dataPath(QStringLiteral("Data/tetris.html"));
}

QString BreakGame::pageText(const QString& script)
{
    if (!QFileInfo(script).isFile())
        return {};
    const QStringList lines = IniFile(script).readNumberedLines(QStringLiteral("code"), QStringLiteral("l"));
    return lines.isEmpty() ? QString() : lines.join(QStringLiteral("\r\n"));
}

bool BreakGame::writePage(const QString& text, const QString& page, QString* error)
{
    // The folder is created first because it may not exist yet; the result and the error text come
    // from the write alone.
    QDir().mkpath(QFileInfo(page).absolutePath());
    return AtomicFile::write(page, text.toUtf8(), error);
}

QString BreakGame::downloadTitle(const QString& commandCaption)
{
    return commandCaption + QStringLiteral(" (a játék szkriptje a Norvane fejlesztőinek munkája)");
}
