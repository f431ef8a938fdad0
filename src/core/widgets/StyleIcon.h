#pragma once
// One of the style's standard pictures as an icon that is made when it is first drawn: panels
// built hidden at start do not load and scale pictures nobody sees (a few of the style's icons
// come in many sizes, a megabyte each).
#include <QIcon>
#include <QStyle>

QIcon lazyStyleIcon(QStyle::StandardPixmap which);
