/*
 * Handles folders, temporary files, background deletion, small text tests, the hex dump and the
 * start of a text editor as free functions. NewDir and ExtDir both rest on UNCDirectoryExists,
 * which resolves program-relative paths first, and SaveTmpFile goes on only when ExtDir accepts
 * its folder. The deletions still running are the state shared between calls, kept behind a mutex.
 * Code that needs the files gone must call waitForDeletions after DeleteAFile.
 */
#include "documents/FileHelpers.h"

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

namespace FileHelpers {

namespace {
// The synchronizer does no locking of its own, so adding to it and draining it go through this
// mutex.
QMutex g_deleteMutex;
QFutureSynchronizer<void>& deletions()
{
    // Built on first use. Its destructor waits for the futures it still holds, so deletions under
    // way at a normal exit are finished.
    static QFutureSynchronizer<void> s;
    return s;
}
QString programFolder()
{
    QString p = ProgramFolders::dataDir();
    // Callers append a relative path directly; without the slash "/a" and "b" would become "/ab".
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}
} // namespace

QString relativeToProgram(const QString& path)
{
    // An empty path stays empty instead of turning into the program folder. With the program in
    // /p/, "Data/x" becomes "/p/Data/x", while "/q/x" stays as it is.
    if (path.isEmpty() || path.contains(programFolder()) || path.startsWith(QLatin1String("//"))
        || path.contains(QLatin1Char(':')) || QDir::isAbsolutePath(path))
        return path;
    return programFolder() + path;
}

bool UNCDirectoryExists(const QString& path, bool create, bool relative)
{
    if (path.isEmpty())
        return false;
    const QString p = relative ? relativeToProgram(path) : path;
    if (create && !QFileInfo(p).isDir()) {
        if (!QDir().mkpath(p))
            QDir().mkdir(p);
    }
    // The folder's presence decides, not the results of the calls above, so one made by another
    // process in the meantime counts as success.
    return QFileInfo(p).isDir();
}

bool NewDir(const QString& path)
{
    if (UNCDirectoryExists(path, true, true))
        return true;
    nrv::messages().showBox(nrv::texts().message(71) + QLatin1Char('\n') + path, Notice::Warning);
    return false;
}

bool ExtDir(const QString& path, bool asDialog)
{
    if (!path.isEmpty() && UNCDirectoryExists(path, false, true))
        return true;
    // While the program starts, a missing folder is reported only through the return value.
    if (!nrv::startingUp) {
        nrv::messages().showInfo(nrv::texts().message(71) + QLatin1Char('\n') + path, MessageLevel::Plain, {.asDialog = asDialog});
        nrv::messages().showInfo(QString(), MessageLevel::Plain);
    }
    return false;
}

bool SaveTmpFile(const QString& extension, const QString& text, QString& fileName, const QString& folder)
{
    QString ext = extension;
    // Accepts "txt" and ".txt" alike; an empty extension gets no dot.
    if (!ext.isEmpty() && !ext.startsWith(QLatin1Char('.')))
        ext.prepend(QLatin1Char('.'));
    QString dir = folder;
    if (dir.isEmpty()) {
        dir = ProgramFolders::dataPath(QStringLiteral("Data"));
        if (!QDir().mkpath(dir))
            return false;
    }
    // Only the default folder is created above. A folder given by the caller must exist already,
    // or the call ends here.
    if (!ExtDir(dir, false))
        return false;
    // A private folder for our temporary files: nobody else can plant a link in it.
    const QString priv = QDir(dir).filePath(QStringLiteral(".norvane-tmp"));
    QDir().mkpath(priv);
    QFile::setPermissions(priv, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QString base = nrv::settings().text(Setting::ProgramTempFile);
    if (base.isEmpty())
        base = QStringLiteral("tmp");
    // Drops any folder and the last extension: "x/my.old.txt" gives "my.old".
    base = QFileInfo(base).completeBaseName();
    QTemporaryFile f(QDir(priv).filePath(base + QStringLiteral("-XXXXXX") + ext));
    // The file has to outlive this object, so the failure branch below must remove it itself.
    f.setAutoRemove(false);
    QString withCrLf = text;
    // Going through a bare LF first keeps an existing CR LF from becoming CR CR LF: "a\r\nb\nc"
    // ends up with CR LF after each letter, the last one added below.
    withCrLf.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    if (!withCrLf.isEmpty() && !withCrLf.endsWith(QLatin1String("\r\n")))
        withCrLf += QLatin1String("\r\n");
    QByteArray bytes("\xFF\xFE", 2);
    // The size counts 16-bit units, hence the doubling. The text "ab" gains CR LF and makes 2 + 8
    // = 10 bytes with the mark; an empty text leaves the mark alone.
    bytes.append(reinterpret_cast<const char*>(withCrLf.utf16()), withCrLf.size() * 2);
    // The flush brings out write errors, such as a full disk, while they can still be reported.
    if (!f.open() || f.write(bytes) != bytes.size() || !f.flush()) {
        nrv::messages().showInfo(f.errorString(), MessageLevel::Error);
        f.remove();
        return false;
    }
    fileName = f.fileName();
    return true;
}

void DeleteAFile(const QString& fileName, bool removeFolder)
{
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        return;
    QMutexLocker lock(&g_deleteMutex);
    // The task runs after this function returns, so it captures its arguments by copy.
    deletions().addFuture(QtConcurrent::run([fileName, removeFolder] {
        QFile::setPermissions(fileName, QFile::permissions(fileName) | QFile::WriteOwner);
        QFile::remove(fileName);
        if (removeFolder)
            QDir().rmdir(QFileInfo(fileName).path());   // only when empty
    }));
}

void waitForDeletions()
{
    QMutexLocker lock(&g_deleteMutex);
    // The mutex stays held during the wait, so new deletions from other threads queue up behind
    // it. The tasks themselves must never take it, or this would deadlock.
    deletions().waitForFinished();
    deletions().clearFutures();
}

bool CheckPrefix(const QString& text, const QString& prefixes)
{
    QString list = prefixes;
    if (list.isEmpty()) {
        list = nrv::settings().text(Setting::EditorHyperLinkBrowserPrefixes);
        if (list.isEmpty())
            list = QStringLiteral("http:// https:// news: gopher:// prospero:// news:// www. nntp:// ftp:// wais:// telnet://");
    }
    const QString lower = text.toLower();
    for (const QString& p : list.toLower().trimmed().split(QLatin1Char(' '))) {
        // Two blanks in a row yield an empty entry, and every text starts with an empty one.
        if (!p.isEmpty() && lower.startsWith(p))
            return true;
    }
    return false;
}

bool AngolSzin(const QString& text)
{
    static const QString names = QStringLiteral(
        " white cyan silver gray black aqua blue teal navy red orange lime green brown magenta yellow olive maroon purple");
    const QString t = text.trimmed().toLower();
    // An inner blank has to be refused: "red orange" stands in the list as two neighbours and
    // would be found.
    if (t.isEmpty() || t.contains(QLatin1Char(' ')))
        return false;
    // The blanks on both sides stop part words such as "re". The last name has no blank after it,
    // so it needs the second test.
    return names.contains(QLatin1Char(' ') + t + QLatin1Char(' ')) || names.endsWith(QLatin1Char(' ') + t);
}

void HexDumpLines(const QByteArray& buffer, const std::function<void(const QString&)>& addLine)
{
    // 8 offset digits, ": ", 16 x "XX ", 3 blanks, 16 characters.
    constexpr int kHex = 10, kChars = kHex + 48 + 2, kWidth = kChars + 16;
    const QString chars = LegacyCodePage::toUnicode(buffer);
    // Characters can be picked by byte position only if the conversion kept the length; otherwise
    // each byte's own value serves as its character.
    const bool oneToOne = chars.size() == buffer.size();
    static const char digits[] = "0123456789ABCDEF";
    QString line;
    for (int i = 0; i < buffer.size(); ++i) {
        const int k = i % 16;
        if (k == 0) {
            if (!line.isEmpty())
                addLine(line);
            // Starting from blanks keeps a short last line at the full 76 columns.
            line = QString(kWidth, QLatin1Char(' '));
            const QString off = QStringLiteral("%1").arg(uint(i), 8, 16, QLatin1Char('0')).toUpper();
            line.replace(0, 8, off);
            line[8] = QLatin1Char(':');
        }
        // Unsigned, because a negative char would give a negative index into the digits.
        const auto b = quint8(buffer[i]);
        // Byte 17 is k = 1 on the line with offset 00000010: its digits go to columns 13 and 14,
        // its character to column 61.
        line[kHex + 3 * k] = QLatin1Char(digits[b >> 4]);
        line[kHex + 3 * k + 1] = QLatin1Char(digits[b & 15]);
        line[kChars + k] = b < 32 ? QLatin1Char('.') : (oneToOne ? chars[i] : QChar(b));
    }
    if (!line.isEmpty())
        addLine(line);
}

bool OpenInTextEditor(const QString& fileName)
{
    // A variable that is unset, blank or names a program that does not start gives way to the
    // next.
    for (const char* var : {"VISUAL", "EDITOR"}) {
        const QString cmd = qEnvironmentVariable(var).trimmed();
        if (cmd.isEmpty())
            continue;
        QStringList argv = QProcess::splitCommand(cmd);
        if (argv.isEmpty())
            continue;
        const QString program = argv.takeFirst();
        // Added after the split, so blanks in the file name cannot break it into several
        // arguments.
        argv.append(fileName);
        if (QProcess::startDetached(program, argv))
            return true;
    }
    // A result above 32 counts as started, as with ShellExecute.
    return OpenOrRun(fileName) > 32;
}

} // namespace FileHelpers
