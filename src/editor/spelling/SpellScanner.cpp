#include "editor/spelling/SpellScanner.h"

#include <utility>

#include "core/ProcessFlags.h"

namespace {

constexpr QStringView kSeparators = u" 0123456789,.:;+!?<>[]{}|^`'\"%/\\=()*\u00a7~@#$&";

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

bool SpellScanner::joinsWord(QChar c)
{
    // A combining mark belongs to the letter before it (decomposed text).
    return !isSeparator(c) && (c == QLatin1Char('-') || c.isLetterOrNumber() || c.isMark());
}

bool SpellScanner::wordCharacterAt(const QString& text, int column) const
{
    return column >= 1 && column <= text.size() && joinsWord(text.at(column - 1));
}

int SpellScanner::startColumn(int line, int column, bool fromSelection) const
{
    const QString text = m_lineText(line);
    column = qBound(1, column, int(text.size()) + 1);
    if (fromSelection) {
        while (wordCharacterAt(text, column))
            ++column;
        return column;
    }
    while (wordCharacterAt(text, column - 1))
        --column;
    return column;
}

SpellScanner::Hit SpellScanner::findMisspelt(int line, int column, const WordChecker& check, const CharacterFilter& filter) const
{
    Hit hit;
    QString word;
    int wordColumn = 0;
    // Checks the collected word; true when it is misspelt (the hit is then filled).
    auto finishWord = [&](int atLine) {
        if (word.isEmpty())
            return false;
        const QString candidate = std::exchange(word, QString());
        if (!hasLetterOrNumber(candidate))
            return false;
        SpellService::WordCheck result = check(candidate);
        if (result.status != SpellService::WordStatus::Misspelled && result.status != SpellService::WordStatus::NoSuggestion)
            return false;
        hit.line = atLine;
        hit.column = wordColumn;
        hit.word = candidate;
        hit.check = std::move(result);
        return true;
    };
    for (int l = qMax(1, line); l <= m_lineCount; ++l) {
        const QString text = m_lineText(l);
        for (int c = (l == line ? qMax(1, column) : 1); c <= text.size(); ++c) {
            if (nrv::closingFlag)
                return {};
            const QChar ch = text.at(c - 1);
            if (joinsWord(ch) && (!filter || filter(l, c))) {
                if (word.isEmpty())
                    wordColumn = c;
                word += ch;
            } else if (finishWord(l)) {
                return hit;
            }
        }
        if (finishWord(l))
            return hit;
    }
    return {};
}

SpellScanner::Hit SpellScanner::wordAt(int line, int column, const CharacterFilter& filter) const
{
    if (line < 1 || line > m_lineCount)
        return {};
    const QString text = m_lineText(line);
    const auto counts = [&](int c) { return wordCharacterAt(text, c) && (!filter || filter(line, c)); };
    column = qBound(1, column, int(text.size()) + 1);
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
