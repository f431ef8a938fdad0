#pragma once
// Tool-bar themes (setting 249): named looks for the menu bar and the tool bars of the built-in
// look. A skin styles its own bars, so a theme counts only without one.
#include <QString>
#include <QStringList>

// The names the options page offers, "Default" first (no theme of its own).
QStringList toolBarThemeNames();
// The style-sheet part of a theme; empty for "Default" and for unknown names.
QString toolBarThemeSheet(const QString& name);
