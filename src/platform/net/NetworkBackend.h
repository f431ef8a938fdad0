#pragma once
// What the network module (libnorvane_network.so) does for the program: web requests and the
// look at an FTP server's TLS certificate. Qt Network and the libraries beneath it (Kerberos,
// proxies, brotli) are loaded with the module on the first request, never at start.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/net/HttpResult.h"

class QObject;

namespace network {

// Raised by the module's entry point whenever these classes change.
constexpr int kInterfaceVersion = 2;

// An FTP server's certificate as seen after AUTH TLS, or why it could not be seen.
struct TlsCertificate
{
    QString error;           // empty when the certificate arrived
    bool timedOut = false;   // the error is the server's silence
    QByteArray publicKeyDer; // the certificate's public key
    QStringList commonNames; // the subject's common names
};

class Backend
{
public:
    virtual ~Backend() = default;
    // The options come with their bounds filled in (HttpRequests fills the defaults); a request
    // the backend ends says why in `HttpResult::ended`, and HttpRequests words it.
    virtual HttpResult get(const QString& address, int timeoutMs, const HttpRequests::Options& options) = 0;
    virtual HttpResult post(const QString& address, int timeoutMs, const QByteArray& body, const QByteArray& contentType,
                            const HttpRequests::Options& options) = 0;
    virtual void getLater(const QString& address, int timeoutMs, QObject* context, const HttpRequests::Options& options,
                          std::function<void(const HttpResult&)> done) = 0;
    // Connects to an FTP server, asks for TLS and takes the certificate it shows, checking
    // nothing: the caller compares it with the one the user trusted. Only QUIT follows.
    virtual TlsCertificate ftpsCertificate(const QString& host, int port, int timeoutMs) = 0;
};

} // namespace network

// The module's one exported function: its backend when `interfaceVersion` is the one it was
// built with, else null.
extern "C" {
using NorvaneNetworkEntry = network::Backend* (*)(int interfaceVersion);
}
#define NORVANE_NETWORK_ENTRY "norvaneNetworkBackend"
