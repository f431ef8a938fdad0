#pragma once
// The host-key questions of the connections' workers, answered on the main thread: a worker
// that meets an unknown server key waits until the user has accepted or refused its
// fingerprint. Nothing is accepted without an answer: a shutdown, or a prompt cancelled while
// it waits, counts as a refusal. A key that differs from the one on record is never offered:
// the user is warned in a box with the recorded and the new fingerprint, and the worker refuses
// the connection once the box is closed.
#include "files/remote/MainThreadQuestion.h"
#include "platform/SshSubsystemChannel.h"

#include <QObject>

#include <atomic>
#include <functional>

class HostKeyPrompt : public HostKeyApprover
{
public:
    // `ask` runs on the main thread (the thread of `context`) and gives the user's answer.
    HostKeyPrompt(QObject* context, std::function<bool(const HostKeyFacts&)> ask, const std::atomic_bool* closing);
    bool acceptUnknownHostKey(const HostKeyFacts& key) override;
    void hostKeyChanged(const HostKeyFacts& key, const QString& knownHostsFile) override;
    // Waiting workers get a refusal, and so does every later question.
    void cancel() { m_question.cancel(); }

    // The question the user sees: host, key type and SHA-256 fingerprint.
    static QString questionText(const HostKeyFacts& key);
    // The warning of a changed key: the keys on record ("<type> SHA256:..."), the new one, and
    // what the user may do about it.
    static QString changedKeyText(const HostKeyFacts& key, const QStringList& recorded, const QString& knownHostsFile);
    // The main-thread dialog.
    static bool askUser(const HostKeyFacts& key);

private:
    std::function<bool(const HostKeyFacts&)> m_ask;
    MainThreadQuestion m_question;
};
