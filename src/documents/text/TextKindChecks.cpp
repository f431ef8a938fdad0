/*
 * Two case-insensitive tests of a text against a blank-separated word list: one looks for a listed
 * prefix at its start, the other for the whole text as a listed word.
 */
#include "documents/text/TextKindChecks.h"
#include <QDir>
#include <QFileInfo>
#include <QFutureSynchronizer>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QtConcurrent/QtConcurrentRun>
#include "core/ProcessFlags.h"
#include "core/routines/DesktopActions.h"
#include "utils/LegacyCodePage.h"
#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"

bool hasAddressPrefix(const QString& text, const QString& prefixes)
{
    QString list = prefixes;
    if (list.isEmpty()) {
        list = nrv::settings().text(Setting::EditorHyperLinkBrowserPrefixes);
        if (list.isEmpty())
            list = QStringLiteral("http:// https:// news: gopher:// prospero:// news:// www. nntp:// ftp:// wais:// telnet://");
    }
    const QString lower = text.toLower();
    for (const QString& p : list.toLower().trimmed().split(QLatin1Char(' '))) {
        // Doubled blanks in the list give empty entries, and every text starts with an empty
        // string.
        if (!p.isEmpty() && lower.startsWith(p))
            return true;
    }
    return false;
}

bool isEnglishColourName(const QString& text)
{
    static const QString names =
        QStringLiteral(" white cyan silver gray black aqua blue teal navy red orange lime green brown magenta yellow olive maroon purple");
    const QString t = text.trimmed().toLower();
    // An inner blank would let neighbours such as "cyan silver" pass as one name.
    if (t.isEmpty() || t.contains(QLatin1Char(' ')))
        return false;
    // The added blanks keep out parts of names, such as "lu" from "blue". "purple" has no blank
    // behind it, hence the endsWith.
    return names.contains(QLatin1Char(' ') + t + QLatin1Char(' ')) || names.endsWith(QLatin1Char(' ') + t);
}
