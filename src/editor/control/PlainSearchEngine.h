#pragma once
#include "editor/control/SearchEngine.h"

// Literal matching, optionally case-sensitive and limited to whole words.
class PlainSearchEngine : public SearchEngine
{
public:
    void setPattern(const QString& pattern, int options) override;
    QList<Match> findAll(const QString& line) const override;
    QString replace(const Match& match, const QString& replacement) const override;

    // A word is a run of letters, digits and "_".
    static bool isWordChar(QChar c);

private:
    QString m_pattern;
    bool m_matchCase = false;
    bool m_wholeWord = false;
};
