#include "platform/HttpRequests.h"

#include <QObject>

#include "platform/net/NetworkBackend.h"
#include "platform/net/NetworkModule.h"

// The requests themselves are the network module's (net/module/NetworkBackend.cpp): Qt Network
// is loaded with the first of them. Without the module every request fails with its reason.
namespace HttpRequests {

namespace {
HttpResult unavailable(const QString& error)
{
    HttpResult r;
    r.errorText = error;
    return r;
}
} // namespace

HttpResult get(const QString& address, int timeoutMs, const QString& targetFile, const Progress& progress, bool followRedirects)
{
    QString error;
    network::Backend* backend = NetworkModule::backend(&error);
    return backend ? backend->get(address, timeoutMs, targetFile, progress, followRedirects) : unavailable(error);
}

HttpResult post(const QString& address, int timeoutMs, const QByteArray& body, const QByteArray& contentType)
{
    QString error;
    network::Backend* backend = NetworkModule::backend(&error);
    return backend ? backend->post(address, timeoutMs, body, contentType) : unavailable(error);
}

void getLater(const QString& address, int timeoutMs, QObject* context, std::function<void(const HttpResult&)> done)
{
    QString error;
    if (network::Backend* backend = NetworkModule::backend(&error)) {
        backend->getLater(address, timeoutMs, context, std::move(done));
        return;
    }
    // Later, as an answer would come: the caller is never called back from inside its own call.
    QMetaObject::invokeMethod(
        context, [done = std::move(done), error] { done(unavailable(error)); }, Qt::QueuedConnection);
}

} // namespace HttpRequests
