/*
 * Computes digests that may need a key or a length from the user, and encodes files as Base64
 * under a status message. hashTextAsking() consults hashInputNeeded() first and prompts only when
 * an input is called for.
 */
#include "core/routines/TextHashing.h"

#include "core/Services.h"
#include "core/TextTables.h"
#include "platform/InputAndClipboard.h"
#include "utils/Hashes.h"
#include "utils/TextSearch.h"

QByteArray hashTextAsking(const QString& text, const QString& algorithm, const HashPrompt& prompt)
{
    if (text.isEmpty())
        return {};
    const HashInput input = hashInputNeeded(algorithm);
    if (input == HashInput::None)
        return hashText(text, algorithm);
    const QString caption = cleanCaption(QStringLiteral("Kódolás"));
    const int word = input == HashInput::Key ? 146 : 145; // "Kulcs", "Hossz"
    const QString question = nrv::texts().word(word) + QStringLiteral(" (") + algorithm + u')';
    bool ok = false;
    const QString answer = prompt ? prompt(caption, question, ok) : askForText(caption, question, QString(), ok, -1, -1);
    // On cancel any text the prompt returned is dropped and hashText() gets an empty value.
    return hashText(text, algorithm, ok ? answer : QString());
}

QString fileToBase64WithStatus(const QString& fileName, QString* error)
{
    Messages& m = nrv::messages();
    m.showInfo(nrv::texts().general(308) + QStringLiteral("..."), MessageLevel::Plain);
    const QString text = fileToBase64(fileName, error);
    // Runs after a failed read as well, so the status message does not linger; the failure itself
    // is left to error.
    m.showInfo(QString(), MessageLevel::Plain);
    return text;
}
