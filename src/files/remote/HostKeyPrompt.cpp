#include "HostKeyPrompt.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

// One question in flight: the worker waits on it, the main thread answers it.
struct PendingAnswer
{
    std::mutex mutex;
    std::condition_variable answered;
    bool done = false;
    bool accepted = false;
};

} // namespace

HostKeyPrompt::HostKeyPrompt(QObject* context, std::function<bool(const HostKeyFacts&)> ask, const std::atomic_bool* closing)
    : m_context(context), m_ask(std::move(ask)), m_closing(closing)
{}

QString HostKeyPrompt::questionText(const HostKeyFacts& key)
{
    const QString place = key.port == 22 ? key.host : QStringLiteral("[%1]:%2").arg(key.host).arg(key.port);
    return QStringLiteral("A kiszolgáló (%1) kulcsa még nem ismert.\n\nKulcs típusa: %2\nUjjlenyomat: %3\n\n"
                          "Csak akkor fogadd el, ha biztosan ez a kiszolgáló kulcsa. Elfogadod, és megjegyzed?")
        .arg(place, key.keyType, key.fingerprint);
}

bool HostKeyPrompt::askUser(const HostKeyFacts& key)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Ismeretlen kiszolgálókulcs"), questionText(key),
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool HostKeyPrompt::acceptUnknownHostKey(const HostKeyFacts& key)
{
    if (m_cancelled || m_closing->load())
        return false;
    if (QThread::currentThread() == m_context->thread())
        return m_ask(key);
    auto pending = std::make_shared<PendingAnswer>();
    QMetaObject::invokeMethod(
        m_context,
        [this, pending, key] {
            const bool accepted = !m_cancelled && !m_closing->load() && m_ask(key);
            std::lock_guard lock(pending->mutex);
            pending->accepted = accepted;
            pending->done = true;
            pending->answered.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(pending->mutex);
    // The worker stops waiting at shutdown; the dialog's late answer then reaches no one.
    while (!pending->done) {
        if (m_cancelled || m_closing->load())
            return false;
        pending->answered.wait_for(lock, std::chrono::milliseconds(100));
    }
    return pending->accepted;
}
