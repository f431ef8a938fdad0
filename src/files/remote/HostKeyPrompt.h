#pragma once
// The host-key question of the connections' workers, answered on the main thread: a worker
// that meets an unknown server key waits until the user has accepted or refused its
// fingerprint. Nothing is accepted without an answer: a shutdown, or a prompt cancelled while
// it waits, counts as a refusal.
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
    // Waiting workers get a refusal, and so does every later question.
    void cancel() { m_cancelled = true; }

    // The question the user sees: host, key type and SHA-256 fingerprint.
    static QString questionText(const HostKeyFacts& key);
    // The main-thread dialog.
    static bool askUser(const HostKeyFacts& key);

private:
    QObject* m_context;
    std::function<bool(const HostKeyFacts&)> m_ask;
    const std::atomic_bool* m_closing;
    std::atomic_bool m_cancelled{false};
};
