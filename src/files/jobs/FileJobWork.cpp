/*
 * Does the work of file jobs: deleting, writing, moving, pasting, cleaning up and downloading, and
 * the log lines that tell of it. A job takes its input as values and returns a result instead of
 * showing messages. A non-empty error means failure, and a single space stands for a failure
 * without a known reason, which reportLine leaves unexplained. Jobs over lists ask the StopCheck
 * between items, so what was done before a stop stays done and reported.
 */
#include "files/jobs/FileJobWork.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringDecoder>
#include <QUrl>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/TextTables.h"
#include "platform/HttpRequests.h"
#include "utils/DownloadNames.h"
#include "utils/EncodingDetect.h"
#include "utils/NumberWords.h"
#include "utils/TextPlaces.h"
#include "utils/AtomicFile.h"
#include "utils/CopyRoutines.h"
#include "utils/FileAccess.h"
#include "utils/FileDates.h"
#include "utils/IniFile.h"

namespace FileJobs {
namespace {
// A job given no StopCheck runs to its end.
bool stopped(const StopCheck& stop)
{
    return stop && stop();
}

QString withSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

bool samePath(const QString& a, const QString& b)
{
    const QFileInfo fa(a), fb(b);
    // Existing files are compared by their canonical paths, so a link and its target count as one.
    // canonicalFilePath is empty for a missing file, and two missing files would look equal, so
    // otherwise the cleaned absolute paths decide: /a/./b equals /a/b.
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

bool isWebAddress(const QString& address)
{
    const QString scheme = QUrl(address.trimmed()).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// A body as a document's text: its byte-order mark decides, else UTF-8 when it is valid, else
// the legacy code page; its line ends stay as they came.
QString downloadedText(const QByteArray& body)
{
    if (const auto encoding = QStringConverter::encodingForData(body)) {
        QStringDecoder decode(*encoding);
        QString text = decode(body);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    return decodeUtf8OrLegacy(body);
}

// Why a finished request failed, in the words the logs show; empty for a 2xx answer.
QString failureOf(const HttpResult& r)
{
    if (r.ok())
        return QString();
    // An answer that is not 2xx is shown by its status, such as "HTTP 404 Not Found"; trimming
    // drops the space left when there is no reason text. Without an answer the request's own error
    // text is used.
    if (r.performed && (r.status < 200 || r.status >= 300))
        return QStringLiteral("HTTP %1 %2").arg(r.status).arg(QString::fromLatin1(r.reason)).trimmed();
    return r.errorText.isEmpty() ? QStringLiteral(" ") : r.errorText;
}

// rename() replaces the target in one step on the same file system; across file systems the
// bytes are copied over the target first and the source goes only after that succeeded.
FileCopyOutcome moveReplacing(const QString& source, const QString& target)
{
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0)
        return {true, {}};
    // EXDEV means that source and target lie on different file systems, which copying gets round.
    // Other errors, such as missing rights, are returned in the system's words.
    if (errno != EXDEV)
        return {false, QString::fromLocal8Bit(std::strerror(errno))};
    FileCopyOutcome copied = copyFileReplacing(source, target, false);
    // When the source cannot be deleted the job fails although the target is complete, so both
    // files are there afterwards.
    if (copied.ok && !FileAccess::removeFileClearingReadOnly(source))
        return {false, QStringLiteral("DeleteFile")};
    return copied;
}
} // namespace

Outcome deleteFile(const QString& file, bool removeFolder)
{
    Outcome out;
    const QFileInfo fi(file);
    // A file already gone counts as deleted. exists() follows links and is false for a link whose
    // target is missing, so isSymLink lets such a link be deleted too.
    if (!fi.exists() && !fi.isSymLink())
        return out;
    if (QString why; !FileAccess::removeFileClearingReadOnly(file, &why)) {
        out.error = why.isEmpty() ? QStringLiteral(" ") : why;
        return out;
    }
    // rmdir removes empty folders alone. With other files left in it the outcome is an error,
    // though the file itself is gone.
    if (removeFolder && !QDir().rmdir(fi.absolutePath()))
        out.error = QStringLiteral(" ");
    return out;
}

Outcome writeTextFile(const QString& file, const QString& text, bool utf16)
{
    Outcome out;
    QString error;
    if (!AtomicFile::write(file, utf16 ? IniFile::encodeUtf16(text) : text.toUtf8(), &error))
        out.error = error.isEmpty() ? QStringLiteral(" ") : error;
    return out;
}

Outcome renameFile(const QString& source, const QString& newName)
{
    Outcome out;
    const QString target = QFileInfo(source).absolutePath() + QLatin1Char('/') + newName;
    // A name with a slash would put the file in another folder, so it is refused before anything
    // is moved. With /a/b.txt and c.txt the target is /a/c.txt.
    if (newName.isEmpty() || newName.contains(QLatin1Char('/')) || !moveFileTo(source, target).ok)
        out.error = QStringLiteral(" ");
    return out;
}

Outcome pasteFiles(const QStringList& files, const QString& targetFolder, bool cut, const StopCheck& stop)
{
    Outcome out;
    const TextTables& t = nrv::texts();
    const QString folder = withSlash(targetFolder);
    out.resultLines.append(t.word(cut ? 17 : 16) + QStringLiteral(" > ") + targetFolder);
    const QString failure = t.word(4) + QStringLiteral(": ");
    // A failure does not end the loop: the file gets an "[X]" line, both in the result lines and
    // in the error text, and the next one is tried.
    for (const QString& file : files) {
        if (stopped(stop))
            break;
        if (file.isEmpty())
            continue;
        const QString target = folder + QFileInfo(file).fileName();
        QString line = file + QStringLiteral(" > ") + target;
        QString message;
        // A file copied onto itself would be lost by the cut that follows.
        if (samePath(file, target) || !copyFileReplacing(file, target, false).ok) {
            message = failure + QStringLiteral("CopyFile");
        } else if (cut && !FileAccess::removeFileClearingReadOnly(file)) {
            // The copy is in place by now and stays; the line names the source alone, since that
            // is what could not be deleted.
            message = failure + QStringLiteral("DeleteFile");
            line = file;
        }
        if (!message.isEmpty()) {
            line = QStringLiteral("[X] ") + line + QStringLiteral(" : ") + message;
            out.error += line + QLatin1Char('\n');
        }
        out.resultLines.append(line);
    }
    return out;
}

Outcome moveFile(const QString& source, const QString& target)
{
    Outcome out;
    // A missing source or a folder is an error, while a target that is the source itself is a
    // success with nothing done.
    if (!QFileInfo(source).isFile())
        out.error = QStringLiteral("%1: %2").arg(nrv::texts().word(4), source);
    else if (samePath(source, target))
        return out;
    else if (const FileCopyOutcome moved = moveReplacing(source, target); !moved.ok)
        out.error = moved.error.isEmpty() ? QStringLiteral(" ") : moved.error;
    return out;
}

Outcome chooseOfflineDocsStyle(const QString& programFolder, bool dark)
{
    Outcome out;
    const QString folder = withSlash(programFolder) + QStringLiteral("Modules/Offline_Docs/");
    // style.css is overwritten with a copy, so dark.css and default.css stay available for the
    // next switch.
    const FileCopyOutcome copied = copyFileReplacing(folder + (dark ? QStringLiteral("dark.css") : QStringLiteral("default.css")),
                                                     folder + QStringLiteral("style.css"), false);
    if (!copied.ok)
        out.error = copied.error;
    return out;
}

Outcome runShellCommand(const QStringList& lines, const ShellStarter& start)
{
    Outcome out;
    // Another count than five does nothing and reports no error. The fifth line must be a whole
    // number but is not passed on; the third is split into arguments, so -n "a b" gives -n and a
    // b.
    if (lines.size() != 5)
        return out;
    bool numeric = false;
    lines.at(4).trimmed().toInt(&numeric);
    QString error;
    if (!numeric)
        error = QStringLiteral("'%1' nem érvényes egész szám").arg(lines.at(4));
    else if (!start || !start({lines.at(0), lines.at(1), QProcess::splitCommand(lines.at(2)), lines.at(3)}, &error))
        error = error.isEmpty() ? QStringLiteral(" ") : error;
    if (!error.isEmpty()) {
        out.error = error;
        out.secondList.append(nrv::texts().word(63) + QStringLiteral("-") + nrv::texts().word(4) + QStringLiteral(":\n") + error);
    }
    return out;
}

CleanupResult cleanProgramFiles(const CleanupInput& input, const StopCheck& stop)
{
    CleanupResult r;
    r.loadedFiles = input.loadedFiles;
    r.reopenFiles = input.reopenFiles;
    // The switches are counted from 1: "0110" runs the second and third step. Past the end of the
    // string mid gives an empty one, so a missing digit means off.
    const auto on = [&](int position) { return input.which.mid(position - 1, 1) == QLatin1String("1"); };
    if (on(1) && input.deleteLockFiles) {
        for (const QString& file : input.historyFilesNotOpen) {
            if (stopped(stop))
                return r;
            r.outcome.resultLines.append(input.deleteLockFiles(file));
        }
    }
    const auto dropMissing = [&](QStringList& list, bool& changed) {
        // Runs from the end so that removeAt does not shift entries still to be looked at. The
        // lists are the copies made above; the changed flags tell the caller which of them lost
        // entries.
        for (qsizetype i = list.size() - 1; i >= 0 && !stopped(stop); --i) {
            if (!QFileInfo::exists(list.at(i))) {
                r.outcome.resultLines.append(list.at(i));
                list.removeAt(i);
                changed = true;
            }
        }
    };
    if (on(2))
        dropMissing(r.loadedFiles, r.loadedFilesChanged);
    if (on(3))
        dropMissing(r.reopenFiles, r.reopenFilesChanged);
    if (on(4) && !input.backupRoot.isEmpty()) {
        QDirIterator it(input.backupRoot, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
        while (it.hasNext() && !stopped(stop)) {
            const QString sub = it.next();
            // Hidden and system entries count too, so a folder that merely looks empty stays. A
            // line is added only when the folder was really removed.
            if (QDir(sub).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System) && QDir().rmdir(sub))
                r.outcome.resultLines.append(sub);
        }
    }
    return r;
}

QStringList restoreMissingDocuments(const QList<MissingDocument>& documents, const StopCheck& stop)
{
    QStringList restored;
    for (const MissingDocument& d : documents) {
        if (stopped(stop))
            break;
        if (d.latestBackup.isEmpty() || QFileInfo::exists(d.document))
            continue;
        // The backup goes into backupFolder under the document's own file name, not back to the
        // document's old place, and a file already there is left alone.
        const QString target = withSlash(d.backupFolder) + QFileInfo(d.document).fileName();
        if (QFileInfo::exists(target))
            continue;
        // Read before the move, as the backup is no longer at its old path afterwards; the
        // restored file then gets this date.
        const QDateTime when = QFileInfo(d.latestBackup).lastModified();
        if (moveFileTo(d.latestBackup, target).ok) {
            setFileDateStamp(target, when);
            restored.append(target);
        }
    }
    return restored;
}

QString reportLine(Mode mode, const QString& source, const QString& target, const Outcome& outcome, bool temporaryDelete)
{
    const TextTables& t = nrv::texts();
    QString line;
    if (mode == Mode::DeleteFile) {
        // A temporary delete that succeeded gets no line, so the caller must expect an empty
        // string.
        if (temporaryDelete && !outcome.failed())
            return {};
        line = QLatin1Char('[') + t.word(18) + QStringLiteral("] : ") + source;
    } else {
        line = QLatin1Char('[') + t.word(8) + QStringLiteral("] : ") + source + QStringLiteral(" > ") + target;
    }
    if (!outcome.failed())
        return line;
    line = QStringLiteral("[X] ") + line + QStringLiteral(" - ") + t.word(4);
    if (outcome.error != QLatin1String(" "))
        line += QStringLiteral(": ") + outcome.error;
    return line;
}

Outcome downloadLinkedFiles(const QStringList& addresses, const QString& folder, const QString& delimiter, int timeoutMs,
                            const StopCheck& stop)
{
    Outcome out;
    if (!QDir().mkpath(folder)) {
        out.error = QStringLiteral("%1: %2").arg(nrv::texts().word(4), folder);
        return out;
    }
    const QString d = delimiter;
    for (const QString& raw : addresses) {
        if (stopped(stop))
            break;
        const QString address = raw.trimmed();
        if (address.isEmpty())
            continue;
        const QString host = QUrl(address).host();
        const QString name = safeDownloadName(address, host.isEmpty() ? QStringLiteral("download") : host);
        QString file;
        HttpResult r;
        if (isWebAddress(address) && !name.isEmpty()) {
            // A name such as .profile has its dot at 0 and stays whole. If a.tar.gz exists, the
            // split at the last dot gives a.tar and .gz, so a.tar_1.gz is tried next, then
            // a.tar_2.gz.
            const int dot = name.lastIndexOf(QLatin1Char('.'));
            const QString base = dot > 0 ? name.left(dot) : name;
            const QString ext = dot > 0 ? name.mid(dot) : QString();
            file = withSlash(folder) + name;
            for (int i = 1; QFileInfo::exists(file); ++i)
                file = withSlash(folder) + base + QLatin1Char('_') + QString::number(i) + ext;
            r = HttpRequests::get(address, timeoutMs, file, [&stop](qint64, qint64) { return !stopped(stop); });
        }
        const bool ok = r.ok() && r.saved;
        // An address that was not fetched gets a line too, with an empty file name. With "|" as
        // the delimiter a failure reads |[X]address|file| and does not set out.error; a success
        // has no mark and ends with its size.
        QString line = d + (ok ? QString() : QStringLiteral("[X]")) + address + d + file + d;
        if (ok && r.size > 0)
            line += sizeToText(0, r.size);
        out.resultLines.append(line);
    }
    return out;
}

Outcome fetchUrl(const QString& address, const QString& targetFile, bool addressFirst, int timeoutMs, const StopCheck& stop)
{
    Outcome out;
    if (!isWebAddress(address)) {
        out.error = QStringLiteral("%1: %2").arg(nrv::texts().word(4), address);
        return out;
    }
    const HttpResult r = HttpRequests::get(address.trimmed(), timeoutMs, targetFile, [&stop](qint64, qint64) { return !stopped(stop); });
    out.mimeType = r.mimeType;
    out.error = failureOf(r);
    // A 2xx answer whose body was not saved to the wanted file is a failure as well.
    if (out.error.isEmpty() && !targetFile.isEmpty() && !r.saved)
        out.error = r.errorText.isEmpty() ? QStringLiteral(" ") : r.errorText;
    if (out.failed())
        return out;
    out.size = r.size;
    if (targetFile.isEmpty())
        out.text = (addressFirst ? address.trimmed() + QLatin1Char('\n') : QString()) + downloadedText(r.body);
    return out;
}

QString downloadLogLine(const QString& address, const QString& target, const Outcome& outcome)
{
    const QString status = fillPlaces(nrv::texts().general(198), {address});
    if (outcome.failed())
        return QStringLiteral("[X] ") + status + QStringLiteral(" > ") + nrv::texts().word(4);
    return status + QStringLiteral(" > ") + target + QStringLiteral(" (") + sizeToText(0, outcome.size) + QLatin1Char(')');
}

bool isTextContent(const QString& mimeType, QByteArrayView head)
{
    // Parameters are cut off: "text/html; charset=utf-8" becomes "text/html".
    // application/octet-stream tells no more than an empty type, so both leave the decision to the
    // bytes.
    const QString type = mimeType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    if (!type.isEmpty() && type != QLatin1String("application/octet-stream")) {
        static const QStringList kTextual = {QStringLiteral("application/json"),       QStringLiteral("application/xml"),
                                             QStringLiteral("application/javascript"), QStringLiteral("application/ecmascript"),
                                             QStringLiteral("application/x-php"),      QStringLiteral("application/x-sh"),
                                             QStringLiteral("application/sql"),        QStringLiteral("image/svg+xml")};
        return type.startsWith(QLatin1String("text/")) || type.endsWith(QLatin1String("+xml")) || type.endsWith(QLatin1String("+json"))
            || kTextual.contains(type);
    }
    // No word from the server: the bytes decide. Tabs, line ends and form feeds are text;
    // other control bytes (NUL above all) mark a binary file.
    for (const char c : head) {
        // char may be signed, and bytes from 0x80 up, as in UTF-8 or a legacy code page, would
        // then be negative and count as control bytes. An empty head counts as text.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f' && b != 0x1b)
            return false;
    }
    return true;
}

} // namespace FileJobs
