#pragma once
#include <QRegularExpression>

#include "editor/control/SearchEngine.h"

// Regular-expression matching within a line (QRegularExpression's syntax). Empty matches count
// as the common tools count them ("^" before every line, "x*" between characters). In the replacement "$0".."$9" and "${n}" stand for groups, "\n" and "\t" for a
// line break and a tab, "\\" and "\$" for the character itself.
class RegexSearchEngine : public SearchEngine
{
public:
    void setPattern(const QString& pattern, int options) override;
    QList<Match> findAll(const QString& line) const override;
    std::optional<QList<Match>> findAllInLines(const QString& text, bool groups) const override;
    QString replace(const Match& match, const QString& replacement) const override;
    QString patternError() const override;

    // The template with the groups put in; a group the pattern does not have is empty.
    static QString expandTemplate(const QStringList& groups, const QString& replacement);
    // The pattern that finds in a text of many lines what the pattern finds in each line: no
    // part of it, lookarounds included, can take a line break (negated classes get the line
    // breaks added, which a line never holds). None when that is not sure: a construct it does
    // not know keeps the search line by line.
    static std::optional<QString> inLinesPattern(const QString& pattern);

private:
    QRegularExpression m_re;
    // The pattern for a text of many lines: "^" and "$" at every line's ends, "." and negated
    // classes never on a line break; invalid when the pattern does not stay in a line.
    QRegularExpression m_linesRe;
};
