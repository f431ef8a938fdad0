#pragma once
// The break command's game: a page kept as numbered lines ("l0", "l1", ...) of the section
// "code" of a script file in the data folder, written out as a page of its own for the browser.
#include <QString>

namespace BreakGame {
// <data folder>/Scripts/JavaScript/tetris.cde
QString scriptFile();
// <data folder>/Data/tetris.html; the shutdown deletes it.
QString pageFile();
// The page the script file holds; empty when the file is missing or holds no lines.
QString pageText(const QString& script);
// Writes `text` to `page` as UTF-8; false with the reason.
bool writePage(const QString& text, const QString& page, QString* error);
// What the download request is filed under: the command's caption and who wrote the game.
QString downloadTitle(const QString& commandCaption);
} // namespace BreakGame
