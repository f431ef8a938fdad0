/*
 * Puts a connection's host-key questions into words and shows them as dialogs. Both overrides hand
 * a function to m_question, which runs it on the main thread while a calling worker waits. For an
 * unknown key the answer goes back to the caller; for a changed key it is dropped.
 */
#include "HostKeyPrompt.h"

#include "core/messages/Messages.h"
#include "files/remote/KnownHostsFile.h"

#include <QApplication>
#include <QMessageBox>

namespace {

QString placeOf(const HostKeyFacts& key)
{
    // The same form as in a known-hosts file: "host" on port 22, "[host]:2222" on another port.
    return key.port == 22 ? key.host : QStringLiteral("[%1]:%2").arg(key.host).arg(key.port);
}

} // namespace

HostKeyPrompt::HostKeyPrompt(QObject* context, std::function<bool(const HostKeyFacts&)> ask, const std::atomic_bool* closing)
    : m_ask(std::move(ask)), m_question(context, closing)
{}

QString HostKeyPrompt::questionText(const HostKeyFacts& key)
{
    // One arg call with all the texts fills the places in a single pass, so a "%2" inside a host
    // name is not filled in turn.
    return QStringLiteral("A kiszolgáló (%1) kulcsa még nem ismert.\n\nKulcs típusa: %2\nUjjlenyomat: %3\n\n"
                          "Csak akkor fogadd el, ha biztosan ez a kiszolgáló kulcsa. Elfogadod, és megjegyzed?")
        .arg(placeOf(key), key.keyType, key.fingerprint);
}

QString HostKeyPrompt::changedKeyText(const HostKeyFacts& key, const QStringList& recorded, const QString& knownHostsFile)
{
    // The list of recorded keys is empty when the file cannot be opened or has no matching line,
    // and a placeholder then stands in the text.
    return QStringLiteral("FIGYELEM: a(z) %1 kiszolgáló azonosító kulcsa megváltozott!\n\n"
                          "Lehet, hogy valaki a kapcsolatba ékelődött, és a kiszolgálónak adja ki magát (lehallgatás). "
                          "Az is lehet, hogy a kiszolgálót újratelepítették, és ezért új a kulcsa.\n\n"
                          "A feljegyzett kulcs: %2\nA kiszolgáló most ezt mutatja: %3 %4\n\n"
                          "A kapcsolat megszakadt: sem jelszó, sem állomány nem ment el. Ha a kiszolgáló gazdája megerősíti, hogy "
                          "az új kulcs az övé, töröld a régit a(z) %5 fájlból, és kapcsolódj újra.")
        .arg(placeOf(key), recorded.isEmpty() ? QStringLiteral("(nem olvasható)") : recorded.join(QStringLiteral(", ")), key.keyType,
             key.fingerprint, knownHostsFile);
}

bool HostKeyPrompt::askUser(const HostKeyFacts& key)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Ismeretlen kiszolgálókulcs"), questionText(key),
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    // Pressing Enter without reading refuses the key, and a result other than Yes counts as a
    // refusal.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool HostKeyPrompt::acceptUnknownHostKey(const HostKeyFacts& key)
{
    // The key is captured by value: at shutdown the worker may return while the function is still
    // queued, and a reference would then dangle.
    return m_question.ask([this, key] { return m_ask(key); });
}

void HostKeyPrompt::hostKeyChanged(const HostKeyFacts& key, const QString& knownHostsFile)
{
    // The box only informs: it has no button that goes on, and the connection is refused anyway.
    const QString text = changedKeyText(key, KnownHostsFile::keysOf(knownHostsFile, key.host, key.port), knownHostsFile);
    // The file has been read and the text built on the calling thread; the true only satisfies the
    // signature.
    m_question.ask([text] {
        nrv::messages().showBox(text, Notice::Error);
        return true;
    });
}
