#pragma once
// Text in the code pages, by their Windows numbers, for every feature that converts between
// them (the code-page panel, the batch, the preview copies): one way through the C library's
// iconv under the name the code-page list gives, so that each page reads and writes every byte
// and character as `iconv` does, whichever feature asks.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "utils/CodePageList.h"

namespace CodePageConversion {

// The code-page list file "Kódlapok" edits, and its pages: the built-in list while the file is
// missing or names none.
QString listFile();
QList<CodePageList::Entry> listedPages();
// The name iconv knows a page by: the built-in one, else the list file's own; empty when
// neither names it.
QString iconvName(int page);
// The list's name of a page, as a page's charset names it ("windows-1250", "ibm852"): the list
// file's, else the built-in list's; empty when neither names it.
QString listedName(int page);

struct Encoded
{
    QByteArray bytes;
    qsizetype missing = 0; // characters the page lacks, each written as its own question mark
    QString firstMissing;
};
// The text in the page; nullopt for a page iconv cannot write.
std::optional<Encoded> encode(const QString& text, int page);

struct Decoded
{
    QString text;
    bool dropped = false; // bytes the page does not define were left out
};
// The bytes read in the page; nullopt for a page iconv cannot read.
std::optional<Decoded> decode(const QByteArray& bytes, int page);

} // namespace CodePageConversion
