#pragma once
// Date-time patterns of the settings and templates: yyyy yy m mm mmm mmmm d dd ddd dddd
// h hh n nn s ss z zzz am/pm, "/" and ":" for the locale's separators, quoted text copied.
// As in the stored patterns, "m" right after an hour means minutes.
#include <QDateTime>
#include <QString>

QString formatDateTimePattern(const QString& pattern, const QDateTime& when);
