/*
 * Classifies hosts and addresses by their text alone, without any name look-up. The two IP tests
 * share addressBytes, whose result length tells the address family: 4, 16 or 0 bytes.
 */
#include "utils/WebAddresses.h"
#include <QDir>
#include <QVector>

#include <arpa/inet.h>
#include <cstring>

namespace {
// The address's bytes: 4 for IPv4, 16 for IPv6, none for anything else. A scope ("%eth0")
// names the interface a link-local address is reached on and is not part of it.
QByteArray addressBytes(const QString& host)
{
    const QByteArray text = host.section(QLatin1Char('%'), 0, 0).toLatin1();
    unsigned char bytes[16];
    // inet_pton returns 1 only for a complete, valid address, so a host name falls through both
    // tests.
    if (::inet_pton(AF_INET, text.constData(), bytes) == 1)
        return QByteArray(reinterpret_cast<const char*>(bytes), 4);
    if (::inet_pton(AF_INET6, text.constData(), bytes) == 1)
        return QByteArray(reinterpret_cast<const char*>(bytes), 16);
    return {};
}
} // namespace

bool isIpAddress(const QString& host)
{
    return !addressBytes(host).isEmpty();
}

bool isLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QByteArray a = addressBytes(host);
    if (a.size() == 4)
        return uchar(a[0]) == 127;
    // Host names end here with no bytes, before the comparisons below read 16.
    if (a.size() != 16)
        return false;
    static const char loopback6[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    static const char mapped4[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, char(0xff), char(0xff)};
    // In an IPv4-mapped address the first 12 bytes are the fixed prefix, and byte 12 is the first
    // number of the IPv4 address.
    return std::memcmp(a.constData(), loopback6, 16) == 0 || (std::memcmp(a.constData(), mapped4, 12) == 0 && uchar(a[12]) == 127);
}

QString hostFromUrl(const QString& address, int underscores)
{
    QString result = address;
    auto afterMark = [&](const QString& mark) {
        const QString rest = address.mid(address.indexOf(mark) + mark.size());
        const qsizetype slash = rest.indexOf(u'/');
        if (slash >= 0)
            result = rest.left(slash);
    };
    if (address.contains(QLatin1String("www.")))
        afterMark(QStringLiteral("www."));
    else if (address.contains(QLatin1String("//")))
        afterMark(QStringLiteral("//"));
    else if (address.contains(u'/'))
        result = address.left(address.indexOf(u'/'));
    if (underscores == 1 && !result.isEmpty())
        result.replace(u'.', u'_');
    return result;
}

// The marks count anywhere in the text, not only at its start.
bool isWebAddress(const QString& text)
{
    return text.contains(QLatin1String("http://"), Qt::CaseInsensitive) || text.contains(QLatin1String("https://"), Qt::CaseInsensitive)
        || text.contains(QLatin1String("www."), Qt::CaseInsensitive);
}
