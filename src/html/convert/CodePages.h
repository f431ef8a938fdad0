#pragma once
// The code pages a document's text can be re-read in ("Kódlap módosítása"): the list the panel
// offers, one "number |name |description" line each, and the conversion that re-reads text
// decoded with one code page as if its bytes were in another.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace CodePages {

struct Entry
{
    int number;
    const char* name; // what iconv calls it
    const char* description;
};
const QList<Entry>& builtin();
// "number - name - description", as the panel's boxes list them.
QStringList comboLines();
// The number before the first blank of a box's line; nullopt when it is not a whole number.
std::optional<int> numberOf(const QString& line);
// The system's 8-bit code page: the legacy code page's number (1250 by default).
int systemCodePage();
// iconv's name of a listed code page; empty for one not listed.
QString nameOf(int number);

// The text's bytes in `from`, read as `to`. Refused (nullopt, with the reason) when a
// character has no form in `from`, when a page is unknown, or when the bytes do not all stand
// for characters in `to`: nothing is lost silently.
std::optional<QString> reread(const QString& text, int from, int to, QString* error = nullptr);

} // namespace CodePages
