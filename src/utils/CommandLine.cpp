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

CommandArgs expandCommandTemplate(const QString& commandTemplate, const QList<QPair<QString, QString>>& values)
{
    CommandArgs r;
    QStringList parts = splitCommandLine(commandTemplate);
    if (parts.isEmpty())
        return r;
    auto plain = [&values](int k) { return values.at(k).second; };
    r.program = substitute(parts.takeFirst(), values, plain);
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
        for (const QString& part : parts)
            r.arguments << substitute(part, values, plain);
        return r;
    }
    // Shell code never receives a value as text: each placeholder becomes a positional
    // parameter ("$1", ...) and the values follow the script as arguments of their own.
    QStringList after = parts.mid(script + 1);
    for (QString& a : after)
        a = substitute(a, values, plain);
    if (after.isEmpty())
        after << QStringLiteral("sh"); // $0
    QStringList positional;
    const QString code = substitute(parts.at(script), values, [&](int k) {
        positional << values.at(k).second;
        return QStringLiteral("\"${%1}\"").arg(after.size() - 1 + positional.size());
    });
    for (qsizetype i = 0; i < script; ++i)
        r.arguments << substitute(parts.at(i), values, plain);
    r.arguments << code << after << positional;
    return r;
}
