#pragma once
// A cell's attribute text and the panel's cell settings, both ways: the settings written into
// a cell's text (keeping what the panel does not know), and the settings read from one.
#include <QString>

#include "html/table/TableSettings.h"

namespace cellAttributes {

// The value of attribute `name` (whole name) in an attribute or tag text; "" when it is not there.
QString value(const QString& name, const QString& text);
// The text without the first attribute `name` and its value; the blank before it stays.
QString removed(const QString& name, const QString& text);
// Colour names written without "#".
bool isColourName(const QString& text);
// "#" + colour, or the colour name as it is; "" for an empty colour.
QString colourValue(const QString& colour);

// The attribute text the panel's cell settings make of `current`: what they set replaces the
// attribute in it, the rest stays. `added` is the part the settings made ("" when none).
QString write(const CellSettings& settings, const QString& current, const TableTemplates& templates, QString* added = nullptr);
// The cell settings an attribute text shows. Units and values the text lacks come from `base`
// where the panel keeps them (the unit boxes), else they are emptied as the text says.
CellSettings read(const QString& text, const CellSettings& base = {});
// The table settings a table start tag's attribute text shows; what it lacks is emptied or off.
// The attributes the panel does not edit go to `otherAttributes` as they stand.
TableSettings readTable(const QString& text, const TableSettings& base = {});

} // namespace cellAttributes
