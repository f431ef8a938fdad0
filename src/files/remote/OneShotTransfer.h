#pragma once
// One file moved between a site and its working copy without a connection page: a worker of
// its own connects, downloads or uploads, disconnects and ends. A download goes into the
// working copy only when every byte arrived; an upload of a file that is not there is an
// error. A cancelled transfer stops between its chunks and leaves the site as it was (an
// upload's part is removed); it never reports success. The count of transfers under way is
// kept for everyone to read.
#include "core/ProcessFlags.h"
#include "files/remote/RemoteFileClient.h"
#include "platform/SshSubsystemChannel.h"

#include <QObject>

#include <atomic>
#include <memory>
#include <thread>

class PasswordRetry;

class OneShotTransfer : public QObject
{
    Q_OBJECT
public:
    enum class Direction { Download, Upload };
    struct Job
    {
        Direction direction = Direction::Download;
        SshLogin login;      // host and user name the site
        QString remotePath;  // "/" separated
        QString localFile;   // the file to upload
        QString workingRoot; // the remote-copies folder
        // Asks a refused password again; none: a refusal ends the transfer. Outlives the transfer.
        PasswordRetry* passwordRetry = nullptr;
    };

    // The client (SFTP or FTP) is used on the transfer's worker only.
    OneShotTransfer(Job job, std::unique_ptr<RemoteFileClient> client, const std::atomic_bool* closing = &nrv::closingFlag,
                    QObject* parent = nullptr);
    ~OneShotTransfer() override; // waits for the worker
    // Counted from here; connect to the signals first. Once: a second call does nothing.
    void start();
    // Stops the transfer: one not begun yet ends without connecting, one under way stops
    // between its chunks. Any time, from the owner's thread.
    void cancel() { m_cancel = true; }

    static int running() { return s_running.load(); }

signals:
    void status(const QString& text, int level);
    // The working copy of a download, or the uploaded file; `ok` only when the site has it.
    void finished(bool ok, const QString& localFile);

private:
    void run();

    const Job m_job;
    std::unique_ptr<RemoteFileClient> m_client;
    const std::atomic_bool* m_closing;
    std::atomic_bool m_cancel{false}; // read by the client on the worker
    bool m_started = false;
    std::thread m_worker;
    static inline std::atomic_int s_running{0};
};
