#pragma once
// The online text translation: one HTTPS request to the translation service of the settings
// (its address in setting 472, its key in the desktop's secret store). The request is a JSON
// object {"q", "source", "target", "format": "text", "api_key"}; the answer one with
// "translatedText", or "error" with the service's reason.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace TextTranslation {

// The language codes the panel offers, in its order.
const QStringList& languageCodes();

QByteArray requestBody(const QString& text, const QString& from, const QString& to, const QString& key);

struct Reply
{
    bool ok = false;
    QString text;  // the translation
    QString error; // why it failed
};
// A 2xx answer whose JSON holds "translatedText" is a translation; anything else a failure.
Reply readReply(int status, const QByteArray& body);

// Blocking; run it on a worker thread. Only HTTPS is spoken, except to this machine.
Reply translate(const QString& address, const QString& text, const QString& from, const QString& to, const QString& key, int timeoutMs);

// The secret store entry of the service's key.
inline const QString KeyName = QStringLiteral("Translate/ServiceKey");

} // namespace TextTranslation
