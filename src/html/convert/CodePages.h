#pragma once
// The code pages a document's text can be re-read in ("Kódlap módosítása"): the list the panel
// offers, one "number |name |description" line each, and the conversion that re-reads text
// decoded with one code page as if its bytes were in another.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "utils/CodePageList.h"
#include "utils/Encoding.h"

namespace CodePages {

// "number - name - description", as the panel's boxes list them.
QStringList comboLines(const QList<CodePageList::Entry>& list);
QStringList comboLines();
// The number before the first blank of a box's line; nullopt when it is not a whole number.
std::optional<int> numberOf(const QString& line);
// The system's 8-bit code page: the legacy code page's number (1250 by default).
int systemCodePage();
// The page a document's text was read in: the one it was last read again in ("852"), else
// UTF-8 for a file in a Unicode encoding, else the system's.
int documentPage(const QString& stored, Encoding encoding);
// The page the panel offers to read a text of `source` again in: UTF-8, or the system's page
// for a UTF-8 text.
int proposedTarget(int source);

struct Reread
{
    QString text;
    // Empty when the text comes back whole read from `to` back to `from`; else why it does
    // not: a character `from` lacks (it became the page's "?") or bytes `to` has no character
    // for (left out).
    QString loss;
};
// The text's bytes in `from`, read as `to` (both through CodePageConversion). nullopt (with the
// reason) only for an unknown page.
std::optional<Reread> reread(const QString& text, int from, int to, QString* error = nullptr);

} // namespace CodePages
