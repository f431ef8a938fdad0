#pragma once
// Icons made when they are first drawn: panels built hidden at start do not load and scale
// pictures nobody sees (a few of the style's icons come in many sizes, a megabyte each), and the
// commands of menus never opened do not look their names up in the icon theme.
#include <QIcon>
#include <QStyle>
#include <optional>

// One of the style's standard pictures.
QIcon lazyStyleIcon(QStyle::StandardPixmap which);
// The icon theme's picture of `name`, else the style's `fallback`, else a null icon.
QIcon lazyThemeIcon(const QString& name, std::optional<QStyle::StandardPixmap> fallback);
