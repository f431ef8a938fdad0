#pragma once
// The tips the tip bar showed this run with their labels, for the command that lists them; the
// message centre's tip queue provides it.
#include <QStringList>

class ShownTips
{
public:
    virtual ~ShownTips() = default;

    // One line per labelled tip: the label in double quotation marks, ": " and the tip's entry.
    virtual QStringList shownWithCaption() const = 0;
};
