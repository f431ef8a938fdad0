#pragma once
// A profile's site address (column 12) and root path (column 13) tie remote paths to web
// addresses: "/www/a/index.html" below the root "/www" of the site "http://example.org" is
// "http://example.org/a/index.html", and back.
#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>

namespace siteWebAddress {

// Whether `path` is `folder` or lies below it ("/www" holds "/www/a" but not "/wwwx/a").
bool isBelow(const QString& path, const QString& folder);
// The web address of a remote path of the profile `row`; empty when the row has no site address.
// A path outside the root path keeps its whole path after the site address.
QString ofRemotePath(const QStringList& row, const QString& remotePath);
// The remote reference "user@host:path" of a web address below the site address of the first
// profile that has one, when that profile also has a root path; empty otherwise, and as soon as
// `closing` is set.
QString remoteReferenceOf(const QVector<QStringList>& rows, const QString& address, const std::atomic_bool* closing = nullptr);

} // namespace siteWebAddress
