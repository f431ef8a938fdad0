#pragma once
// Web addresses: their host names and whether a text is one.
#include <QString>

QString hostFromUrl(const QString& address, int underscores);

bool isWebAddress(const QString& text);

// A numeric IPv4 or IPv6 address ("192.0.2.1", "::1", "fe80::1%eth0"), not a host name.
bool isIpAddress(const QString& host);
// "localhost" or an address of this machine's loopback (127.0.0.0/8, ::1, ::ffff:127.x.x.x).
bool isLoopbackHost(const QString& host);
