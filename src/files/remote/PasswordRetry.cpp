#include "PasswordRetry.h"

#include <memory>

void PasswordRetry::connect(RemoteFileClient& client, PasswordRetry* retry, const SshLogin& login)
{
    for (;;) {
        try {
            client.connect();
            return;
        } catch (const RemoteError& error) {
            if (error.kind() != RemoteError::Kind::LoginRefused || !retry)
                throw;
            // Owned by both sides: a worker that stopped waiting leaves the answer to the question.
            auto password = std::make_shared<QString>();
            if (!retry->m_question.ask([retry, login, password] { return retry->m_ask(login, *password); }))
                throw;
            client.setPassword(*password);
        }
    }
}
