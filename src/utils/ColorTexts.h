#pragma once
// Colours to and from HTML hexadecimal texts and user-typed texts, font-style bits, the
// checked number readers (IntegerText.h) and a few one-line helpers.
// A colour value is a 32-bit Windows-style colour: red in the low byte (R + G*256 + B*65536);
// negative values are system colours, resolved from the application palette where said.
#include <QFlags>
#include <QList>
#include <QString>
#include <QStringList>

#include "utils/IntegerText.h"

class QAbstractItemModel;
class QAction;

// "RRGGBB", upper case; system colours are resolved first.
QString colorToHtmlHex(int color);
// "RRGGBB" or "#RRGGBB"; anything else gives 0.
int htmlHexToColor(const QString& text);
// "#RRGGBB" (kind 1), one decimal number (kind 2) or three numbers "r,g,b" (kind 3); -1 on failure.
int parseColorText(const QString& text, quint8& kind);
int invertColor(int color);
// The current RGB value of a system colour (negative value); other values unchanged.
int resolveSystemColor(int color);
// 0 the green sheet, 1 the blue sheet, anything else "".
QString htmlStyleSheet(int index);

enum class FontStyle { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };
Q_DECLARE_FLAGS(FontStyles, FontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(FontStyles)
FontStyles intToFontStyles(int value);
int fontStylesToInt(FontStyles styles);

// Rows of a string grid, row 0 the header, which stays in place. Stable; texts compared by
// UTF-16 code units. `descending` other than 0 and 1 leaves the rows as they are.
void sortRowsByColumn(QList<QStringList>& rows, int column, int descending);

// True when no row of the column holds exactly the text.
bool isNotInColumn(const QString& text, const QAbstractItemModel* grid, int column);
// Deletes the actions of the list from `index` on; true when all could be freed.
bool deleteActionsFrom(QList<QAction*>* list, int index);
QString spaceLineText();
