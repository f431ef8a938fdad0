#pragma once
// The tips of the find window's tips page: a text of blocks, each after an empty line, whose
// first line is the tip's title and the following lines up to the next empty line its body.
#include <QString>
#include <QStringList>

class TipsText
{
public:
    explicit TipsText(const QStringList& lines);
    static TipsText builtin(); // the tips the program ships

    int count() const { return m_blankLines.size(); }
    // Tip numbers run from 1; above the last is 1 again, 0 is the last.
    int wrap(int n) const;
    QString title(int n) const; // n as wrap() leaves it
    QString body(int n) const;  // each line followed by a line break
    QString text() const { return m_lines.join(QLatin1Char('\n')); }

private:
    QStringList m_lines;
    QList<int> m_blankLines;
};
