#pragma once
#include <QRegularExpression>

#include "editor/control/SearchEngine.h"

// Regular-expression matching within a line (QRegularExpression's syntax). Empty matches are
// skipped. In the replacement "$0".."$9" and "${n}" stand for groups, "\n" and "\t" for a
// line break and a tab, "\\" and "\$" for the character itself.
class RegexSearchEngine : public SearchEngine
{
public:
    void setPattern(const QString& pattern, int options) override;
    QList<Match> findAll(const QString& line) const override;
    QString replace(const Match& match, const QString& replacement) const override;
    QString patternError() const override;

    // The template with the groups put in; a group the pattern does not have is empty.
    static QString expandTemplate(const QStringList& groups, const QString& replacement);

private:
    QRegularExpression m_re;
};
