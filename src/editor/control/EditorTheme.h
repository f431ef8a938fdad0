#pragma once
// The program's theme as the editor control needs it: a colour the user chose for a part of the
// editor (the active line) shown the way the theme paints. The highlighters know the theme and
// put it in place; the control only asks, so it needs nothing of theirs.
#include <QColor>

class EditorTheme
{
public:
    virtual ~EditorTheme() = default;
    virtual QColor lineBackground(const QColor& chosen) const = 0;

    // The theme every editor asks; without one (the light look) colours show as chosen.
    static const EditorTheme* current();
    static void setCurrent(const EditorTheme* theme);
    static QColor shownLineBackground(const QColor& chosen);
};
