#pragma once
// The style definitions a page can use: its own <style> blocks and the style sheets its head
// links, read into selector / declarations / source rows; and the small texts the style
// manager builds from a row (class reference, copy, test page). Pure: text in, values out.
#include <QList>
#include <QString>

namespace styles {

struct Definition
{
    QString selector;
    QString declarations;
    QString file;   // the sheet's name (after the last "/" for an address) or the document's
    QString folder; // with a trailing "/"; a web sheet's own address
    bool operator==(const Definition&) const = default;
};

// A style sheet linked from the page's head, as offered for reading.
struct SheetLink
{
    QString name;
    QString path; // full local path or web address
    bool web = false;
    bool ticked = false; // an existing local file
};

// The contents of every <style> block, comments removed, joined into one line.
QString styleBlockText(const QString& page);
// The <link rel="stylesheet" href="..."> tags of the first head section that are not inside a
// comment. Relative paths are taken from `documentFolder`.
QList<SheetLink> linkedSheets(const QString& page, const QString& documentFolder);
// A sheet's text as one "|source|definition" line per definition, comments removed.
QString sheetLines(const QString& css, const QString& source);
// The definitions of the collected text (style blocks, then sheet lines).
QList<Definition> parseDefinitions(const QString& collected, const QString& documentName, const QString& documentFolder);

// The class a selector styles: ".a .b" -> "b", "div p" -> "div", "p.note:hover" -> "note".
QString className(const QString& selector);
// The text inserted for a class reference: `mask` with "$N$" (appended when missing)
// replaced by `reference`.
QString insertText(const QString& mask, const QString& reference);
// The definition as one line, for the grid's hint.
QString describe(const Definition& d);

// The page of the test view: the definition as the page's style sheet (its "</" escaped, so
// that it can never close the style element) and `bodyMask` with "$P$" as the quoted class and
// "$N$" as the declarations. `background` is a colour as "RRGGBB" or empty.
QString testPage(const Definition& d, const QString& quotedClass, const QString& bodyMask, const QString& background);
// The folder a web sheet's relative addresses resolve against: up to its last "/".
QString baseOf(const Definition& d);

// Where the definition of `selector` starts in a sheet (`isSheet`) or page: the index after the
// selector and the blanks that follow, outside comments and braces; -1 when not found.
qsizetype findDefinition(const QString& text, const QString& selector, bool isSheet);
// The text a copy of `d` inserts after its definition; the new name goes at `nameAt`.
QString copyText(const Definition& d, const QString& lineEnd, int* nameAt);

// A web sheet's name as a safe file name.
QString safeFileName(const QString& name);
QString sheetName(const QString& pathOrAddress);

} // namespace styles
