/*
 * Keeps a fixed table of bar themes and turns a chosen row into a style sheet. Both functions read
 * the same table, so a new row appears among the names and works as a sheet without further code.
 */
#include "app/skins/ToolBarThemes.h"

namespace {

// The rows of kThemes fill these fields by position, so reordering the fields means reordering
// each row.
struct Theme
{
    const char* name;
    const char* barTop;
    const char* barBottom;
    const char* menuBar;
    const char* menuText;
    const char* hover;
    const char* toolText;
};

// Gradients of the tool bars, the menu bar's colour and its text, the hover colour, the tool bars' text.
const Theme kThemes[] = {
    {"Flat", "#fafafa", "#fafafa", "#fafafa", "#202020", "#dde6f0", "#202020"},
    {"Graphite", "#5a5d63", "#3d4045", "#2f3236", "#e8e8e8", "#72767d", "#e8e8e8"},
    {"Ocean", "#dbe9f7", "#b3cde8", "#2c5d8f", "#ffffff", "#9cc0e6", "#10304f"},
    {"Meadow", "#e3f1d9", "#bfdca9", "#3f6b2a", "#ffffff", "#a9d18e", "#1f3a12"},
};

} // namespace

QStringList toolBarThemeNames()
{
    QStringList out{QStringLiteral("Default")};
    for (const Theme& t : kThemes)
        out.append(QString::fromLatin1(t.name));
    return out;
}

QString toolBarThemeSheet(const QString& name)
{
    for (const Theme& t : kThemes) {
        if (name.compare(QLatin1String(t.name), Qt::CaseInsensitive) != 0)
            continue;
        // The arguments fill %1 to %6 in the order given. For Ocean the bars run from #dbe9f7 at
        // the top to #b3cde8 at the bottom; Flat has two equal stops and so shows one even colour.
        return QStringLiteral("QToolBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2); border: none; }\n"
                              "QMenuBar { background-color: %3; color: %4; }\n"
                              "QMenuBar::item { background: transparent; padding: 3px 8px; }\n"
                              "QMenuBar::item:selected, QToolBar QToolButton:hover { background-color: %5; }\n"
                              "QToolBar QToolButton { color: %6; }\n")
            .arg(QLatin1String(t.barTop), QLatin1String(t.barBottom), QLatin1String(t.menuBar), QLatin1String(t.menuText),
                 QLatin1String(t.hover), QLatin1String(t.toolText));
    }
    return {};
}
