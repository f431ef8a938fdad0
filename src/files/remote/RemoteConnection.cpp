/*
 * Takes requests for a remote site as numbered queue entries and carries them out one by one on a
 * worker thread. The request methods only lock, queue and wake; run() takes the front entry,
 * execute() sends it to its handler, and the handlers report by signals emitted on the worker.
 * m_mutex guards the queue, the running state, the stop flag and the current folder, while the
 * connected and cancel flags are atomics read without it. Except for connect and logout, each
 * command passes ensureConnected() first, which takes the current folder from the server when the
 * session still answers.
 */
#include "RemoteConnection.h"

#include "core/TextTables.h"
#include "files/remote/PasswordRetry.h"
#include "files/remote/SftpClient.h"
#include "files/remote/SftpFileClient.h"
#include "utils/NumberWords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>

namespace {

QString general(int n)
{
    return nrv::texts().general(n);
}
QString connectionWord(int n)
{
    return nrv::texts().word(n);
}

// Folder and name of a remote path: "/a/b.txt" -> "/a", "b.txt"; a bare name sits in "/".
std::pair<QString, QString> splitRemote(const QString& path)
{
    // The result is -1 without a slash and 0 for a file in the root; both mean the folder "/".
    // With -1 the name starts at 0, so it is the whole string, and "/b.txt" gives "/" and "b.txt".
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash <= 0 ? QStringLiteral("/") : path.left(slash);
    return {folder, path.mid(slash + 1)};
}

// The summary of a transfer: "[Letöltés] a, b [12 KB]", with the failed names after "Hiba:".
QString summary(int caption, const QStringList& done, const QStringList& failed, quint64 total)
{
    QString line = QLatin1Char('[') + connectionWord(caption) + QStringLiteral("] ") + done.join(QStringLiteral(", "));
    // With failures the error word leads the line too, so a mixed result is not taken for a
    // success by its first word.
    if (!failed.isEmpty())
        line = connectionWord(4) + QLatin1Char(' ') + line + QStringLiteral("; ") + connectionWord(4) + QStringLiteral(": ")
            + failed.join(QStringLiteral(", "));
    return line + QStringLiteral(" [") + sizeToText(0, qint64(total)) + QLatin1Char(']');
}

} // namespace

// site is copied here, not moved: the arguments are evaluated in no fixed order, so a move could
// empty site.login before the client is built from it.
RemoteConnection::RemoteConnection(Site site, HostKeyApprover& approver, const std::atomic_bool* closing, QObject* parent)
    : RemoteConnection(site, std::make_unique<SftpFileClient>(site.login, approver, closing), closing, parent)
{}

// The folder is taken from m_site, since the parameter is already moved from by then. `closing`
// must not be null and must outlive the connection: it is read without a check.
RemoteConnection::RemoteConnection(Site site, std::unique_ptr<RemoteFileClient> client, const std::atomic_bool* closing, QObject* parent)
    : QObject(parent), m_site(std::move(site)), m_closing(closing), m_client(std::move(client)), m_currentFolder(m_site.startFolder)
{
    // The client gets the address once, before the worker can use it. From then on run() clears
    // the flag for each request and cancelRequest() raises it.
    m_client->setCancelFlag(&m_cancelRunning);
    // Started last, in the body: run() uses the mutex, the queue and the client at once, so they
    // must all exist by now.
    m_worker = std::thread([this] { run(); });
}

RemoteConnection::~RemoteConnection()
{
    {
        std::lock_guard lock(m_mutex);
        // Set under the lock, so that enqueue() adds nothing after the queue is emptied and the
        // worker cannot miss it between its test and its wait. The dropped requests get no
        // requestDone.
        m_stop = true;
        m_queue.clear();
    }
    m_wake.notify_all();
    // The client belongs to the worker until it has ended, so disconnect() must come after the
    // join. Downloads, uploads and deletes look at stopping() between their items, so a long list
    // is cut short.
    m_worker.join();
    m_client->disconnect();
}

QString RemoteConnection::siteName() const
{
    return m_site.login.user + QLatin1Char('@') + m_site.login.host;
}

bool RemoteConnection::isBusy() const
{
    // A request counts from the moment it is queued, so there is no gap between asking for it and
    // its start.
    std::lock_guard lock(m_mutex);
    return m_running || !m_queue.empty();
}

QString RemoteConnection::currentFolder() const
{
    std::lock_guard lock(m_mutex);
    return m_currentFolder;
}

void RemoteConnection::setCurrentFolder(const QString& folder)
{
    // The worker writes the folder while other threads may read it through currentFolder(), hence
    // the lock on both sides.
    std::lock_guard lock(m_mutex);
    m_currentFolder = folder;
}

void RemoteConnection::requestConnect()
{
    enqueue({Command::Connect, {}});
}
void RemoteConnection::requestLogout()
{
    enqueue({Command::Logout, {}});
}
void RemoteConnection::requestList(const QString& folder)
{
    enqueue({Command::List, {folder}});
}
void RemoteConnection::requestDownload(const QStringList& remotePaths, AfterDownload after, const QString& targetFolder)
{
    // The 0 only fills the place of the number, which comes before `after` in Request; enqueue()
    // writes the real one.
    enqueue({Command::Download, remotePaths, 0, after, targetFolder});
}
void RemoteConnection::requestUpload(const QStringList& localFiles, bool deleteAfter)
{
    Request request{Command::Upload, localFiles};
    request.deleteAfter = deleteAfter;
    enqueue(request);
}
void RemoteConnection::requestDelete(const QStringList& remotePaths)
{
    enqueue({Command::Delete, remotePaths});
}

void RemoteConnection::requestFileCommand(FileOperation operation, const QString& name, const QString& newName)
{
    // The operation travels as text in the first item: a rename is queued as {"4", name, newName},
    // and execute() turns the "4" back into the enum.
    enqueue({Command::FileCommand, {QString::number(int(operation)), name, newName}});
}

quint64 RemoteConnection::lastRequest() const
{
    // Read right after a request method, this is the number of that request, provided no other
    // thread queues one in between. Numbers start at 1, so 0 means nothing was asked yet.
    std::lock_guard lock(m_mutex);
    return m_lastRequest;
}

void RemoteConnection::enqueue(Request request)
{
    bool busy = false;
    {
        // The lock ends with this block, before logLine is emitted: a directly connected receiver
        // may call isBusy() or currentFolder(), which take the same mutex, and it is not
        // recursive.
        std::lock_guard lock(m_mutex);
        if (m_stop)
            return;
        // Worked out before the push, or the new request would count itself and each one would be
        // announced as waiting.
        busy = m_running || !m_queue.empty();
        request.number = ++m_lastRequest;
        m_queue.push_back(std::move(request));
    }
    // The request waits its turn; the user sees that it was taken.
    if (busy)
        emit logLine(QStringLiteral("A kapcsolat foglalt: a kérés a futó művelet után következik."), Progress);
    // The push was made under the lock, so a worker not yet waiting finds the request when it
    // tests its condition, and a waiting one is woken here.
    m_wake.notify_one();
}

void RemoteConnection::cancelRequest(quint64 number)
{
    std::optional<Request> dropped;
    {
        // run() moves a request from the queue to the running state under this same lock, so a
        // number is found either waiting or running, never lost between the two. A number found in
        // neither place has ended or never existed, and nothing happens.
        std::lock_guard lock(m_mutex);
        const auto waiting = std::find_if(m_queue.begin(), m_queue.end(), [number](const Request& r) { return r.number == number; });
        if (waiting != m_queue.end()) {
            dropped = *waiting;
            m_queue.erase(waiting);
        } else if (m_running && m_runningNumber == number) {
            m_cancelRunning = true;
        }
    }
    if (!dropped)
        return;
    // Only a dropped upload shows these names, without their folders: "/tmp/a.txt" is logged as
    // "a.txt".
    QStringList names;
    for (const QString& item : dropped->items)
        names << QFileInfo(item).fileName();
    emit logLine(dropped->command == Command::Upload ? QLatin1Char('[') + connectionWord(143) + QStringLiteral("] ")
                         + names.join(QStringLiteral(", ")) + QLatin1Char(' ') + connectionWord(112)
                                                     : connectionWord(112),
                 Partial);
    // A dropped request ends with the same two signals as one that ran, so whoever waits for its
    // number gets an answer. They are emitted on the calling thread, not on the worker.
    emit commandFinished(int(dropped->command), false);
    emit requestDone(number, false);
}

bool RemoteConnection::stopping() const
{
    std::lock_guard lock(m_mutex);
    // A cancel is not counted here: it is meant for one request, while these two flags concern the
    // whole connection.
    return m_stop || m_closing->load();
}

void RemoteConnection::run()
{
    for (;;) {
        Request request;
        {
            std::unique_lock lock(m_mutex);
            // The condition covers false wakes, and requests queued while the worker was busy and
            // not waiting. m_stop is tested first afterwards, so it wins over anything still
            // queued.
            m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            if (m_stop)
                return;
            request = m_queue.front();
            m_queue.pop_front();
            m_running = true;
            m_runningNumber = request.number;
            // Cleared in the same locked step that makes the request the running one. A late
            // cancel of the previous request thus cannot hit this one, and a cancel for this one
            // cannot be wiped out.
            m_cancelRunning = false;
        }
        bool ok = false;
        // Once the closing flag is up, requests are still taken out and reported as failed, but
        // the server is not touched. The loop itself ends only by m_stop.
        if (!m_closing->load())
            ok = execute(request);
        {
            std::lock_guard lock(m_mutex);
            // Cleared before the signals, so a receiver that asks isBusy() about the finished
            // request does not find that same request still running.
            m_running = false;
        }
        emit commandFinished(int(request.command), ok);
        emit requestDone(request.number, ok);
    }
}

bool RemoteConnection::execute(const Request& request)
{
    switch (request.command) {
    case Command::Connect:
        // Asking for a connect on a live session only lists the current folder again, which is
        // what an empty argument to list() means.
        return m_connected ? list(QString()) : connectAndList();
    // Logout skips ensureConnected(), which would otherwise make a lost session again just to end
    // it.
    case Command::Logout:
        logout();
        return true;
    case Command::List:
        // value(0) yields an empty string for an empty list instead of failing, and so lists the
        // current folder.
        return ensureConnected() && list(request.items.value(0));
    case Command::Download:
        return ensureConnected() && download(request.items, request.after, request.targetFolder);
    case Command::Upload:
        return ensureConnected() && upload(request.items, request.deleteAfter);
    case Command::Delete:
        return ensureConnected() && remove(request.items);
    case Command::FileCommand:
        return ensureConnected()
            && fileCommand(FileOperation(request.items.value(0).toInt()), request.items.value(1), request.items.value(2));
    }
    return false;
}

bool RemoteConnection::connectSession()
{
    emit logLine(general(33), Progress);
    try {
        // A failure is logged and signalled in the catch below, so callers only pass the false on
        // and need no message of their own.
        PasswordRetry::connect(*m_client, m_site.passwordRetry, m_site.login);
    } catch (const RemoteError& error) {
        m_connected = false;
        emit logLine(general(31) + QStringLiteral(": ") + error.message(), Error);
        emit connectionChanged(false);
        return false;
    }
    m_connected = true;
    emit logLine(general(32), Progress);
    emit connectionChanged(true);
    return true;
}

bool RemoteConnection::connectAndList()
{
    if (!connectSession())
        return false;
    // The first connect shows the start folder; a later one the folder shown before.
    const QString folder = m_connectedBefore ? currentFolder() : m_site.startFolder;
    // Set only after a session was made, so a failed first try still leads to the start folder
    // next time. With the start folder "/www", a user who moved to "/www/img" and logged out comes
    // back to "/www/img".
    m_connectedBefore = true;
    return list(folder);
}

void RemoteConnection::logout()
{
    emit logLine(general(30), Progress);
    m_client->disconnect();
    // m_currentFolder is kept on purpose of the next connect, which lists it again.
    m_connected = false;
    emit connectionChanged(false);
    emit logLine(general(29), Progress);
}

bool RemoteConnection::ensureConnected()
{
    if (stopping())
        return false;
    if (m_connected) {
        try {
            // One call does two jobs: an answer proves that the session lives, and it brings
            // m_currentFolder in line with the server. A failure is no error yet, as a new session
            // is tried below.
            setCurrentFolder(m_client->currentDir());
            return true;
        } catch (const RemoteError&) {
            emit logLine(general(11), Partial);
        }
    }
    m_connected = false;
    // A new session leaves m_currentFolder as it was, so names are still resolved against the
    // folder shown before.
    return connectSession();
}

bool RemoteConnection::list(const QString& folder)
{
    QString shown;
    QVector<RemoteEntry> attributes;
    // Fixed before the loop, because ensureConnected() may overwrite m_currentFolder and the
    // second try must aim at the same folder. It stays empty when no folder is known yet; then
    // changeDir() is skipped and the folder the server chose is listed.
    const QString target = folder.isEmpty() ? currentFolder() : folder;
    emit logLine(general(274).replace(QStringLiteral("%s"), target.isEmpty() ? QStringLiteral("/") : target), Progress);
    // One more try after a lost session was made again.
    for (int attempt = 0;; ++attempt) {
        try {
            if (!target.isEmpty())
                m_client->changeDir(target);
            // Asked back from the server because the target may be relative: from "/a/b" the
            // target ".." is shown as "/a".
            shown = m_client->currentDir();
            attributes = m_client->listDir(shown);
            break;
        } catch (const RemoteError& error) {
            // Any error gets the second try, not just a lost session. A folder that does not exist
            // fails again on attempt 1 and is reported then.
            if (attempt == 0 && !stopping() && ensureConnected())
                continue;
            emit logLine(nrv::texts().message(2) + QStringLiteral(" [") + connectionWord(7) + QStringLiteral("] : \n") + error.message(),
                         Error);
            return false;
        }
    }
    setCurrentFolder(shown);
    QVector<RemoteEntry> folders;
    QVector<RemoteEntry> files;
    for (const RemoteEntry& entry : attributes) {
        if (entry.name == QLatin1String(".") || (entry.name == QLatin1String("..") && shown == QLatin1String("/")))
            continue;
        // ".." is the way up; any other name must be a plain one.
        if (entry.name != QLatin1String("..") && !WorkingCopyPath::isSafeName(entry.name)) {
            // The entry is left out but the rest of the listing goes on. Its name would later
            // become part of a local path in download().
            emit logLine(WorkingCopyPath::refusal(entry.name), Partial);
            continue;
        }
        (entry.folder ? folders : files).push_back(entry);
    }
    // QString compares by character code, not by language, so "B.txt" comes before "a.txt".
    // Folders and files are sorted apart and joined with the folders in front.
    const auto byName = [](const RemoteEntry& a, const RemoteEntry& b) { return a.name < b.name; };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    emit listed(shown, folders + files);
    return true;
}

WorkingCopyPath::Result RemoteConnection::workingCopyOf(const QString& remotePath) const
{
    // Reads only m_site, which is const, so it needs no lock on whichever thread it is called.
    return WorkingCopyPath::localPath(m_site.workingRoot, m_site.login.user, m_site.login.host, remotePath);
}

QString RemoteConnection::remotePathOf(const QString& localCopy) const
{
    const auto site = WorkingCopyPath::siteFolder(m_site.workingRoot, m_site.login.user, m_site.login.host);
    // Cleaning folds ".." before the prefix test: with the site folder "/w/s", "/w/s/../x" becomes
    // "/w/x" and is seen to lie outside.
    const QString local = QDir::cleanPath(QFileInfo(localCopy).absoluteFilePath());
    // The slash is part of the test, or "/w/s2/a.txt" would pass for a file under "/w/s".
    if (!site.ok() || !local.startsWith(site.path + QLatin1Char('/')))
        return {};
    // The cut keeps the slash, which makes the result absolute: "/w/s/a/b.txt" gives "/a/b.txt".
    return local.mid(site.path.size());
}

bool RemoteConnection::download(const QStringList& remotePaths, AfterDownload after, const QString& targetFolder)
{
    QStringList done;
    QStringList failed;
    QStringList localFiles;
    quint64 total = 0;
    for (qsizetype i = 0; i < remotePaths.size() && !stopping(); ++i) {
        const QString& remote = remotePaths[i];
        const QString name = splitRemote(remote).second;
        WorkingCopyPath::Result local;
        if (targetFolder.isEmpty()) {
            local = workingCopyOf(remote);
        } else if (!WorkingCopyPath::isSafeName(name)) {
            local.error = WorkingCopyPath::refusal(name);
        } else {
            // localFiles holds only what this request has already fetched, so a name whose earlier
            // download failed is still free for a later path.
            local.path = QDir::cleanPath(targetFolder) + QLatin1Char('/') + name;
            // Same names from different folders would overwrite each other: the later is refused.
            if (localFiles.contains(local.path))
                local.error = QStringLiteral("ugyanilyen nevű állomány már ide került");
        }
        if (!local.ok()) {
            failed << name + QStringLiteral(" (") + local.error + QLatin1Char(')');
            continue;
        }
        try {
            const quint64 size = m_client->fileSize(remote);
            // The counter is filled in on its own piece of text, so a file name containing "%1" is
            // not changed by arg(). The first of three files shows (1/3).
            emit logLine(general(198).replace(QStringLiteral("%s"), name) + QStringLiteral(" [") + sizeToText(0, qint64(size))
                             + QStringLiteral("] (%1/%2)").arg(i + 1).arg(remotePaths.size()),
                         Progress);
            // The error is thrown into the catch below, so a folder that cannot be made fails this
            // one file and the loop goes on.
            if (!QDir().mkpath(QFileInfo(local.path).absolutePath()))
                throw RemoteError(QStringLiteral("A mappa nem hozható létre: ") + QFileInfo(local.path).absolutePath());
            total += m_client->download(remote, local.path);
            done << remote;
            localFiles << local.path;
        } catch (const RemoteError& error) {
            failed << name + QStringLiteral(" (") + error.message() + QLatin1Char(')');
            // The result is not needed: without a session the next file fails by itself and is
            // listed with its own reason.
            ensureConnected();
        }
    }
    QString line = summary(61, done, failed, total);
    if (!targetFolder.isEmpty())
        line += QStringLiteral(" > ") + targetFolder;
    emit logLine(line, failed.isEmpty() ? Success : Partial);
    // Sent after a partial failure too, with only the files that arrived.
    if (!localFiles.isEmpty())
        emit downloaded(localFiles, int(after));
    return failed.isEmpty();
}

bool RemoteConnection::upload(const QStringList& localFiles, bool deleteAfter)
{
    QStringList done;
    QStringList failed;
    quint64 total = 0;
    for (qsizetype i = 0; i < localFiles.size() && !stopping(); ++i) {
        const QString& local = localFiles[i];
        const QFileInfo info(local);
        // Cancelled: what was not sent yet stays unsent.
        if (m_cancelRunning) {
            // The names are still collected, so the closing log line tells which files were not
            // sent.
            failed << info.fileName();
            continue;
        }
        if (!info.isFile()) {
            failed << nrv::texts().message(26) + QStringLiteral(" \"") + local + QLatin1Char('"');
            continue;
        }
        // A working copy goes back where its path says; any other file to the current folder.
        QString remote = remotePathOf(local);
        // remotePathOf() is empty for a file outside the site's folder, which is how the two cases
        // are told apart.
        if (remote.isEmpty())
            remote = SftpClient::joinPath(currentFolder(), info.fileName());
        const QString folder = splitRemote(remote).first;
        emit logLine(general(10).replace(QStringLiteral("%s"), info.fileName()) + QStringLiteral(" [") + sizeToText(0, info.size())
                         + QStringLiteral("] (%1/%2)").arg(i + 1).arg(localFiles.size()),
                     Progress);
        try {
            // A working copy may belong to a folder the site does not have, so it is made before
            // the transfer.
            if (!m_client->fileExists(folder))
                m_client->makeDir(folder);
            // The client takes only the folder and names the remote file after the local one,
            // which gives the path in `remote` again: "/a/b.txt" goes to "/a" as "b.txt".
            total += m_client->upload(local, folder);
            done << remote;
            // Reached only when upload() did not throw, so the local file is not deleted before
            // its bytes are on the site.
            if (deleteAfter)
                QFile::remove(local);
        } catch (const RemoteError& error) {
            // The local copy stays; a later request may send it again.
            failed << info.fileName()
                    + (error.kind() == RemoteError::Kind::Cancelled ? QString()
                                                                    : QStringLiteral(" (") + error.message() + QLatin1Char(')'));
            ensureConnected();
        }
    }
    // A cancel before anything was sent gets the short line that cancelRequest() writes for a
    // waiting upload. If some files had gone, the full summary tells both halves.
    if (m_cancelRunning && done.isEmpty())
        emit logLine(QLatin1Char('[') + connectionWord(143) + QStringLiteral("] ") + failed.join(QStringLiteral(", ")) + QLatin1Char(' ')
                         + connectionWord(112),
                     Partial);
    else
        emit logLine(summary(143, done, failed, total), failed.isEmpty() ? Success : m_cancelRunning ? Partial : Error);
    if (!done.isEmpty())
        emit uploaded(done);
    return failed.isEmpty();
}

bool RemoteConnection::remove(const QStringList& remotePaths)
{
    bool ok = true;
    for (const QString& remote : remotePaths) {
        // Returns false even if everything so far went well, since the remaining paths were not
        // deleted.
        if (stopping())
            return false;
        try {
            // A folder goes alone: its contents are not removed first. A link is removed itself,
            // never what it points to.
            if (m_client->isFolder(remote))
                m_client->removeDir(remote);
            else
                m_client->deleteFile(remote);
            emit logLine(QLatin1Char('[') + connectionWord(18) + QStringLiteral("] ") + remote, Success);
        } catch (const RemoteError& error) {
            ok = false;
            emit logLine(connectionWord(4) + QStringLiteral(" [") + connectionWord(18) + QStringLiteral("] ") + remote
                             + QStringLiteral(" : ") + error.message(),
                         Error);
            ensureConnected();
        }
    }
    return ok;
}

QString RemoteConnection::inCurrentFolder(const QString& name) const
{
    // Works on a copy, as replace() changes the string in place. "sub\a.txt" becomes "sub/a.txt"
    // and is joined to the current folder, while "\a.txt" becomes "/a.txt" and counts as absolute.
    const QString path = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path.startsWith(QLatin1Char('/')) ? path : SftpClient::joinPath(currentFolder(), path);
}

bool RemoteConnection::fileCommand(FileOperation operation, const QString& name, const QString& newName)
{
    const QString path = inCurrentFolder(name);
    const int caption = operation == FileOperation::Rename ? 8 : operation == FileOperation::Remove ? 18 : 115;
    try {
        switch (operation) {
        case FileOperation::MakeFolder:
            // A path that exists is left alone and the command still counts as done, unlike
            // MakeFile, which refuses it.
            if (!m_client->fileExists(path))
                m_client->makeDir(path);
            break;
        case FileOperation::MakeFile:
            // Checked first because the upload below would replace a file of that name with an
            // empty one.
            if (m_client->fileExists(path))
                throw RemoteError(QStringLiteral("már létezik"));
            else {
                // An empty file of that name, sent from a private folder made fresh for it (0700,
                // a name nobody can foresee), so no one else's file or link can stand there.
                QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/norvane-new-XXXXXX"));
                if (!scratch.isValid())
                    throw RemoteError(QStringLiteral("Nem hozható létre ideiglenes mappa: ") + scratch.errorString());
                // The scratch file must bear the final name, since upload() names the remote file
                // after it. QTemporaryDir removes the folder and the file when the block is left,
                // also by an exception.
                QFile file(scratch.filePath(splitRemote(path).second));
                if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                    throw RemoteError(file.errorString());
                file.close();
                m_client->upload(file.fileName(), splitRemote(path).first);
            }
            break;
        case FileOperation::Rename:
            // Both names are resolved the same way, so a new name with a path in it can point to
            // another folder.
            m_client->rename(path, inCurrentFolder(newName));
            break;
        case FileOperation::Remove: {
            if (m_client->isFolder(path))
                m_client->removeDir(path);
            else
                m_client->deleteFile(path);
            break;
        }
        }
    } catch (const RemoteError& error) {
        emit logLine(connectionWord(4) + QStringLiteral(" [") + connectionWord(caption) + QStringLiteral("] ") + path + QStringLiteral(" :")
                         + error.message(),
                     Error);
        // The session is not tested here; ensureConnected() does that at the start of the next
        // command that needs it.
        return false;
    }
    QString done = QLatin1Char('[') + connectionWord(caption) + QStringLiteral("] ") + path;
    if (operation == FileOperation::Rename)
        done += QStringLiteral(" > ") + inCurrentFolder(newName);
    emit logLine(done, Success);
    // The folder shown is listed again when the command changed it.
    if (splitRemote(path).first == currentFolder()
        || (operation == FileOperation::Rename && splitRemote(inCurrentFolder(newName)).first == currentFolder()))
        list(QString());
    // The outcome of the new listing does not count, as the command itself has succeeded.
    return true;
}
