#pragma once
// What the settings file keeps besides the numbered rows: lists, records and window layout.
// Start-up reads it (StartupChecks::readStoredRecords); the writer stores it back. Until the
// windows that own these lists exist, the life cycle hands back what start-up read, so nothing
// stored is lost between runs.
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

struct OperationGroup
{
    QString name;
    QString shortCut;
    QString visibleMenu;
    QString visiblePasteSpecial;
    QStringList actions; // one operation per line
};

struct WindowBounds
{
    int left = 0, top = 0, width = 0, height = 0;
    bool maximized = false; // bounds are then those from before the maximizing
};

struct MenuBuilderState
{
    int width = 0, height = 0;
    QString openInitialDir, saveInitialDir;
};

struct StoredRecords
{
    // Prefixed lists.
    QStringList contentFormats, favoriteLinks, favoriteDirFiles, favoritePrograms, testers, reopen;
    // Records.
    QVector<QStringList> userCommands; // 17 columns, stored "|"-joined under "C"+n
    QVector<QStringList> textChanges;  // O N S K V E
    QVector<QStringList> insertRows;   // N I C B A F L K V
    QVector<OperationGroup> operationGroups;
    QVector<QStringList> highlightWords; // N A B F S
    bool highlightWordsBuiltin = false;  // no "N0": the built-in highlight words apply
    QStringList actionShortcuts;         // "name|shortcut"
    QStringList remoteFavorites;         // profile names, in menu order

    // Layout and live state the windows hold (absent: the key is left as it is in the file).
    QString picter = QStringLiteral(" ");
    std::optional<int> leftWidth, leftPage, fileCount;
    std::optional<WindowBounds> mainWindow;
    std::optional<int> tableHSize, tableVSize, tablePage;
    std::optional<int> editorBackColor, patternWidth, patternHeight;
    std::optional<int> pageEditWidth, pageEditHeight; // present while the input dialog exists
    std::optional<int> componentPalettePage;
    std::optional<MenuBuilderState> menuBuilder;
    std::optional<int> remoteLogHeight;

    // Files beside the settings file.
    QVector<QStringList> history;            // rows of the document-history grid (17 columns, no header)
    QStringList eventLog;                    // lines of the message log
    QVector<QStringList> connectionProfiles; // 22 columns each
};
