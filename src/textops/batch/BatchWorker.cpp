/*
 * Runs a batch file by file on the calling thread and reports through signals. A listed file
 * passes through backup, rewriting and the per-file operations, and one log row travels with it
 * and collects results and failures until it is emitted. The path that rewriting returns, not the
 * listed one, feeds the later steps and is gathered for the archives, which are packed after the
 * last file. A stop is looked for between files and before the archives, so a file in hand is
 * carried through its steps.
 */
#include "textops/batch/BatchWorker.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include "core/ProcessFlags.h"
#include "core/TextTables.h"
#include "core/operations/Operations.h"
#include "documents/text/TextReader.h"
#include "documents/backup/BackupJob.h"
#include "platform/ProgramIcons.h"
#include "platform/ZipWriter.h"
#include "textops/batch/BatchTextConversion.h"
#include "utils/AtomicFile.h"
#include "utils/FileRoutines.h"

namespace {
QString inFolder(const QString& folder, const QString& file)
{
    return QDir(folder).filePath(QFileInfo(file).fileName());
}

bool makeFolder(const QString& folder, QString& error)
{
    if (QDir().mkpath(folder))
        return true;
    error = QStringLiteral("A könyvtár nem hozható létre: ") + folder;
    return false;
}
} // namespace

BatchWorker::BatchWorker(BatchRequest request, BackupStore* store, QObject* parent)
    : QObject(parent), m_request(std::move(request)), m_store(store)
{
    qRegisterMetaType<BatchLogRow>();
}

// Joins three sources: a stop asked of this worker, the program closing, and a stop asked on the
// running operation. The last counts just while run() has m_operation set; outside it the pointer
// is null and is skipped.
bool BatchWorker::stopping() const
{
    return m_stop.load() || nrv::closingFlag.load() || (m_operation && m_operation->stopRequested());
}

void BatchWorker::fail(BatchLogRow& row, const QString& reason)
{
    // Tested before `error` is set, so a row counts as one failure however many of its steps fail:
    // two failed copies of one file add 1 to m_failures and two reasons to `result`.
    if (row.error.isEmpty())
        ++m_failures;
    row.error = nrv::texts().word(4);
    row.result += (row.result.isEmpty() ? QString() : QStringLiteral("\n")) + reason;
}

void BatchWorker::run()
{
    m_running = true;
    m_failures = 0;
    RunningOperation operation(m_request.description);
    // Points at a local of this function, so it has to be null again before run() returns;
    // stopping() reads through it.
    m_operation = &operation;
    QStringList handled; // what the compress operations pack
    const int total = int(m_request.files.size());
    for (int i = 0; i < total && !stopping(); ++i) {
        const QString& file = m_request.files.at(i);
        BatchLogRow row;
        row.file = file;
        emit statusChanged(file + QStringLiteral(" - ") + nrv::texts().general(226) + QStringLiteral("..."));
        if (m_request.backup && !backUp(file, row)) {
            // The row is emitted even when the file is skipped. A closing program also ends up
            // here, with m_stop set by backUp(), and the loop then breaks.
            emit rowDone(row);
            if (stopping())
                break;
            continue;
        }
        const QString result = rewrite(file, row);
        if (!result.isEmpty()) {
            for (const BatchOperation& o : m_request.fileOperations)
                if (o.code == BatchOperation::CopyToFolder)
                    copyToFolder(result, o.value, row);
                else if (o.code == BatchOperation::ProgramIcon)
                    extractIcon(result, o.value, row);
            // A file that failed to be rewritten is not added, so it gets no copy, no icon and no
            // place in an archive. A failed copy or icon does not keep the file out.
            handled.append(result);
        }
        emit rowDone(row);
        operation.setProgress((i + 1) * 100 / total);
    }
    // After a stop no archive is made, as it would hold just the files handled so far.
    if (!stopping()) {
        // The chosen operations hold each code once: one zip of all handled files.
        for (const BatchOperation& o : m_request.fileOperations)
            if (o.code == BatchOperation::Compress)
                compress(o, handled);
    }
    if (m_failures > 0)
        operation.setResult(QString(), true);
    m_operation = nullptr;
    m_running = false;
    emit finished();
}

bool BatchWorker::backUp(const QString& file, BatchLogRow& row)
{
    if (!m_store) {
        row.backup = nrv::texts().word(4) + QStringLiteral("! ") + file;
        fail(row, QStringLiteral("Nincs biztonsági mentés tár."));
        return false;
    }
    BackupRequest request;
    request.file = file;
    request.comment = m_request.group + QLatin1Char(':') + m_request.description;
    // The lookup is by the exact path string. A file found among the open documents is backed up
    // from the bytes held in the request, one that is not found from the disk.
    const auto open = m_request.openDocuments.constFind(file);
    request.fromFile = open == m_request.openDocuments.cend();
    if (!request.fromFile) {
        request.plain = open->bytes;
        request.key = open->key;
        request.defaultKey = open->defaultKey;
    }
    const BackupResult r = BackupJob::make(*m_store, request, m_stop);
    // Closing is no failure of the file: the stop flag is set and the row stays without an error.
    if (r.closing) {
        m_stop = true;
        return false;
    }
    if (!r.written && !r.identical) {
        row.backup = nrv::texts().word(4) + QStringLiteral("! ") + r.target + QStringLiteral(": ") + r.error;
        fail(row, r.error.isEmpty() ? row.backup : r.error);
        return false;
    }
    row.backup = r.target;
    // Nothing new was written as an equal copy exists already, so the row names the newest
    // existing copy instead of the planned target.
    if (r.identical)
        row.backup = BackupPlan::newestCopy(QFileInfo(r.target).path() + QLatin1Char('/'), file) + QStringLiteral(" (változatlan)");
    else if (!r.error.isEmpty()) // the copy is there, its comment is not
        row.result += r.error + QLatin1Char('\n');
    return true;
}

QString BatchWorker::rewrite(const QString& file, BatchLogRow& row)
{
    // Without text operations nothing is read or written here; the file operations get the listed
    // file itself, provided it exists as a regular file.
    if (m_request.textOperations.isEmpty()) {
        if (QFileInfo(file).isFile())
            return file;
        fail(row, QStringLiteral("Az állomány nem található: ") + file);
        return {};
    }
    // Read first: a file that cannot be read is never written.
    const ReadResult read = TextReader::readFile(file);
    if (!read.error.isEmpty()) {
        fail(row, read.error);
        return {};
    }
    QByteArray bytes;
    QString error, note;
    if (!BatchTextConversion::convert(read, m_request.textOperations, bytes, error, &note)) {
        fail(row, error);
        return {};
    }
    // Without a target folder the listed file is the target and is replaced. In a folder the name
    // goes through uniqueFileName(), since listed files from different folders can share a name.
    QString target = file;
    if (!m_request.targetFolder.isEmpty()) {
        if (!makeFolder(m_request.targetFolder, error)) {
            fail(row, error);
            return {};
        }
        target = uniqueFileName(inFolder(m_request.targetFolder, file));
    }
    if (!AtomicFile::write(target, bytes, &error)) {
        fail(row, target + QStringLiteral(": ") + error);
        return {};
    }
    // The conversion's note reaches the row just when the write succeeded.
    row.result += note + QStringLiteral("Mentve: ") + target + QLatin1Char('\n');
    return target;
}

void BatchWorker::copyToFolder(const QString& file, const QString& folder, BatchLogRow& row)
{
    QString error;
    // `error` is still empty when no folder was given, which is how the next line tells that case
    // from a folder that could not be made.
    if (folder.isEmpty() || !makeFolder(folder, error)) {
        fail(row, error.isEmpty() ? QStringLiteral("Nincs megadva a cél könyvtár.") : error);
        return;
    }
    QByteArray bytes;
    if (!TextReader::readBytes(file, 0, bytes, error)) {
        fail(row, file + QStringLiteral(": ") + error);
        return;
    }
    const QString target = uniqueFileName(inFolder(folder, file));
    if (!AtomicFile::write(target, bytes, &error)) {
        fail(row, target + QStringLiteral(": ") + error);
        return;
    }
    row.result += QStringLiteral("Másolva: ") + target + QLatin1Char('\n');
}

void BatchWorker::extractIcon(const QString& file, const QString& size, BatchLogRow& row)
{
    int width = 0, height = 0;
    if (!ProgramIcons::parseSize(size, width, height)) {
        fail(row, QStringLiteral("Érvénytelen méret: ") + size);
        return;
    }
    QByteArray png;
    QString error;
    if (!ProgramIcons::extract(file, width, height, png, error)) {
        fail(row, error);
        return;
    }
    // Into the target folder, else beside the program.
    const QString folder = m_request.targetFolder.isEmpty() ? QFileInfo(file).absolutePath() : m_request.targetFolder;
    if (!makeFolder(folder, error)) {
        fail(row, error);
        return;
    }
    // Just the last suffix is replaced: "tool.1.exe" gives "tool.1.png".
    const QString target = uniqueFileName(QDir(folder).filePath(QFileInfo(file).completeBaseName() + QStringLiteral(".png")));
    if (!AtomicFile::write(target, png, &error)) {
        fail(row, target + QStringLiteral(": ") + error);
        return;
    }
    row.result += QStringLiteral("Ikon: ") + target + QLatin1Char('\n');
}

void BatchWorker::compress(const BatchOperation& operation, const QStringList& files)
{
    BatchLogRow row;
    row.file = operation.value;
    if (files.isEmpty())
        return;
    emit statusChanged(operation.value + QStringLiteral(" - ") + operation.caption + QStringLiteral("..."));
    // Entry names are the files' own names, made unique where two files share one.
    QList<ZipWriter::Entry> entries;
    QSet<QString> names;
    for (const QString& f : files) {
        const QFileInfo info(f);
        QString name = info.fileName();
        // A second "a.txt" becomes "a_1.txt" and a third "a_2.txt"; "x.tar.gz" becomes
        // "x.tar_1.gz", as the number goes before the last suffix. Each try is built from the
        // original name, so numbers do not pile up.
        for (int n = 1; names.contains(name); ++n)
            name = info.completeBaseName() + QStringLiteral("_%1").arg(n)
                + (info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix());
        names.insert(name);
        entries.append({name, f});
    }
    QString error;
    // The tests run from left to right and stop at the first failure: no path, then no folder,
    // then the write itself. An empty `error` therefore means that the path was missing.
    if (operation.value.isEmpty() || !makeFolder(QFileInfo(operation.value).absolutePath(), error)
        || !ZipWriter::write(operation.value, entries, &error))
        fail(row, error.isEmpty() ? QStringLiteral("Nincs megadva a tömörített állomány.") : error);
    else
        row.result = operation.caption + QStringLiteral(": ") + files.join(QStringLiteral(", "));
    emit rowDone(row);
}
