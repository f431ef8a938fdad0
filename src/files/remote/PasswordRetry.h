#pragma once
// A password the site refused, asked again: the worker that met the refusal waits while the
// user types a new one on the main thread, and logs in with it. A cancelled question, or a
// shutdown, ends the login with the refusal.
#include "files/remote/MainThreadQuestion.h"
#include "files/remote/RemoteFileClient.h"
#include "platform/SshSubsystemChannel.h"

#include <QObject>

#include <atomic>
#include <functional>

class PasswordRetry
{
public:
    // `ask` runs on the main thread (the thread of `context`): a new password for the login, false
    // when the user cancelled.
    using Ask = std::function<bool(const SshLogin& login, QString& password)>;
    PasswordRetry(QObject* context, Ask ask, const std::atomic_bool* closing) : m_ask(std::move(ask)), m_question(context, closing) {}

    // Connects the client; each refused password is asked again until the login succeeds or the
    // user cancels (then the refusal is thrown). Without a retry a refusal is thrown at once.
    static void connect(RemoteFileClient& client, PasswordRetry* retry, const SshLogin& login);
    // Waiting workers get a cancel, and so does every later question.
    void cancel() { m_question.cancel(); }

private:
    Ask m_ask;
    MainThreadQuestion m_question;
};
