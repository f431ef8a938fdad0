#pragma once
// The code-page list ("Patterns/codepage.lst", edited by "Kódlapok"): one line per page,
// "number |name |description", after the Windows code-page identifiers. The built-in list holds
// the pages iconv on Linux can read, each with the name iconv knows it by; the list file may
// name others, which are read by their own name.
#include <QList>
#include <QString>
#include <QStringList>

namespace CodePageList {

struct Entry
{
    int number = 0;
    QString name;        // the list's name ("ibm852", "utf-8")
    QString description; // "OEM Latin 2; Central European (DOS)"
};

const QList<Entry>& builtin();
// The built-in list's lines, as the list file holds them.
QStringList builtinLines();
// "852 |ibm852 |OEM Latin 2; Central European (DOS)" (three digits at least).
QString line(const Entry& entry);
// The entries of the list file's lines; a line without a whole number before its first "|" is
// skipped.
QList<Entry> parse(const QStringList& lines);
// The name iconv knows a page by: the built-in one for a listed number, else the list's own
// name; empty when neither is known.
QString iconvName(int number, const QString& listedName = QString());

} // namespace CodePageList
