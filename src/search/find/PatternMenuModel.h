#pragma once
// The menu of saved regular-expression patterns: the pattern file's line pairs (a caption, then
// the expression) read into menu entries. A caption may end in a group name in parentheses:
// its item goes into the submenu of that name, and the group "-" hides the pair.
#include <QList>
#include <QString>
#include <QStringList>

struct PatternItem
{
    QString caption;
    QString expression;
};

// One entry of the menu: a submenu with its items, or a loose item.
struct PatternEntry
{
    bool isGroup = false;
    QString caption;          // the group's or the item's caption
    QString expression;       // loose items only
    QList<PatternItem> items; // groups only
};

class PatternMenuModel
{
public:
    // A last odd line is ignored. Entries keep the order of their first appearance.
    static QList<PatternEntry> build(const QStringList& lines);
    // The pairs the program ships, used when the pattern file is missing.
    static QStringList builtinLines();
    // The pattern file in the program's data folder: "Patterns/regularexpressions.lst".
    static QString fileName();
    // The file's lines, or the built-in ones when it is missing or unreadable.
    static QStringList loadLines(const QString& path);
};
