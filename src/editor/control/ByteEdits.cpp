#include "editor/control/ByteEdits.h"

#include <QString>
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include <Qsci/qsciscintillabase.h>

namespace {
using B = QsciScintillaBase;

// A block of a replace-all is put in with one replacement of the editor, built here at most this long.
constexpr qsizetype kBlockBytes = qsizetype(1) << 20;

char asciiLower(char c)
{
    return unsigned(uchar(c)) - 'A' < 26u ? char(c | 0x20) : c;
}

bool sameIgnoringAsciiCase(char a, char b)
{
    return asciiLower(a) == asciiLower(b);
}

struct AsciiFoldHash
{
    size_t operator()(char c) const { return size_t(uchar(c >= 'A' && c <= 'Z' ? c + 32 : c)); }
};
} // namespace

long utf8Length(QStringView text)
{
    long n = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        n += u < 0x80 ? 1 : u < 0x800 ? 2 : c.isSurrogate() ? 2 : 3;
    }
    return n;
}

// One replacement per match costs the editor its bookkeeping 100,000 times over on a large run,
// so the matches and the text between them go in as whole blocks. A block never takes in the start of a line that carries
// markers (the bookmarks): a removed line hands its markers to the line above, and neither the
// run nor its undo would leave them where they were.
void replaceInBlocks(QsciScintillaBase& view, const QList<ByteEdit>& edits, const QByteArray& pool)
{
    if (edits.isEmpty())
        return;
    QList<long> markedStarts;
    for (long line = long(view.SendScintilla(B::SCI_MARKERNEXT, 0ul, ~0L)); line >= 0;
         line = long(view.SendScintilla(B::SCI_MARKERNEXT, ulong(line + 1), ~0L)))
        markedStarts.append(long(view.SendScintilla(B::SCI_POSITIONFROMLINE, ulong(line))));
    // The text between the edits is read from the editor block by block: what follows the last
    // block is still the original text, moved by `shift`. A copy of the whole text would cost
    // fresh memory the size of the file on every run.
    // Room for what the run adds, made at once while the gap is still where it is: the editor
    // would grow its buffers in the middle of the run, moving the text behind the gap to the end
    // and back for the text and its styles alike.
    long growth = 0;
    for (const ByteEdit& e : edits)
        growth += long(e.length) - (e.to - e.from);
    if (growth > 0)
        view.SendScintilla(B::SCI_ALLOCATE, ulong(view.SendScintilla(B::SCI_GETLENGTH) + growth + kLoadSpare));
    long shift = 0; // what the blocks so far added before the next one
    qsizetype marked = 0;
    QByteArray block;
    for (qsizetype i = 0; i < edits.size();) {
        const long from = edits.at(i).from;
        while (marked < markedStarts.size() && markedStarts.at(marked) < from)
            ++marked;
        // Text put in where a marked line starts moves its markers down with every line break
        // it brings: such a block holds its one match, as the match's own replacement would.
        const bool alone = marked < markedStarts.size() && markedStarts.at(marked) == from;
        long end = from;
        qsizetype j = i;
        qsizetype blockSize = 0;
        for (; j < edits.size(); ++j) {
            const ByteEdit& e = edits.at(j);
            if (j > i) {
                // A line start inside a match goes with the match, as it would on its own.
                while (marked < markedStarts.size() && markedStarts.at(marked) <= end)
                    ++marked;
                if (alone || blockSize >= kBlockBytes || (marked < markedStarts.size() && markedStarts.at(marked) <= e.from))
                    break;
            }
            blockSize += (e.from - end) + e.length;
            end = e.to;
        }
        // The gap sits before this block's start after the last replacement: no bytes move.
        const auto* original = reinterpret_cast<const char*>(view.SendScintilla(B::SCI_GETRANGEPOINTER, ulong(from + shift), end - from));
        block.clear();
        block.reserve(blockSize);
        long at = from;
        for (qsizetype k = i; k < j; ++k) {
            const ByteEdit& e = edits.at(k);
            block.append(original + (at - from), e.from - at);
            block.append(pool.constData() + e.at, e.length);
            at = e.to;
        }
        view.SendScintilla(B::SCI_SETTARGETRANGE, ulong(from + shift), end + shift);
        view.SendScintilla(B::SCI_REPLACETARGET, ulong(block.size()), block.constData());
        shift += long(block.size()) - (end - from);
        i = j;
    }
}

// Whether a search for `what` ignoring case can run on the UTF-8 bytes of `hay`: an ASCII text
// matches only ASCII bytes, but for the few characters that fold into an ASCII letter
// (KELVIN SIGN, LONG S, and the dotted capital I to be safe): with one of those about, the
// text is searched as UTF-16.
bool foldsInBytes(std::string_view what, std::string_view hay)
{
    if (std::any_of(what.begin(), what.end(), [](char c) { return uchar(c) >= 0x80; }))
        return false;
    auto holds = [&](char letter) {
        return std::any_of(what.begin(), what.end(), [&](char c) { return sameIgnoringAsciiCase(c, letter); });
    };
    return !(holds('k') && hay.find("\xE2\x84\xAA") != std::string_view::npos)
        && !(holds('s') && hay.find("\xC5\xBF") != std::string_view::npos)
        && !(holds('i') && hay.find("\xC4\xB0") != std::string_view::npos);
}

void forEachMatch(std::string_view hay, std::string_view what, bool ignoreCase, const std::function<void(size_t)>& found)
{
    if (what.empty())
        return;
    if (!ignoreCase) {
        for (size_t at = hay.find(what); at != std::string_view::npos; at = hay.find(what, at + what.size()))
            found(at);
        return;
    }
    // The text is folded to lower case a piece at a time into one reused buffer and searched byte
    // for byte there: a search comparing through a folding predicate costs several times more.
    std::string needle(what);
    for (char& c : needle)
        c = asciiLower(c);
    constexpr size_t kPiece = 64 * 1024;
    std::string piece(kPiece + needle.size(), '\0');
    size_t resume = 0; // where the next match may start: matches never overlap
    for (size_t base = 0; base < hay.size(); base += kPiece) {
        // A piece runs on past its part by the needle's length less one: a match starting in
        // the part is found whole.
        const size_t n = std::min(kPiece + needle.size() - 1, hay.size() - base);
        // Through plain pointers: a store through the string's own would reload its pointer on
        // every byte and keep the loop from being vectorised.
        const char* in = hay.data() + base;
        char* out = piece.data();
        for (size_t i = 0; i < n; ++i)
            out[i] = asciiLower(in[i]);
        for (size_t at = std::max(resume, base) - base; at + needle.size() <= n;) {
            const void* hit = memmem(piece.data() + at, n - at, needle.data(), needle.size());
            if (!hit)
                break;
            at = size_t(static_cast<const char*>(hit) - piece.data());
            found(base + at);
            at += needle.size();
            resume = base + at;
        }
    }
}

bool containsFolded(std::string_view hay, std::string_view what)
{
    const std::boyer_moore_horspool_searcher searcher(what.begin(), what.end(), AsciiFoldHash(), sameIgnoringAsciiCase);
    return searcher(hay.begin(), hay.end()).first != hay.end();
}
