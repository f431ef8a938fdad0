/*
 * Turns Qt strings and scanner tokens into plain text that a test can print or compare, and writes
 * definition files as UTF-8 for the tests to load.
 */
#pragma once
// Small helpers of the highlighter tests.
#include <ostream>

#include <QFile>
#include <QString>
#include <QStringList>

#include "editor/highlight/RuleHighlighter.h"

// Readable failures.
static inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// "kind:text" per token, line breaks left out.
static inline QStringList tokensOf(const RuleHighlighter& syn, const QString& line, int* state = nullptr)
{
    QVector<RuleHighlighter::Token> tokens;
    // Without a state the line is scanned from 0; with one, the result is written back, so calling
    // this line by line carries it down a text.
    const int out = syn.tokenize(line, state ? *state : 0, tokens);
    if (state)
        *state = out;
    QStringList list;
    for (const auto& t : tokens)
        list << QString::number(t.kind) + QLatin1Char(':') + line.mid(t.start, t.length);
    return list;
}

static inline void writeText(const QString& path, const QString& text)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text.toUtf8());
}
