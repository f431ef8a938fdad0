#pragma once
// A search engine finds every match of its pattern in one line and makes the replacement
// text of a match. An editor search (EditorSearch) walks the lines and asks it.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The search options as bits, in the order the find window sets them.
enum SearchOption : int {
    FindMatchCase = 1,
    FindWholeWord = 2,
    FindBackwards = 4,
    FindEntireScope = 8,
    FindSelectedOnly = 16,
    FindReplaceOne = 32,
    FindReplaceAll = 64,
    FindPrompt = 128,
};

class SearchEngine
{
public:
    struct Match
    {
        int position; // 1-based column of the match's first UTF-16 unit
        int length;
        // The texts of the groups as matched in the line (group 0 first); none for a plain
        // engine. A replacement is made from these: the matched text alone loses the context
        // that lookarounds and anchors saw.
        QStringList groups = {};
    };

    virtual ~SearchEngine() = default;

    // Options are the search option bits above (match case, whole word).
    virtual void setPattern(const QString& pattern, int options) = 0;
    virtual QList<Match> findAll(const QString& line) const = 0;
    // Every match in a text of whole lines (positions from 0 in `text`), the same matches findAll
    // gives line by line, found in one pass; none when the engine can only go line by line.
    // Without `groups` the matches carry none (a replacement that refers to no group).
    virtual std::optional<QList<Match>> findAllInLines(const QString& text, bool groups) const
    {
        Q_UNUSED(text);
        Q_UNUSED(groups);
        return std::nullopt;
    }
    // The text that replaces the match: the template as it stands for a plain engine, with
    // groups filled in for a regular-expression engine.
    virtual QString replace(const Match& match, const QString& replacement) const = 0;
    // A pattern the engine cannot use (a broken regular expression); "" when fine.
    virtual QString patternError() const { return {}; }
};
