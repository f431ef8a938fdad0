/*
 * Sorts a path into the kinds of program files by comparing it with fixed places in the data
 * folder and with places taken from the settings. Both sides go through the same normalizing
 * first, so that the comparisons can be plain string equality. The tests are independent of each
 * other, and their order is the order of the result.
 */
#include "documents/save/ProgramFiles.h"

#include "core/ProgramFolders.h"
#include "core/Services.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString normalizedPath(const QString& path)
{
    // Backslashes are turned first, as cleanPath on Linux takes them for ordinary characters:
    // "Patterns\sub\..\a.cde" becomes "Patterns/a.cde".
    return QDir::cleanPath(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

// A relative setting is taken from the data folder, an absolute one stays where it is. The
// fallback counts only for an empty setting.
QString absolute(const QString& setting, const QString& fallback)
{
    QString v = setting.isEmpty() ? fallback : setting;
    v.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isRelativePath(v))
        v = ProgramFolders::dataPath(v);
    return normalizedPath(v);
}
} // namespace

QList<ProgramFiles::Kind> ProgramFiles::kindsOf(const QString& fileName)
{
    QList<Kind> kinds;
    if (fileName.isEmpty())
        return kinds;
    // Linux names keep their case; the program's own files are compared as written.
    const QString f = normalizedPath(fileName);
    const QString patterns = normalizedPath(ProgramFolders::dataPath(QStringLiteral("Patterns")));
    const QString folder = QFileInfo(f).path();
    const QString name = QFileInfo(f).fileName();
    if (f == patterns + QLatin1String("/regularexpressions.lst"))
        kinds << RegularExpressions;
    if (f == patterns + QLatin1String("/linkcontrol.lst"))
        kinds << LinkControl;
    if (f == patterns + QLatin1String("/codepage.lst"))
        kinds << CodePages;
    const QString custom = nrv::settings().text(Setting::ProgramCustomCompletionFile);
    // An unset file is ruled out first, as an empty setting names no file to compare with.
    if (!custom.isEmpty() && f == absolute(custom, custom))
        kinds << CustomCompletion;
    // The folder must be equal, so files in sub-folders of it do not count.
    if (folder == normalizedPath(ProgramFolders::dataPath(QStringLiteral("Modules/Highlighters"))))
        kinds << Highlighter;
    if (f == normalizedPath(ProgramFolders::dataPath(QStringLiteral("Data/webhelp.ini"))))
        kinds << WebHelp;
    if (f == normalizedPath(ProgramFolders::dataPath(QStringLiteral("Data/history.lst"))))
        kinds << History;
    const QString templates = nrv::settings().text(Setting::ProgramActualSourcePatternFile);
    if (!templates.isEmpty() && f == absolute(templates, templates))
        kinds << CodeTemplates;
    const bool cde = name.endsWith(QLatin1String(".cde"), Qt::CaseInsensitive);
    // A .cde directly in Patterns matches here and again below, giving two kinds; one in
    // Patterns/sub matches only the later test.
    if (cde && folder == patterns)
        kinds << ClipLibraryList;
    const QString plugins = absolute(nrv::settings().text(Setting::PluginDir), QStringLiteral("Modules/Plugin"));
    // The added slash keeps out a neighbour whose name merely starts the same, such as
    // "Modules/Plugin2/nrvconfig.ini".
    if (name == QLatin1String("nrvconfig.ini") && f.startsWith(plugins + QLatin1Char('/')))
        kinds << Plugins;
    if (cde && f.startsWith(patterns + QLatin1Char('/')))
        kinds << ClipLibrary;
    if (f == normalizedPath(ProgramFolders::dataPath(QStringLiteral("Data/programmodes.ini"))))
        kinds << LanguageDefinitions;
    const QString dictionary = nrv::settings().text(Setting::SpellDictonaryName);
    // Only the name is compared, so the folder does not matter. Without the empty test, a file
    // called just ".cus" would match an unset dictionary.
    if (!dictionary.isEmpty() && name == dictionary + QLatin1String(".cus"))
        kinds << SpellCustomWords;
    return kinds;
}
