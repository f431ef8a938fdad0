#pragma once
// What the grid, tree and panel helpers need from other parts of the program. The main window
// fills these in; unset ones make the helper do nothing for that step.
#include <QString>
#include <functional>
#include <optional>

class QTabWidget;
class QWidget;

struct HelperHooks
{
    // The main window (MainComponentByName searches it).
    std::function<QWidget*()> mainWindow;
    // Text of the document tab of a file, when such a tab exists and holds text.
    std::function<std::optional<QString>(const QString& fileName)> documentText;
    // Folder of the active document (with a trailing "/"), for temporary files.
    std::function<QString()> documentBaseDir;
    // Starts the structure tree's go-to worker for a file, a position and the overview page control.
    std::function<void(const QString& fileName, qint64 position, QTabWidget* pages)> htmlTreeGoTo;
    // The selected text of the active document.
    std::function<QString()> selectedText;
    // Popup window page 2 with the link's details: caption, the memo's hint, size.
    std::function<void(const QString& caption, const QString& address, int width, int height)> showUrlPopup;
    // Caption of the "URL adatai..." command.
    std::function<QString()> linkControlCaption;
    // A language definition value ("global", "Parse_Indent").
    std::function<QString(const QString& section, const QString& key)> langDefValue;
};

HelperHooks& helperHooks();
