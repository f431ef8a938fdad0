/*
 * Builds the addresses of the update server, reads its reply and installs a downloaded package.
 * readReply turns the reply into an Offer, whose reference goes into packageUrl and signatureUrl.
 * installPackage then works in a fixed order: signature, entry names, unpacking, plan,
 * replacement, cleanup. planInstall only decides where each file goes and touches nothing on disk,
 * while replaceFile makes the change one file at a time. No state is kept between calls, so
 * results travel in the returned structs.
 */
#include "files/download/ProgramUpdate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <cstdio>

#include "files/download/ComponentInstaller.h"
#include "platform/Signatures.h"
#include "platform/ZipReader.h"
#include "utils/DownloadNames.h"

namespace ProgramUpdate {
namespace {
QString withSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// The file replaces the target in one step: copied beside it first (keeping the installed
// file's permissions, so a program stays executable), then renamed over it.
bool replaceFile(const QString& source, const QString& target, QString& error)
{
    // Read before the copy, because its permissions are carried over to the new file further down.
    const QFileInfo old(target);
    if (!QDir().mkpath(old.absolutePath())) {
        error = QStringLiteral("A mappa nem hozható létre: ") + old.absolutePath();
        return false;
    }
    const QString fresh = target + QStringLiteral(".update-new");
    // QFile::copy refuses an existing destination, so a leftover from an interrupted run has to go
    // first.
    QFile::remove(fresh);
    if (!QFile::copy(source, fresh)) {
        error = QStringLiteral("Nem írható: ") + target;
        return false;
    }
    if (old.exists())
        QFile::setPermissions(fresh, old.permissions());
    // std::rename is used because QFile::rename does not overwrite an existing file. The copy lies
    // in the target's own folder, hence on the same file system, where a POSIX rename is atomic:
    // another process sees the old file or the new one, not a half-written one.
    if (std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(fresh);
        error = QStringLiteral("Nem írható: ") + target;
        return false;
    }
    return true;
}
} // namespace

QString versionCheckUrl(const QString& serverBase, const QDateTime& executableTime, const QString& version, const QString& language)
{
    // The four values are filled in by one arg() call, so a "%" followed by a digit inside a value
    // is not taken for a further place. A file time of 14:07 ends the date part with "1407", and a
    // version "3.2b" is sent as "3.2".
    return withSlash(serverBase.trimmed())
        + QStringLiteral("newversion.php?prog=%1&date=%2&progver=%3&lng=%4")
              .arg(QString::number(ProductNumber), executableTime.toString(QStringLiteral("yyyy.MM.dd.hhmm")),
                   QString(version).remove(QLatin1Char('b')), language);
}

QString packageUrl(const QString& serverBase, const QString& reference)
{
    return withSlash(serverBase.trimmed()) + QStringLiteral("download.php?f=") + reference;
}

QString signatureUrl(const QString& serverBase, const QString& reference)
{
    // The suffix belongs to the reference inside the query: for "a/b.zip" the server is asked for
    // f=a/b.zip.sig.
    return packageUrl(serverBase, reference + QStringLiteral(".sig"));
}

Offer readReply(const QString& body)
{
    Offer offer;
    QString text = body;
    // Line breaks are removed everywhere, not only at the ends, so a reply split over two lines is
    // joined without a blank: "ab" and "cd" become "abcd".
    text.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    // Blanks and control characters at both ends.
    qsizetype from = 0, to = text.size();
    while (from < to && (text.at(from).isSpace() || text.at(from).category() == QChar::Other_Control))
        ++from;
    while (to > from && (text.at(to - 1).isSpace() || text.at(to - 1).category() == QChar::Other_Control))
        --to;
    text = text.mid(from, to - from);
    if (text.isEmpty())
        return offer;
    offer.available = true;
    // For "a\b.zip||note" the bars are at index 7, so the reference is "a\b.zip". A reply that
    // starts with the bars still counts as available but has an empty reference.
    const qsizetype bars = text.indexOf(QStringLiteral("||"));
    offer.reference = bars < 0 ? text : text.left(bars);
    QString last = offer.reference;
    // Only this copy gets forward slashes, so that the last path part can be cut off ("a\b.zip"
    // gives "b.zip"). The reference stays as the server sent it, since it is sent back in the
    // download address.
    last.replace(QLatin1Char('\\'), QLatin1Char('/'));
    offer.fileName = safeDownloadName(QLatin1Char('/') + last.section(QLatin1Char('/'), -1), QString());
    return offer;
}

QString entryProblem(const QString& name, bool symlink)
{
    // The archive reader's own rules come first, and the character list below only narrows them
    // further. The first problem found is the one reported.
    if (QString problem = ZipReader::entryProblem(name, symlink); !problem.isEmpty())
        return problem;
    // Characters a shell or a command line would read: an entry name is only ever a name.
    static const QString special = QStringLiteral("\"&%|<>*?`$;");
    for (const QChar c : name)
        if (special.contains(c))
            return QStringLiteral("érvénytelen név: ") + name;
    return {};
}

InstallPlan planInstall(const QStringList& entries, const QString& updateFolder, const QString& programFolder, const QString& version,
                        bool backup, const QString& executableName)
{
    InstallPlan plan;
    for (const QString& entry : entries) {
        // Cleaning the path first drops "./" and doubled slashes, so the first slash really ends
        // the top folder. An entry without a slash keeps its whole name and lands directly in the
        // program folder.
        const QString e = QDir::cleanPath(QString(entry).replace(QLatin1Char('\\'), QLatin1Char('/')));
        const qsizetype slash = e.indexOf(QLatin1Char('/'));
        const QString rest = slash < 0 ? e : e.mid(slash + 1);
        InstallStep step;
        step.source = withSlash(updateFolder) + e;
        step.target = withSlash(programFolder) + rest;
        // The backup path stays empty when no file is there yet, which tells installPackage to
        // skip the copy. With the version "3.2", the entry "Top/a/b.txt" is saved as "3.2/a/b.txt"
        // below the update folder.
        if (backup && QFileInfo(step.target).isFile())
            step.backup = withSlash(updateFolder) + version + QLatin1Char('/') + rest;
        // Only the last path part is compared, so a file of that name in a subfolder also sets the
        // flag.
        if (QFileInfo(e).fileName() == executableName)
            plan.replacesProgram = true;
        plan.steps.append(step);
    }
    return plan;
}

// Failures before the replacement loop end the installation at once. Inside the loop they are
// collected and the remaining files are still tried, so a result with failures may also list
// installed files.
InstallResult installPackage(const QString& package, const QByteArray& signatureBase64, const QString& publicKeyBase64,
                             const QString& programFolder, const QString& version, bool backup, const QString& executableName)
{
    InstallResult result;
    QFile file(package);
    if (!file.open(QIODevice::ReadOnly)) {
        result.failures << QStringLiteral("A csomag nem olvasható: ") + package;
        return result;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    const QByteArray key = QByteArray::fromBase64(publicKeyBase64.trimmed().toLatin1());
    // Without a usable key nothing can be verified, so the installation stops here instead of
    // going on unsigned.
    if (key.isEmpty()) {
        result.failures << QStringLiteral("Nincs megadva a frissítések aláírásának ellenőrző kulcsa.");
        return result;
    }
    QString libraryError;
    // A filled libraryError means that the check could not be carried out, an empty one that the
    // signature does not match. Both refuse and delete the package, only the message differs.
    if (!Signatures::verify(bytes, QByteArray::fromBase64(signatureBase64.trimmed()), key, &libraryError)) {
        result.failures << (libraryError.isEmpty()
                                ? QStringLiteral("A frissítés aláírása nem érvényes, a csomag nem települ.")
                                : QStringLiteral("A frissítés aláírása nem ellenőrizhető, a csomag nem települ. ") + libraryError);
        QFile::remove(package);
        return result;
    }
    // Set before the archive is opened: UpdateWindow::installDone uses it to tell a refused
    // package from an installation that failed later.
    result.verified = true;

    // Every entry is checked before anything is written.
    {
        // The inner block ends the reader's life before the package is unpacked and deleted.
        ZipReader zip;
        if (!zip.open(package)) {
            result.failures << zip.error();
            return result;
        }
        for (const ZipReader::Entry& e : zip.entries())
            if (const QString problem = entryProblem(e.name, e.symlink); !problem.isEmpty()) {
                result.failures << QStringLiteral("A csomag nem telepíthető (") + problem + QLatin1Char(')');
                QFile::remove(package);
                return result;
            }
    }
    const QString updateFolder = QFileInfo(package).absolutePath();
    QString error;
    // Lists the unpacked files. The plan and the cleanup both start from it rather than from a
    // listing of the folder, which may also hold older backups.
    QStringList written;
    if (!ComponentInstaller::install(package, updateFolder, error, {}, &written)) {
        result.failures << error;
        return result;
    }
    QFile::remove(package);
    QStringList entries;
    QStringList tops;
    const QDir updates(updateFolder);
    for (const QString& path : std::as_const(written)) {
        const QString rel = updates.relativeFilePath(path);
        entries << rel;
        // The first path part is what the cleanup removes: "Top/a.txt" and "Top/b/c.txt" together
        // give the single item "Top".
        const QString top = rel.section(QLatin1Char('/'), 0, 0);
        if (!tops.contains(top))
            tops << top;
    }
    const InstallPlan plan = planInstall(entries, updateFolder, programFolder, version, backup, executableName);
    result.replacesProgram = plan.replacesProgram;
    for (const InstallStep& step : plan.steps) {
        if (!step.backup.isEmpty()) {
            QDir().mkpath(QFileInfo(step.backup).absolutePath());
            // A backup left by an earlier run under the same version would make QFile::copy fail,
            // so it is replaced.
            QFile::remove(step.backup);
            if (!QFile::copy(step.target, step.backup)) {
                result.failures << QStringLiteral("Nem menthető: ") + step.target;
                continue; // never replaced without its copy
            }
        }
        if (replaceFile(step.source, step.target, error))
            result.installed << step.target;
        else
            result.failures << error;
    }
    // The unpacked copies go; the backups stay.
    for (const QString& top : std::as_const(tops)) {
        const QString path = updates.filePath(top);
        // The backups lie in the folder named after the version. If the package's own top folder
        // has that name, it is left in place so that they are not deleted with it.
        if (top == version)
            continue;
        if (QFileInfo(path).isDir())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
    result.ok = result.failures.isEmpty();
    return result;
}

bool installedBySystem(const QString& executableFolder)
{
    // The added slash makes the prefixes match whole folder names: "/usr" and "/usr/local/bin"
    // count as system folders, "/usrdata" does not.
    const QString f = QDir::cleanPath(executableFolder) + QLatin1Char('/');
    return f.startsWith(QLatin1String("/usr/")) || f.startsWith(QLatin1String("/bin/"));
}

} // namespace ProgramUpdate
