#include "utils/CommandLine.h"

#include <QRegularExpression>

#include "utils/ShellScript.h"

namespace {
// One pass over `text`: at each position the longest placeholder that matches is replaced by
// its value; inserted values are never scanned again. `outsideInside`: an outside value went
// in; `whole`: the text was that one placeholder and nothing else.
struct Filled
{
    QString text;
    bool outsideInside = false;
    bool whole = false;
};

Filled substitute(const QString& text, const QList<CommandValue>& values)
{
    Filled out;
    int matched = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const int k = shellscript::keyAt(text, i, values);
        if (k < 0) {
            out.text += text.at(i++);
            continue;
        }
        out.text += values[k].value;
        out.outsideInside = out.outsideInside || values[k].outside;
        out.whole = ++matched == 1 && i == 0 && values[k].key.size() == text.size();
        i += values[k].key.size();
    }
    return out;
}
} // namespace

QString shellQuote(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

QStringList splitCommandLine(const QString& line)
{
    QStringList args;
    QString cur;
    bool inArg = false;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('\'')) {
            const qsizetype close = line.indexOf(QLatin1Char('\''), i + 1);
            cur += line.mid(i + 1, close < 0 ? -1 : close - i - 1);
            inArg = true;
            i = close < 0 ? n : close + 1;
        } else if (c == QLatin1Char('"')) {
            ++i;
            while (i < n && line.at(i) != QLatin1Char('"')) {
                if (line.at(i) == QLatin1Char('\\') && i + 1 < n
                    && (line.at(i + 1) == QLatin1Char('"') || line.at(i + 1) == QLatin1Char('\\')))
                    ++i;
                cur += line.at(i++);
            }
            ++i;
            inArg = true;
        } else if (c == QLatin1Char('\\') && i + 1 < n) {
            cur += line.at(i + 1);
            inArg = true;
            i += 2;
        } else if (c.isSpace()) {
            if (inArg)
                args << cur;
            cur.clear();
            inArg = false;
            ++i;
        } else {
            cur += c;
            inArg = true;
            ++i;
        }
    }
    if (inArg)
        args << cur;
    return args;
}

namespace {
// `words`: the program, filled, and the templates of its arguments.
CommandArgs expandWords(const QStringList& words, const QList<CommandValue>& values, bool dropEmptied)
{
    CommandArgs r;
    if (words.isEmpty())
        return r;
    r.program = words.first();
    const shellscript::CommandShape shape = shellscript::shapeOf(words);
    // Each argument filled on its own; an outside value inside a longer one, or in code another
    // program runs, is what the user is asked about.
    const auto fillRange = [&](qsizetype from, qsizetype to) {
        QStringList out;
        for (qsizetype i = from; i < to; ++i) {
            const Filled f = substitute(words[i], values);
            if (f.outsideInside && (!f.whole || shape.code.contains(i)))
                r.needsConsent = true;
            // A part that was not empty and that its placeholders emptied is left out, when asked.
            if (!(dropEmptied && f.text.isEmpty() && !words[i].isEmpty()))
                out << f.text;
        }
        return out;
    };
    if (shape.script < 0) {
        r.arguments = fillRange(1, words.size());
        return r;
    }
    // Shell code never receives a value as text: each placeholder becomes a positional
    // parameter and the values follow the script's own arguments, the first of which is $0.
    QStringList after = fillRange(shape.script + 1, words.size());
    if (after.isEmpty())
        after << QStringLiteral("sh");
    QList<int> carried; // value indexes, in the order of their parameters
    const shellscript::FilledScript script = shellscript::fill(words[shape.script], values, shape.ansiQuotes, [&](int k) {
        if (!carried.contains(k))
            carried << k;
        return int(after.size() + carried.indexOf(k));
    });
    r.needsConsent = r.needsConsent || script.needsConsent;
    r.arguments << fillRange(1, shape.script) << script.code << after;
    for (int k : std::as_const(carried))
        r.arguments << values[k].value;
    return r;
}
} // namespace

CommandArgs expandCommandTemplate(const QString& commandTemplate, const QList<CommandValue>& values)
{
    return expandCommandWords(splitCommandLine(commandTemplate), values);
}

CommandArgs expandCommandArguments(const QString& program, const QString& argumentTemplate, const QList<CommandValue>& values,
                                   bool dropEmptied)
{
    return expandWords(QStringList{program} + splitCommandLine(argumentTemplate), values, dropEmptied);
}

CommandArgs expandCommandWords(const QStringList& words, const QList<CommandValue>& values, bool dropEmptied)
{
    if (words.isEmpty())
        return {};
    QStringList filled = words;
    const Filled program = substitute(words.first(), values);
    filled.first() = program.text;
    CommandArgs r = expandWords(filled, values, dropEmptied);
    r.needsConsent = r.needsConsent || (program.outsideInside && !program.whole);
    return r;
}

bool placesValueInInlineCode(const QString& program, const QString& argumentTemplate, const QStringList& keys)
{
    const QStringList words = QStringList{program} + splitCommandLine(argumentTemplate);
    for (qsizetype i : shellscript::shapeOf(words).inlineCode)
        for (const QString& key : keys)
            if (!key.isEmpty() && words[i].contains(key))
                return true;
    return false;
}

QString shownCommandLine(const QString& program, const QStringList& arguments)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./:=+,@%-]+$"));
    QStringList shown;
    for (const QString& word : QStringList{program} + arguments)
        shown << (plain.match(word).hasMatch() ? word : shellQuote(word));
    return shown.join(QLatin1Char(' '));
}
