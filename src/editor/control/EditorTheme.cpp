#include "editor/control/EditorTheme.h"

namespace {
const EditorTheme* g_theme = nullptr; // as the application's palette, one for every editor
}

const EditorTheme* EditorTheme::current()
{
    return g_theme;
}

void EditorTheme::setCurrent(const EditorTheme* theme)
{
    g_theme = theme;
}

QColor EditorTheme::shownLineBackground(const QColor& chosen)
{
    return g_theme && chosen.isValid() ? g_theme->lineBackground(chosen) : chosen;
}
