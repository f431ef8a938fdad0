#include "utils/CommandLine.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <functional>

namespace {
bool isShell(const QString& program)
{
    static const QStringList shells = {QStringLiteral("sh"), QStringLiteral("bash"), QStringLiteral("dash"), QStringLiteral("zsh"),
                                       QStringLiteral("ksh")};
    return shells.contains(QFileInfo(program).fileName());
}

// The option that gives an interpreter (no shell) its code inline: python's "-c", perl's and
// ruby's "-e" (also "-ne", "-lpe" ...), node's "-e" and "-p", php's "-r". Empty for a program
// that is no such interpreter.
QRegularExpression inlineCodeOption(const QString& program)
{
    struct Interpreter
    {
        const char* name;
        const char* option;
    };
    static const Interpreter interpreters[] = {
        {"^python[0-9.]*$", "^-[A-Za-z]*c$"},
        {"^perl[0-9.]*$", "^-[A-Za-z]*[eE]$"},
        {"^ruby[0-9.]*$", "^-[A-Za-z]*e$"},
        {"^(node|nodejs)$", "^(-e|-p|--eval|--print)$"},
        {"^php[0-9.]*$", "^-r$"},
    };
    const QString name = QFileInfo(program).fileName();
    for (const Interpreter& i : interpreters)
        if (QRegularExpression(QString::fromLatin1(i.name)).match(name).hasMatch())
            return QRegularExpression(QString::fromLatin1(i.option));
    return {};
}

// One pass over `text`: at each position the longest placeholder that matches is replaced by
// what `replace` gives for it; inserted values are never scanned again.
QString substitute(const QString& text, const QList<QPair<QString, QString>>& values, const std::function<QString(int)>& replace)
{
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        int best = -1;
        qsizetype bestLen = 0;
        for (int k = 0; k < values.size(); ++k) {
            const QString& key = values.at(k).first;
            if (!key.isEmpty() && key.size() > bestLen && QStringView(text).mid(i).startsWith(key)) {
                best = k;
                bestLen = key.size();
            }
        }
        if (best < 0) {
            out += text.at(i++);
            continue;
        }
        out += replace(best);
        i += bestLen;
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
CommandArgs expandArguments(const QString& program, QStringList parts, const QList<QPair<QString, QString>>& values, bool dropEmptied)
{
    CommandArgs r;
    r.program = program;
    auto plain = [&values](int k) { return values.at(k).second; };
    // A part that was not empty and that its placeholders emptied is left out, when asked.
    auto fillPlain = [&](const QStringList& from) {
        QStringList out;
        for (const QString& part : from)
            if (QString filled = substitute(part, values, plain); !(dropEmptied && filled.isEmpty() && !part.isEmpty()))
                out << filled;
        return out;
    };
    // The script argument follows the "-c" option (also "-ec", "-lc") of a shell, which may be
    // the program itself or come after a wrapper such as env or nice.
    qsizetype script = 0;
    bool shell = isShell(r.program);
    static const QRegularExpression commandOption(QStringLiteral("^-[a-zA-Z]*c[a-zA-Z]*$"));
    for (qsizetype i = 0; i < parts.size() && script == 0; ++i) {
        if (shell && commandOption.match(parts.at(i)).hasMatch())
            script = i + 1;
        else if (isShell(parts.at(i)))
            shell = true;
    }
    if (script <= 0 || script >= parts.size()) {
        r.arguments = fillPlain(parts);
        return r;
    }
    // Shell code never receives a value as text: each placeholder becomes a positional
    // parameter ("$1", ...) and the values follow the script as arguments of their own.
    QStringList after = fillPlain(parts.mid(script + 1));
    if (after.isEmpty())
        after << QStringLiteral("sh"); // $0
    QStringList positional;
    const QString code = substitute(parts.at(script), values, [&](int k) {
        positional << values.at(k).second;
        return QStringLiteral("\"${%1}\"").arg(after.size() - 1 + positional.size());
    });
    r.arguments << fillPlain(parts.mid(0, script)) << code << after << positional;
    return r;
}
} // namespace

CommandArgs expandCommandTemplate(const QString& commandTemplate, const QList<QPair<QString, QString>>& values)
{
    QStringList parts = splitCommandLine(commandTemplate);
    if (parts.isEmpty())
        return {};
    const QString program = substitute(parts.takeFirst(), values, [&values](int k) { return values.at(k).second; });
    return expandArguments(program, parts, values, false);
}

CommandArgs expandCommandArguments(const QString& program, const QString& argumentTemplate, const QList<QPair<QString, QString>>& values,
                                   bool dropEmptied)
{
    return expandArguments(program, splitCommandLine(argumentTemplate), values, dropEmptied);
}

bool placesValueInInlineCode(const QString& program, const QString& argumentTemplate, const QStringList& keys)
{
    const QStringList parts = splitCommandLine(argumentTemplate);
    QRegularExpression option = inlineCodeOption(program);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (const QRegularExpression named = inlineCodeOption(parts.at(i)); !named.pattern().isEmpty()) {
            option = named; // after a wrapper such as env or nice
            continue;
        }
        if (option.pattern().isEmpty() || !option.match(parts.at(i)).hasMatch() || i + 1 >= parts.size())
            continue;
        for (const QString& key : keys)
            if (!key.isEmpty() && parts.at(i + 1).contains(key))
                return true;
    }
    return false;
}
