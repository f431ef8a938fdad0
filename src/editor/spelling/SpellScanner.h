#pragma once
// Walks a document's lines word by word from a start point and stops at the first word the
// dictionary does not know. Words are made of letters (with their combining marks, so a
// decomposed word is one word), digits of other scripts and "-"; the
// blank, the ASCII digits and 40 punctuation marks separate them. An apostrophe (' or ’)
// between two letters joins them, as Hunspell's own text checker joins "doesn't" and "isn’t"
// for a dictionary that counts an apostrophe as a word character; one at a word's edge is a
// quotation mark and no part of the word. Any other character (a tab,
// an underscore) and any character the operation filter leaves out also ends a word, so the
// word that is checked is always exactly the text that gets selected.
#include <functional>

#include <QString>

#include "editor/spelling/SpellService.h"

class SpellScanner
{
public:
    // Lines and columns are 1-based, as in the editor's coordinates.
    using LineText = std::function<QString(int line)>;
    using CharacterFilter = std::function<bool(int line, int column)>; // true: the character counts
    using WordChecker = std::function<SpellService::WordCheck(const QString& word)>;

    struct Hit
    {
        int line = 0;
        int column = 0; // of the word's first character
        QString word;
        SpellService::WordCheck check;
        bool found() const { return line > 0; }
    };

    // Where a walk goes on: its next step starts there.
    struct Position
    {
        int line = 1;
        int column = 1;
    };

    SpellScanner(int lineCount, LineText lineText);

    static bool isSeparator(QChar c);
    static bool joinsWord(QChar c); // "-", letters, combining marks and non-ASCII digits
    static bool isApostrophe(QChar c);
    // Whether an apostrophe between two letters joins them (on unless told otherwise): it does
    // for a dictionary that counts either form of it as a word character.
    void setApostrophesJoin(bool join) { m_apostrophesJoin = join; }
    static bool apostrophesJoinWith(const QString& wordCharacters);

    // Where a check starts. With a selection (the word found last time) the scan starts after
    // the word at its first character, so that word is skipped; without one at the first
    // character of the word at or left of the caret (a caret past the line's end stands at it).
    int startColumn(int line, int column, bool fromSelection) const;

    // The word at (line, column), or ending just before it, as a check would collect it: its
    // line, first column and text, unchecked; an empty hit when there is no word there.
    Hit wordAt(int line, int column, const CharacterFilter& filter = {}) const;

    // The first misspelt word from (line, column) on; an empty hit when every word is right or
    // the program starts closing. Without a filter every character counts.
    Hit findMisspelt(int line, int column, const WordChecker& check, const CharacterFilter& filter = {}) const;

    // One step of that walk from `at`: it also ends, with an empty hit, at the end of a line
    // (or, in a very long line, between two words) once `enough` says so; `at` is then where the
    // next step starts. At the end of the text `at.line` is past the last line; after a hit `at`
    // is just past the word.
    Hit findMisspeltStep(Position& at, const WordChecker& check, const CharacterFilter& filter, const std::function<bool()>& enough) const;

private:
    // Whether the character at `column` belongs to a word, its neighbours considered (an
    // apostrophe joins two letters that count).
    bool inWordAt(const QString& text, int column, const std::function<bool(int column)>& counts) const;

    int m_lineCount;
    LineText m_lineText;
    bool m_apostrophesJoin = true;
};
