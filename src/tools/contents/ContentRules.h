#pragma once
// The table of contents' divider rules: "offset;mode;flags;pattern" picks the lines that open a
// section. Mode "0" the trimmed line begins with the pattern, "1" equals it, "2" contains it,
// "3" ends with it; a pattern of n "\n" marks where n empty lines end. The heading is the line
// at the match plus the offset; a first flag "1" cuts the pattern off a mode-0 heading, a second
// trims it.
#include <QString>
#include <QStringList>
#include <atomic>

namespace ContentRules {

struct Rule
{
    int offset = 0;
    QChar mode = QLatin1Char('1');
    QString flags;
    QString pattern;
};
// Fields after the third ";" all belong to the pattern, so a pattern may hold ";".
Rule parse(const QString& rule);
// A format's rule without its name ("name;offset;..."); an empty rule gives "0;1;00;\n".
QString ruleOfFormat(const QString& format);
// The rule of a selection: `column` is the caret's (1-based) at either end of the selection.
QString fromSelection(const QString& selected, int column, const QString& lineText);

struct Entry
{
    QString heading;
    int line = 0; // 1-based
    QString text() const { return heading + QLatin1Char(' ') + QString::number(line); }
};
// The headings of the lines; with a filter only those that contain it (letter case folded with
// `ignoreCase`, as the pattern is). Stops early when `stop` is set.
QList<Entry> build(const QStringList& lines, const QString& rule, const QString& filter, bool ignoreCase,
                   const std::atomic_bool* stop = nullptr);

} // namespace ContentRules
