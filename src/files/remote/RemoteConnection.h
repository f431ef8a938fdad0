#pragma once
// One connection to a remote site (user@host) over SFTP or FTP. A worker thread of its own runs the
// commands one at a time, in the order they were asked: connect, log out, list, download,
// upload, delete. A request made while another runs waits its turn, and the log says so; none
// is dropped. Results reach the main thread as signals, queued to the receivers there; nothing
// here touches a widget. Before each command, and after an entry that failed, a lost session
// is found and made again. The closing flag ends the worker after the current step.
#include "core/ProcessFlags.h"
#include "files/remote/RemoteFileClient.h"
#include "files/remote/WorkingCopyPath.h"
#include "platform/SshSubsystemChannel.h"

#include <QObject>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

class PasswordRetry;

class RemoteConnection : public QObject
{
    Q_OBJECT
public:
    enum class Command { Connect = 1, Logout, List, Download, Upload, Delete, FileCommand };
    // The file commands of the page, run on the worker like the rest: a name of the current
    // folder (or a path) made a folder or an empty file, renamed, or deleted.
    enum class FileOperation { MakeFolder = 2, MakeFile = 3, Rename = 4, Remove = 5 };
    // What becomes of downloaded files on the main thread.
    enum class AfterDownload { OpenInEditor = 0, OpenWithProgram, InsertContents, Keep };
    // Levels of a log line: progress, success, partial failure, error.
    enum Level { Progress = 0, Success = 1, Partial = 2, Error = 3 };

    struct Site
    {
        SshLogin login;      // host, port and user name the site; the client holds the rest
        QString workingRoot; // the remote-copies folder
        QString startFolder; // listed by the first connect; empty: the login folder
        // Asks a refused password again; none: a refusal ends the connect. Outlives the connection.
        PasswordRetry* passwordRetry = nullptr;
    };

    // An SFTP connection; the approver is asked on the worker thread and must outlive it.
    RemoteConnection(Site site, HostKeyApprover& approver, const std::atomic_bool* closing = &nrv::closingFlag, QObject* parent = nullptr);
    // A connection over the given client (SFTP or FTP), used on the worker only.
    RemoteConnection(Site site, std::unique_ptr<RemoteFileClient> client, const std::atomic_bool* closing = &nrv::closingFlag,
                     QObject* parent = nullptr);
    ~RemoteConnection() override; // waits for the running command, drops the waiting ones

    QString siteName() const;
    bool isConnected() const { return m_connected; }
    bool isBusy() const;
    QString currentFolder() const;

    void requestConnect();
    void requestLogout();
    // ".." lists the parent of the current folder; empty the current folder.
    void requestList(const QString& folder);
    // Into the working copies, or into `targetFolder` when one is given (each name once).
    void requestDownload(const QStringList& remotePaths, AfterDownload after = AfterDownload::OpenInEditor,
                         const QString& targetFolder = {});
    // With deleteAfter a local file that reached the site is deleted.
    void requestUpload(const QStringList& localFiles, bool deleteAfter = false);
    void requestDelete(const QStringList& remotePaths);
    void requestFileCommand(FileOperation operation, const QString& name, const QString& newName = {});
    // Each request has a number, handed back by requestDone when it ended.
    quint64 lastRequest() const;
    // Drops a request still waiting its turn (requestDone says false), or stops the one under
    // way between its chunks (an upload's part is taken off the server); a request already
    // done is left alone.
    void cancelRequest(quint64 number);

    // The working copy of a remote path, refused when the path would leave the site's folder.
    WorkingCopyPath::Result workingCopyOf(const QString& remotePath) const;
    // The remote path a working copy stands for; empty for a file outside the site's folder.
    QString remotePathOf(const QString& localCopy) const;

signals:
    void logLine(const QString& text, int level);
    void listed(const QString& folder, const QVector<RemoteEntry>& entries);
    void downloaded(const QStringList& localFiles, int after);
    void uploaded(const QStringList& remotePaths);
    void connectionChanged(bool connected);
    void commandFinished(int command, bool ok);
    void requestDone(quint64 request, bool ok);

private:
    struct Request
    {
        Command command;
        QStringList items;
        quint64 number = 0;
        AfterDownload after = AfterDownload::OpenInEditor;
        QString targetFolder;
        bool deleteAfter = false;
    };

    void enqueue(Request request);
    void run();
    bool execute(const Request& request);
    bool connectSession();
    bool connectAndList();
    void logout();
    bool ensureConnected();
    bool list(const QString& folder);
    bool download(const QStringList& remotePaths, AfterDownload after, const QString& targetFolder);
    bool upload(const QStringList& localFiles, bool deleteAfter);
    bool remove(const QStringList& remotePaths);
    bool fileCommand(FileOperation operation, const QString& name, const QString& newName);
    QString inCurrentFolder(const QString& name) const;
    bool stopping() const;
    void setCurrentFolder(const QString& folder);

    const Site m_site;
    const std::atomic_bool* m_closing;
    std::unique_ptr<RemoteFileClient> m_client; // used by the worker only
    std::atomic_bool m_connected{false};
    bool m_connectedBefore = false;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Request> m_queue;
    bool m_running = false; // a command is under way
    quint64 m_runningNumber = 0;
    std::atomic_bool m_cancelRunning{false}; // read by the client on the worker
    bool m_stop = false;
    quint64 m_lastRequest = 0;
    QString m_currentFolder;
    std::thread m_worker;
};
