#pragma once
// A new website: its folder under "Projects" with a start page, a style sheet and a script,
// the page and the script copied from the document templates "html.ptr" and "javascript.ptr".
// Names typed by the user only ever make files directly in the website's folder.
#include <QString>
#include <QStringList>

struct WebsitePlan
{
    QString name; // the website's folder name
    bool page = true;
    QString pageName = QStringLiteral("index.html");
    bool style = false;
    QString styleName = QStringLiteral("style.css");
    bool script = false;
    QString scriptName = QStringLiteral("javascript.js");
};

namespace website {

// The folder name is a plain name: no path, no "." or "..".
bool nameAccepted(const QString& name);
// Every ticked file name is a plain name.
bool fileNamesAccepted(const WebsitePlan& plan);
// The ticked files, in the order they are written: style sheet, script, start page.
QStringList plannedFiles(const WebsitePlan& plan);
// Of those, the ones already in `folder`.
QStringList existingFiles(const QString& folder, const WebsitePlan& plan);
// The template's text with the style sheet's link and then the script's reference put before
// every "</head>" (any case); empty names add nothing. A text without "</head>" stays as it is.
QString linkedPage(const QString& text, const QString& styleName, const QString& scriptName);

struct Result
{
    QStringList written; // full paths
    QString error;       // why a file could not be written; empty on success
};
// Writes the ticked files into `folder` (which exists), each atomically. The script is a byte
// copy of its template (empty without one); the start page keeps its template's encoding, and
// is left out when there is no template.
Result writeFiles(const QString& folder, const WebsitePlan& plan, const QString& patternsFolder);

} // namespace website
