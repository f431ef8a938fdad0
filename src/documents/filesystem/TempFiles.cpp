/*
 * Writes a text to a new, uniquely named file and hands back its name. The folder is settled
 * first, then the name, the line ends and the bytes. The file stays on disk after success, so
 * removing it is up to the caller, and `fileName` changes only on success.
 */
#include "documents/filesystem/TempFiles.h"
#include "documents/filesystem/ProgramFolderPaths.h"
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

bool saveTempFile(const QString& extension, const QString& text, QString& fileName, const QString& folder)
{
    QString ext = extension;
    if (!ext.isEmpty() && !ext.startsWith(QLatin1Char('.')))
        ext.prepend(QLatin1Char('.'));
    QString dir = folder;
    // Only the default folder is created; a folder given by the caller must exist already.
    if (dir.isEmpty()) {
        dir = ProgramFolders::dataPath(QStringLiteral("Data"));
        if (!QDir().mkpath(dir))
            return false;
    }
    if (!folderExistsOrSay(dir, false))
        return false;
    // A private folder for our temporary files: nobody else can plant a link in it.
    const QString priv = QDir(dir).filePath(QStringLiteral(".norvane-tmp"));
    QDir().mkpath(priv);
    QFile::setPermissions(priv, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QString base = nrv::settings().text(Setting::ProgramTempFile);
    if (base.isEmpty())
        base = QStringLiteral("tmp");
    // Folders and the last suffix are dropped: "x/note.old.txt" gives "note.old", then
    // "note.old-XXXXXX.txt" for the extension "txt". Qt replaces the X's.
    base = QFileInfo(base).completeBaseName();
    QTemporaryFile f(QDir(priv).filePath(base + QStringLiteral("-XXXXXX") + ext));
    f.setAutoRemove(false);
    QString withCrLf = text;
    // Going through a bare LF first keeps an existing CR LF from becoming CR CR LF.
    withCrLf.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    if (!withCrLf.isEmpty() && !withCrLf.endsWith(QLatin1String("\r\n")))
        withCrLf += QLatin1String("\r\n");
    QByteArray bytes("\xFF\xFE", 2);
    // Two bytes for each UTF-16 unit: "ab" with its added line end makes 2 + 8 = 10 bytes.
    bytes.append(reinterpret_cast<const char*>(withCrLf.utf16()), withCrLf.size() * 2);
    // Writes are buffered, so a full disk may show only at the flush.
    if (!f.open() || f.write(bytes) != bytes.size() || !f.flush()) {
        nrv::messages().showInfo(f.errorString(), MessageLevel::Error);
        f.remove();
        return false;
    }
    fileName = f.fileName();
    return true;
}
