#pragma once
// Collects the anchor names of a text: the name attribute of every <a> tag that carries no
// address (href in any letter case).
#include <QStringList>

namespace AnchorScanner {
QStringList scan(const QString& text);
}
