#pragma once
// The menu maker's data: a tree of menus and items kept as lines in depth-first order, the
// ".men" file that stores it, and the menu's HTML built from an engine's section file.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

// One node of the tree: its depth and its text, "shown text<link target>" with
// "<target=blank>" after it for a link that opens in a new window.
struct MenuLine
{
    int level = 0;
    QString text;
    bool operator==(const MenuLine&) const = default;
};

// What a node's text is made of.
struct MenuNodeParts
{
    QString text;
    QString target;
    bool newWindow = false;
};

// A ".men" file read back: the tree and the setting values after it ("Blank=", "Pattern=").
struct MenuDocument
{
    QList<MenuLine> tree;
    QStringList settings; // each setting line's text after its first "="
};

namespace menuCode {

QString nodeText(const QString& text, const QString& target, bool newWindow);
MenuNodeParts nodeParts(const QString& nodeText);

// The file: tree lines (one tab per level), an empty line, "Blank=" and "Pattern="; UTF-16 LE
// with its mark, every line ended by CR LF.
QByteArray fileBytes(const QList<MenuLine>& tree, bool newWindow, const QString& engine);
// The tree and settings of a file's text; nullopt when a line goes more than one level deeper
// than the line before it.
std::optional<MenuDocument> read(const QString& text);

// The numbered sections of an engine's section file: each from the line "[n]" to the next such
// line, with the line break that ends its last line.
QMap<int, QString> sections(const QString& sectionFileText);
// The head code: section 0 with the theme style sheet and the script put in (any case).
QString headCode(const QMap<int, QString>& sections, const QString& styleSheet, const QString& script);
// The menu's HTML: the head code, sections 1 and 2, one filled section per node (7 a top-level
// menu, 4 a deeper menu, 3 an item), section 5 once per level climbed after a last child, then
// section 6; each piece followed by a line break. An item's "%target%" becomes its new-window
// attribute.
QString menuHtml(const QList<MenuLine>& tree, const QMap<int, QString>& sections, const QString& headCode);
// The sub-folder text without one leading and one trailing "/" or "\".
QString trimmedSubFolder(const QString& text);

} // namespace menuCode

// The engine files under "Scripts/Menus/LiveMenu" of the data folder.
namespace menuEngine {

QString folder();
QString sectionFile();
// The head code's theme style sheet and script for the preview: file addresses into the engine
// folder (theme `engine`, 1 to 3).
QString previewStyleSheet(int engine);
QString previewScript();
// Copies the script, its licence and theme `engine` (its style sheets and pictures) into
// `target`, replacing older copies; the log lines. Stops at the first failure, which the log
// names.
QStringList copyInto(const QString& target, int engine);

} // namespace menuEngine
