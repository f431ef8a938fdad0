#pragma once
// One running program per user, program folder and display. The first start serves a local
// socket in the user's private runtime folder from a thread of its own, so a later start gets
// its answer at once even while the main window is still being built; the names that arrive wait
// in a queue until the window takes them. A later start hands its parameters over as
// length-checked records and counts as handed over only once the running program has answered
// that it holds them; otherwise it runs a program of its own. A lock file beside the socket
// makes simultaneous starts take turns, so exactly one of them becomes the instance.
// Only peers of the same user are served.
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <memory>

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    enum class Role {
        HandedOver, // a running program took the parameters: this process ends
        First,      // this process is the instance and serves later starts
        Alone,      // no socket could be had: the program runs without the hand-over
    };

    // `programDir` is the program folder this start uses (`--data`).
    explicit SingleInstance(const QString& programDir, QObject* parent = nullptr);
    ~SingleInstance() override;

    // "<runtime folder>/NRV_IS_RUNNING-<uid>-<instance>", where the instance is named by the
    // program folder and the display; the folder is $XDG_RUNTIME_DIR when it is ours and private,
    // else a private folder of our own under the temporary folder. Empty when no safe folder can
    // be had.
    static QString serverPath(const QString& programDir, const QString& display = currentDisplay());
    // The display this process shows its windows on ("wayland:wayland-0", "x11::0"; "" for none).
    static QString currentDisplay();

    // Takes the start lock, hands `parameters` to a running instance and answers HandedOver when
    // it acknowledged them; else listens. A parameter too long to hand over is left out and
    // added to `skipped`.
    Role start(const QStringList& parameters, QStringList* skipped = nullptr);

    // True only when the program serving `path` answered that it holds every parameter sent.
    static bool handOver(const QString& path, const QStringList& parameters, int timeoutMs = 10000, QStringList* skipped = nullptr);

    // Becomes the instance (taking over a socket nobody answers on). False when it cannot.
    bool listen();
    bool isListening() const;
    // Stops serving. Names acknowledged before stay for takeNames().
    void close();

    // The names handed over since the last call, in the order they arrived.
    QStringList takeNames();

signals:
    // Names are queued (sent from the serving thread; connect with a receiver in the main thread).
    void namesWaiting();
    // A later start handed over (with or without names): bring the window to the front.
    void raiseRequested();

private:
    class Server;
    void accept(const QStringList& names);

    QString m_path;
    std::unique_ptr<Server> m_server;
    QMutex m_mutex;
    QStringList m_queue;
};

// User id of the process at the other end of a local socket; -1 when unknown.
long long peerUid(qintptr socketDescriptor);
