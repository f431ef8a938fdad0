#pragma once
// The lines of a text as places in it: one shared text and where each line starts and ends, so
// that splitting a file of 200,000 lines makes no string per line. CR LF, LF and CR end a line,
// and a final line end starts no empty line. Copies share the text and the places.
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

class TextLines
{
public:
    TextLines() = default;
    static TextLines split(const QString& text);
    // The given lines, each a line of the text (tests and texts made by hand).
    static TextLines of(const QStringList& lines);

    qsizetype size() const { return m_spans.size(); }
    bool isEmpty() const { return m_spans.isEmpty(); }
    // Line i without its line end; i must be valid.
    QStringView view(qsizetype i) const { return QStringView(m_text).mid(m_spans[i].start, m_spans[i].length); }
    // The line end of line i as it stands in the text ("\r\n", "\n", "\r"); empty for the last
    // line without one, for lines made by hand, and for an index out of range.
    QStringView lineEnd(qsizetype i) const;
    // Line i as a string of its own; empty for an index out of range.
    QString value(qsizetype i) const;
    QString join(const QString& separator) const;
    QStringList toList() const;

private:
    struct Span
    {
        qsizetype start = 0;
        qsizetype length = 0;
    };
    QString m_text;
    QList<Span> m_spans;
};
