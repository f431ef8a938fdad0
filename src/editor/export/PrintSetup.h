#pragma once
// What the printing panel hands the printer: margins and sizes, line numbers, colours, wrap,
// highlighting, the font, and the header and footer lines with their macros expanded. The
// panel's texts are kept in the settings of the "Print" section.
#include <QDateTime>
#include <QFont>
#include <QList>
#include <QMarginsF>
#include <QString>
#include <array>

// What the header and footer macros stand for.
struct PrintMacroSource
{
    QString userName;
    QString computerName;
    QDateTime now;
    QString filePath;   // the document's full file name; empty when it has none
    QString programDir; // "$Path$" of a document without a file
};

// One text of a header or footer line.
struct PrintHeaderText
{
    QString text; // macros expanded; "$PAGENUM$" and "$PAGECOUNT$" are filled on each page
    QFont font;
    Qt::Alignment align = Qt::AlignLeft;
    int line = 1; // 1 or 2
};

struct PrintSetup
{
    bool setMargins = false; // false: the printer's own margins
    QMarginsF margins;       // millimetres: left, top, right, bottom
    int gutter = 0;          // millimetres added at the left
    int headerHeight = 15;
    int footerHeight = 15;
    int headerInnerMargin = 1; // between the header (footer) and the text
    int headerLeftIndent = 2;
    int headerRightIndent = 2;
    bool lineNumbers = true;
    bool lineNumbersInMargin = false; // the numbers stand left of the text area
    bool colours = true;
    bool wrap = true;
    bool highlight = true;
    QFont font;           // used when fontSet
    bool fontSet = false; // false: the document's own fonts
    QList<PrintHeaderText> header;
    QList<PrintHeaderText> footer;
};

// The header or footer edits 1-4 (5-8): line 1 left, centre and right, then line 2 left.
struct PrintHeaderEdits
{
    std::array<QString, 4> texts;
    std::array<QFont, 4> fonts;
};

namespace printmacros {
// "$UserName$", "$ComputerName$", "$Date$", "$PageNum$", "$PageCount$", "$Path$",
// "$PathFile$", "$File$" and "$FileDate$" in any case. The replaced text is not searched
// again, so a file name holding a macro's name stays as it is.
QString expand(const QString& text, const PrintMacroSource& source);
// The page placeholders the expansion leaves.
QString fillPage(const QString& text, int page, int pageCount);
// The source of this computer and this moment for a file (empty: none).
PrintMacroSource current(const QString& filePath);
} // namespace printmacros

// The lines a header (or footer) prints: line 1 from edits 1-3 when any of them has text, edit
// 4 on the next line (line 1 when 1-3 are empty); the right text of line 1 is always there.
QList<PrintHeaderText> headerLines(const PrintHeaderEdits& edits, const PrintMacroSource& source);
