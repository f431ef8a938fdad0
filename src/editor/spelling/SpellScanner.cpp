/*
 * Splits lines into words and hands each one to a checker callback until one comes back misspelt.
 * findMisspeltStep does the walking and can pause and resume through its Position, while
 * findMisspelt runs it in one go. startColumn and wordAt look around a caret instead and share
 * inWordAt, whose apostrophe rule must stay in line with the one in the walk. Text is fetched a
 * line at a time through the callback given at construction.
 */
#include "editor/spelling/SpellScanner.h"

#include <utility>

#include "core/ProcessFlags.h"

namespace {

// How many characters a step looks at between two looks at the clock inside a line.
constexpr qsizetype kLongLineStep = 4096;

constexpr QStringView kSeparators = u" 0123456789,.:;+!?<>[]{}|^`'\"%/\\=()*\u00a7~@#$&";

// A character an apostrophe may stand after or before inside a word: a word character but "-".
bool isLetter(QChar c)
{
    return c != QLatin1Char('-') && SpellScanner::joinsWord(c);
}

// A run of dashes alone is no word.
bool hasLetterOrNumber(const QString& word)
{
    for (QChar c : word)
        if (c.isLetterOrNumber())
            return true;
    return false;
}

} // namespace

SpellScanner::SpellScanner(int lineCount, LineText lineText) : m_lineCount(lineCount), m_lineText(std::move(lineText))
{}

bool SpellScanner::isSeparator(QChar c)
{
    return kSeparators.contains(c);
}

// The separator test has to come first, because isLetterOrNumber is also true for ASCII digits. In
// "abc1" the word is therefore "abc".
bool SpellScanner::joinsWord(QChar c)
{
    // A combining mark belongs to the letter before it (decomposed text).
    return !isSeparator(c) && (c == QLatin1Char('-') || c.isLetterOrNumber() || c.isMark());
}

bool SpellScanner::isApostrophe(QChar c)
{
    return c == QLatin1Char('\'') || c == QChar(0x2019);
}

bool SpellScanner::apostrophesJoinWith(const QString& wordCharacters)
{
    return wordCharacters.contains(QLatin1Char('\'')) || wordCharacters.contains(QChar(0x2019));
}

bool SpellScanner::inWordAt(const QString& text, int column, const std::function<bool(int)>& counts) const
{
    // Columns 0 and size + 1 are allowed and give false, which is what ends the loops in
    // startColumn and wordAt.
    if (column < 1 || column > text.size() || !counts(column))
        return false;
    const QChar c = text.at(column - 1);
    if (joinsWord(c))
        return true;
    // The column limits protect the two neighbour lookups. In "isn't" the apostrophe is column 4,
    // and its neighbours are at(2), "n", and at(4), "t".
    return m_apostrophesJoin && isApostrophe(c) && column > 1 && column < text.size() && isLetter(text.at(column - 2))
        && isLetter(text.at(column)) && counts(column - 1) && counts(column + 1);
}

// In "foo bar" a selection starting at column 1 gives 4, just after "foo", while a caret at column
// 6 goes back to 5, the "b". No character filter applies here.
int SpellScanner::startColumn(int line, int column, bool fromSelection) const
{
    const QString text = m_lineText(line);
    const auto all = [](int) { return true; };
    column = qBound(1, column, int(text.size()) + 1);
    if (fromSelection) {
        while (inWordAt(text, column, all))
            ++column;
        return column;
    }
    while (inWordAt(text, column - 1, all))
        --column;
    return column;
}

SpellScanner::Hit SpellScanner::findMisspelt(int line, int column, const WordChecker& check, const CharacterFilter& filter) const
{
    Position at{line, column};
    return findMisspeltStep(at, check, filter, {});
}

SpellScanner::Hit SpellScanner::findMisspeltStep(Position& at, const WordChecker& check, const CharacterFilter& filter,
                                                 const std::function<bool()>& enough) const
{
    Hit hit;
    QString word;
    int wordColumn = 0;
    // Checks the collected word; true when it is misspelt (the hit is then filled).
    auto finishWord = [&](int atLine) {
        if (word.isEmpty())
            return false;
        // The collected word is emptied before any return, so the next one starts fresh whatever
        // the outcome.
        const QString candidate = std::exchange(word, QString());
        if (!hasLetterOrNumber(candidate))
            return false;
        SpellService::WordCheck result = check(candidate);
        // Unchecked passes like Correct, so a checker without an active dictionary yields no hits.
        if (result.status != SpellService::WordStatus::Misspelled && result.status != SpellService::WordStatus::NoSuggestion)
            return false;
        hit.line = atLine;
        hit.column = wordColumn;
        hit.word = candidate;
        hit.check = std::move(result);
        at = {atLine, wordColumn + int(candidate.size())};
        return true;
    };
    const int firstLine = qMax(1, at.line);
    qsizetype scanned = 0;
    for (int l = firstLine; l <= m_lineCount; ++l) {
        const QString text = m_lineText(l);
        const auto counts = [&](int c) { return !filter || filter(l, c); };
        // Only the first line starts at the given column; later ones start at 1.
        for (int c = (l == firstLine ? qMax(1, at.column) : 1); c <= text.size(); ++c) {
            if (nrv::closingFlag) {
                at = {l, c};
                return {};
            }
            // A very long line (a page written on one line) ends a step between two words too.
            if ((++scanned & (kLongLineStep - 1)) == 0 && word.isEmpty() && enough && enough()) {
                at = {l, c};
                return {};
            }
            // The character at a pause has not been looked at yet, so the next step can begin with
            // it and lose nothing.
            const QChar ch = text.at(c - 1);
            bool joins = joinsWord(ch) && counts(c);
            // An apostrophe joins when a letter stands on both sides (the one before is the
            // word's last character so far).
            if (!joins && m_apostrophesJoin && isApostrophe(ch) && !word.isEmpty() && isLetter(word.back()) && c < text.size()
                && isLetter(text.at(c)) && counts(c) && counts(c + 1))
                joins = true;
            if (joins) {
                if (word.isEmpty())
                    wordColumn = c;
                // Characters are added without gaps, so the word's length is also its width in
                // columns, and finishWord relies on that to place `at` behind a hit.
                word += ch;
            } else if (finishWord(l)) {
                return hit;
            }
        }
        // The end of a line closes a word as well, so no word runs over two lines.
        if (finishWord(l))
            return hit;
        // After the last line no pause is offered; the walk falls through to the position past the
        // text, which tells a finished walk from a paused one.
        if (enough && l < m_lineCount && enough()) {
            at = {l + 1, 1};
            return {};
        }
    }
    at = {m_lineCount + 1, 1};
    return {};
}

SpellScanner::Hit SpellScanner::wordAt(int line, int column, const CharacterFilter& filter) const
{
    if (line < 1 || line > m_lineCount)
        return {};
    const QString text = m_lineText(line);
    const auto filtered = [&](int c) { return !filter || filter(line, c); };
    const auto counts = [&](int c) { return inWordAt(text, c, filtered); };
    column = qBound(1, column, int(text.size()) + 1);
    // A caret just behind a word still belongs to it. In "foo bar" column 4 is the blank, so the
    // search moves to 3, grows to columns 1 to 3 and returns "foo".
    if (!counts(column) && counts(column - 1))
        --column;
    if (!counts(column))
        return {};
    int first = column;
    while (counts(first - 1))
        --first;
    int last = column;
    while (counts(last + 1))
        ++last;
    Hit word;
    word.word = text.mid(first - 1, last - first + 1);
    if (!hasLetterOrNumber(word.word))
        return {};
    word.line = line;
    word.column = first;
    return word;
}
