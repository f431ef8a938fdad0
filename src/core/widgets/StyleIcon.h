#pragma once
// Icons made when they are first drawn: panels built hidden at start do not load and scale
// pictures nobody sees (a few of the style's icons come in many sizes, a megabyte each), and the
// commands of menus never opened do not look their names up in the icon theme.
#include <QHash>
#include <QIcon>
#include <QList>
#include <QStyle>
#include <functional>
#include <optional>

class QAction;

// One of the style's standard pictures.
QIcon lazyStyleIcon(QStyle::StandardPixmap which);
// The icon `make` returns, made when the icon is first drawn or measured (never null before).
QIcon lazyIcon(std::function<QIcon()> make);
// The icon theme's picture of `name`, else the style's `fallback`, else a null icon.
QIcon lazyThemeIcon(const QString& name, std::optional<QStyle::StandardPixmap> fallback);
// The icon theme's picture of `name`, else its picture of `fallbackName`.
QIcon lazyThemeIcon(const QString& name, const QString& fallbackName);
// Each action `pictures` names (by object name) shows that style picture where it has none of its
// own. A theme icon is not looked up for this: the style's picture becomes its stand-in.
void giveStylePictures(const QList<QAction*>& actions, const QHash<QString, QStyle::StandardPixmap>& pictures);
