#pragma once
// What the table editor's side panel says: the settings of the selected cells (written into
// their attribute texts) and of the whole table (read when code is built). Texts stay as typed;
// the code builder checks them.
#include <QString>
#include <functional>

#include "utils/TextSearch.h"

// The nine alignment buttons: column 0 left, 1 center, 2 right; row 0 top, 1 middle, 2 bottom.
struct AlignmentCell
{
    int column = -1; // -1: no button checked
    int row = -1;
    bool isSet() const { return column >= 0 && row >= 0; }
    bool operator==(const AlignmentCell&) const = default;
};

struct CellSettings
{
    bool horizontal = false; // chk_table7
    bool vertical = false;   // chk_table8
    AlignmentCell alignment;
    bool colourOn = false; // chk_table1
    QString colour;        // edtcolor1
    bool imageOn = false;  // chk_table2
    QString image;         // edttable5
    bool widthOn = false;  // chk_table3
    QString width = QStringLiteral("100");
    bool widthPercent = true; // chktable5, else chktable6 "pt"
    bool heightOn = false;    // chk_table4
    QString height = QStringLiteral("100");
    bool heightPercent = true; // chktable7, else chktable8
    bool operator==(const CellSettings&) const = default;
};

struct TableSettings
{
    QString width = QStringLiteral("100"); // edttable1
    bool widthPercent = true;              // chktable1, else chktable2 "pt"
    QString height = QStringLiteral("100");
    bool heightPercent = true;
    QString columns = QStringLiteral("2"); // edttable6
    QString rows = QStringLiteral("2");    // edttable7
    QString padding = QStringLiteral("0"); // edttable8 (cellpadding)
    QString spacing = QStringLiteral("0"); // edttable9 (cellspacing)
    bool fillEmpty = false;                // chk_table5
    bool breakLines = false;               // chk_table6
    bool alignOn = false;                  // grp_table5
    int align = -1;                        // 0 left, 1 center, 2 right (chktable18-20); -1 none
    QString border = QStringLiteral("0");  // edttable10
    QString borderColour;                  // edtcolor2
    bool colourOn = false;                 // chk_table9
    QString colour;                        // edtcolor3
    bool imageOn = false;                  // chk_table10
    QString image;                         // edttable11
    CellSettings cell;
    // A table read from a document: its start tag's attributes the panel does not edit, written
    // back as they stand, and its cell texts go back unchanged (no filler, no line-break tags).
    QString otherAttributes;
    bool keepCellTexts = false;
};

// The code templates and quoting rules the table code is made from.
struct TableTemplates
{
    std::function<QString(int number)> body;       // entry of the code templates, "" when missing
    std::function<QString(int number)> valuesLine; // value list of the parameter values, "" when missing
    ValueQuoting quoting;
    // The program's templates and settings 147 and 148.
    static TableTemplates program();
};
