/*
 * Finds the headings of a text by matching its lines against a divider rule held in one string.
 * The rule is either cut out of a named format or made from a selection; build() parses it once
 * and then tests line after line. No state is kept between calls; the optional stop flag is read
 * before each line, so another thread can end a long scan.
 */
#include "tools/contents/ContentRules.h"

namespace ContentRules {

Rule parse(const QString& rule)
{
    Rule r;
    // "0;2;abc" has three fields and so no flags: "abc" is the pattern. "0;2;00;a;b" has five: the
    // flags are "00" and the rest is joined again to "a;b".
    const QStringList f = rule.split(QLatin1Char(';'));
    r.offset = f.value(0).trimmed().toInt();
    const QString mode = f.value(1);
    r.mode = mode.isEmpty() ? QLatin1Char('1') : mode.at(0);
    if (f.size() >= 4) {
        r.flags = f.at(2);
        r.pattern = f.mid(3).join(QLatin1Char(';'));
    } else {
        r.pattern = f.value(2);
    }
    return r;
}

QString ruleOfFormat(const QString& format)
{
    const qsizetype at = format.indexOf(QLatin1Char(';'));
    const QString rule = at < 0 ? QString() : format.mid(at + 1);
    return rule.isEmpty() ? QStringLiteral("0;1;00;\\n") : rule;
}

QString fromSelection(const QString& selected, int column, const QString& lineText)
{
    const int s = int(selected.size());
    const int l = int(lineText.size());
    QChar mode = QLatin1Char('2');
    if (column == 1 || column - s == 1)
        mode = QLatin1Char('0');
    else if (selected == lineText)
        mode = QLatin1Char('1');
    else if (column == l + 1 || column + s == l + 1)
        mode = QLatin1Char('3');
    // An empty flags field keeps a ";" of the selection inside the pattern.
    return QStringLiteral("0;") + mode + QStringLiteral(";;") + selected;
}

QList<Entry> build(const QStringList& lines, const QString& ruleText, const QString& filter, bool ignoreCase, const std::atomic_bool* stop)
{
    const Rule rule = parse(ruleText);
    const auto fold = [ignoreCase](const QString& s) { return ignoreCase ? s.toLower() : s; };
    // Counts the two characters backslash and n as typed in the rule, not real line breaks. One or
    // more of them switches the whole rule to counting empty lines.
    const int emptyLines = int(rule.pattern.count(QStringLiteral("\\n")));
    const QString pattern = fold(rule.pattern);
    const QString wanted = fold(filter);
    const bool cut = rule.flags.size() > 0 && rule.flags.at(0) == QLatin1Char('1');
    const bool trim = rule.flags.size() > 1 && rule.flags.at(1) == QLatin1Char('1');
    QList<Entry> out;
    for (int i = 0; i < lines.size(); ++i) {
        if (stop && *stop)
            break;
        bool match = false;
        if (emptyLines > 0) {
            match = i >= emptyLines - 1;
            for (int k = 0; match && k < emptyLines; ++k)
                match = lines.at(i - k).trimmed().isEmpty();
        } else {
            const QString line = fold(lines.at(i).trimmed());
            switch (rule.mode.unicode()) {
            case '0':
                match = line.startsWith(pattern);
                break;
            case '2':
                match = line.contains(pattern);
                break;
            case '3':
                match = line.endsWith(pattern);
                break;
            default:
                match = line == pattern;
            }
        }
        const int at = i + rule.offset;
        if (!match || at < 0 || at >= lines.size())
            continue;
        QString heading = lines.at(at);
        if (cut && rule.mode == QLatin1Char('0') && emptyLines == 0)
            heading = heading.trimmed().mid(rule.pattern.size());
        if (trim)
            heading = heading.trimmed();
        // An empty line opens no section (a run of empty lines matches more than once).
        if (heading.trimmed().isEmpty())
            continue;
        if (!wanted.isEmpty() && !fold(heading).contains(wanted))
            continue;
        out.append({heading, at + 1});
    }
    return out;
}

} // namespace ContentRules
