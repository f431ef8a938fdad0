#pragma once
// Web addresses: their host names and whether a text is one.
#include <QString>

QString HostFromUrl(const QString& address, int underscores);

bool IsWebAddress(const QString& text);
