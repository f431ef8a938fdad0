/*
 * Posts one text to a translation service and turns the outcome into a Reply. translate() checks
 * the address first, builds the JSON body with requestBody(), waits for the HTTP answer and hands
 * status and body to readReply(), which alone decides between a translation and an error. A
 * failure comes back as readable text in the reply's error field.
 */
#include "textops/translate/TranslationService.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include "core/routines/WaitingRequest.h"
#include "platform/HttpRequests.h"
#include "utils/WebAddresses.h"

namespace TextTranslation {

const QStringList& languageCodes()
{
    static const QStringList codes =
        QStringLiteral("hu en af ar az be bg bn ca cy cs da de el eo es et eu fa fi fr ga gl gu hi hr ht hy id is it iw ja ka kn "
                       "ko la lt lv mk ms mt nl no pl pt ro ru sk sl sq sr sv sw ta te th tl tr uk ur vi yi zh-CN")
            .split(QLatin1Char(' '));
    return codes;
}

QByteArray requestBody(const QString& text, const QString& from, const QString& to, const QString& key)
{
    QJsonObject o{{QStringLiteral("q"), text},
                  {QStringLiteral("source"), from},
                  {QStringLiteral("target"), to},
                  {QStringLiteral("format"), QStringLiteral("text")}};
    // Without a key the "api_key" member is left out altogether, not sent as an empty string.
    if (!key.isEmpty())
        o.insert(QStringLiteral("api_key"), key);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

Reply readReply(int status, const QByteArray& body)
{
    Reply r;
    // A body that is not a JSON object gives an empty object here, so a 200 answer holding a web
    // page ends as the error "HTTP 200".
    const QJsonObject o = QJsonDocument::fromJson(body).object();
    if (status >= 200 && status < 300 && o.value(QStringLiteral("translatedText")).isString()) {
        r.ok = true;
        r.text = o.value(QStringLiteral("translatedText")).toString();
        return r;
    }
    r.error = o.value(QStringLiteral("error")).toString();
    if (r.error.isEmpty())
        r.error = status > 0 ? QStringLiteral("HTTP %1").arg(status) : QStringLiteral("A szolgáltatás nem válaszolt.");
    return r;
}

Reply translate(const QString& address, const QString& text, const QString& from, const QString& to, const QString& key, int timeoutMs)
{
    const QUrl url(address.trimmed());
    const bool local = isLoopbackHost(url.host());
    if (url.scheme() != QLatin1String("https") && !(url.scheme() == QLatin1String("http") && local)) {
        Reply r;
        r.error = QStringLiteral("A fordítószolgáltatás címe csak https:// lehet: ") + address;
        return r;
    }
    const QByteArray body = requestBody(text, from, to, key);
    const HttpResult answer =
        waitForRequest(address, [&] { return HttpRequests::post(address.trimmed(), timeoutMs, body, "application/json"); });
    Reply r = readReply(answer.performed ? answer.status : 0, answer.body);
    // readReply() got status 0 for a request that was not performed and chose its general message;
    // the transport's own reason is more exact.
    if (!r.ok && !answer.performed && !answer.errorText.isEmpty())
        r.error = answer.errorText;
    return r;
}

} // namespace TextTranslation
