#pragma once
// Local names for files fetched from addresses found in documents. The address is outside
// input: its last path part becomes a plain base name that cannot leave the downloads folder.
#include <QString>

// The last path part of the address (query and fragment dropped, percent-decoded), cleaned to
// a plain base name; empty when nothing safe is left ("..", only separators or control
// characters). `fallback` is used for an address that ends with "/".
QString safeDownloadName(const QString& address, const QString& fallback = QStringLiteral("download"));
