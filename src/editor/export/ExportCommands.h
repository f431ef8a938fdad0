#pragma once
// The print, export and long-lines commands over the active document's editor.
#include <functional>
#include <QString>
#include <QList>

#include "editor/control/DocPrinter.h"

class HtmlPageExport;
class DocEditor;
class QWidget;

class ExportCommands
{
public:
    enum Kind { Rtf = 1, Html = 2, Clipboard = 3, Tex = 4 };

    static QString extensionFor(int kind);                                  // ".rtf", ".htm", ".tex"
    static QString proposedName(const QString& documentFileName, int kind); // "index.html" -> "index.htm" (HTML)
    static QString withExtension(const QString& chosen, int kind);          // adds it when the name has none

    // Writes the export of the editor (its selection when there is one) to `path`. The HTML page
    // comes from `html`, which that kind needs.
    static bool exportToFile(DocEditor* editor, int kind, const QString& path, const QString& title, QString* error,
                             const HtmlPageExport* html = nullptr);
    // RTF (and plain text) of the editor or its selection onto the clipboard.
    static bool exportToClipboard(DocEditor* editor);

    // The whole command: the file question, the keep-existing question, the export and the open
    // question. `askFile` asks for the file (returns "" when cancelled); the save dialog by default.
    using AskFile = std::function<QString(const QString& startName, const QString& filter)>;
    static QString askWithSaveDialog(const QString& startName, const QString& filter);
    static void exportDocument(DocEditor* editor, int kind, const QString& documentFileName, QWidget* parent = nullptr,
                               const AskFile& askFile = askWithSaveDialog, const HtmlPageExport* html = nullptr);

    // Ctrl+P (showPanel) and Ctrl+Shift+P (print at once with the last choice).
    // The print is titled by the file's name (the tab's caption without a file).
    static void printDocument(DocEditor* editor, bool now, const QString& caption, QWidget* parent = nullptr,
                              const QString& filePath = QString());
    static PrintChoice& lastChoice();

    // Long lines: word wrap on or off on every editor; the highlighters stay as they are.
    static void setWordWrap(bool checked, const QList<DocEditor*>& editors);
};
