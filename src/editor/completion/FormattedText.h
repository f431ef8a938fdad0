#pragma once
// The formatted text of completion-list entries: plain text with commands
//   \column{}        the rest goes into the next column
//   \style{+B-I~U}   switch bold, italic, underline, strike-out (B I U S) on, off or over
//   \color{name}     text colour from a colour name (colorOfName)
//   \hspace{n}       n pixels of space
//   \image{n}        an image of the list (none are kept: takes no room)
// "\\" is a backslash. An unknown command is dropped.
#include <QColor>
#include <QList>
#include <QString>

struct FormattedRun
{
    QString text;
    QColor color;      // invalid: the list's own text colour
    int fontStyle = 0; // 1 bold, 2 italic, 4 underline, 8 strike-out
    int column = 0;    // the column the run is drawn in
    int hspace = 0;    // pixels of space before the run's text
};

class FormattedText
{
public:
    static QList<FormattedRun> parse(const QString& formatted);
    static QString plain(const QString& formatted);
    // The plain text of one column.
    static QString columnText(const QString& formatted, int column);
    // The colour of a "\color{}" name: the shared colour-name number, red in the low byte.
    static QColor colorOfName(const QString& name);
    // `wanted` where it reads on `background` (a contrast ratio of at least 3:1), else `fallback`:
    // a list written for a light background stays readable in the dark skin.
    static QColor readableOn(const QColor& wanted, const QColor& background, const QColor& fallback);
};
