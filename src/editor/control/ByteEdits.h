#pragma once
// Many edits of a Scintilla document at once, and literal searches in its UTF-8 bytes: what a
// replace-all needs to stay fast on a large text. Only the editor control sees these.
#include <QByteArray>
#include <QList>
#include <QStringView>
#include <functional>
#include <string_view>

class QsciScintillaBase;

// One replacement of a replace-all: bytes [from, to) of the text become `length` bytes of a pool
// of replacement texts, from `at`.
struct ByteEdit
{
    long from;
    long to;
    qsizetype at;
    qsizetype length;
};

// Room made beyond a loaded text: at least this, and a thirty-second part of a large text, so
// that an edit lengthening a large text a little (a replace-all putting a longer word in for
// every match) grows into it: outgrown, the editor copies its text and its styles whole into
// fresh memory.
constexpr qsizetype kLoadSpare = 64 * 1024;
constexpr qsizetype kLoadSpareShare = 32;

// The length of a text in UTF-8, as the editor holds it.
long utf8Length(QStringView text);

// Puts the edits (in text order, apart) into the text through a view of it, inside the caller's
// undo step and quiet bracket.
void replaceInBlocks(QsciScintillaBase& view, const QList<ByteEdit>& edits, const QByteArray& pool);

// Whether a search for `what` ignoring case can run on the UTF-8 bytes of `hay`: an ASCII text
// matches only ASCII bytes, but for the few characters that fold into an ASCII letter.
bool foldsInBytes(std::string_view what, std::string_view hay);

// Calls found(offset) for each occurrence of `what` in `hay`, left to right and apart. UTF-8 is
// self-synchronising, so a match always starts on a character. Ignoring case, only where
// foldsInBytes allows it.
void forEachMatch(std::string_view hay, std::string_view what, bool ignoreCase, const std::function<void(size_t)>& found);

// Whether `hay` holds `what`, as ASCII letters ignoring their case (the caller checked foldsInBytes).
bool containsFolded(std::string_view hay, std::string_view what);
