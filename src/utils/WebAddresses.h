#pragma once
// Web addresses: their host names and whether a text is one.
#include <QString>

QString hostFromUrl(const QString& address, int underscores);

bool isWebAddress(const QString& text);
