#pragma once
// The context menu of every document editor (popHtml): the editing commands and the
// operations submenu with "Megnyitás böngészőablakban" and the copy items of the file's name
// and position. Items handled elsewhere are reachable by object name to be connected.
#include <QMenu>
#include <functional>

class ActiveDocument;
class DocEditor;

class EditorContextMenu : public QMenu
{
    Q_OBJECT
public:
    struct Document
    {
        DocEditor* editor = nullptr; // null: no active document editor
        QString fileName;            // empty for a document never saved
    };
    // The items act on `document`, the active document.
    explicit EditorContextMenu(const ActiveDocument& document, QWidget* parent = nullptr);

    // An item by its object name; asking makes the items.
    QAction* item(const QString& name);
    // A command of the window among the operations, after the favourites items.
    void addOperation(QAction* command);
    // popHtmlPopup: the visibility rules, run before the menu shows.
    void refresh();
    // The spelling suggestions of the word at a place: `fill` puts them into the submenu and
    // says whether the word needs them.
    using SpellingSuggestions = std::function<bool(QMenu* into, DocEditor* editor, int line, int column)>;
    void setSpellingSuggestions(SpellingSuggestions fill) { m_spelling = std::move(fill); }
    // After refresh: the suggestions item shows only for a misspelt word at (line, column).
    void prepareSpelling(DocEditor* editor, int line, int column);
    // mi_copyfilepath1Click for Tags 1-6.
    void copyFilePath(int tag);
    // mi_browserClick.
    void openInBrowser();
    // The favourites items read "<command's caption>: <file or folder name>"; the captions are
    // those of the favourites commands, which live in the file area.
    void setFavouriteCaptions(const QString& file, const QString& folder);

signals:
    void browserRequested(const QString& fileName); // OldaltNyit in a new browser tab
    void saveRequested();                           // the user agreed to save first
    void statusRefreshRequested();                  // Change(sender, 0)
    void dynamicStringsRequested();                 // the menu of dynamic strings
    void previewRequested();                        // the file named at the caret, previewed
    void highlightSelectionRequested();             // every occurrence of the selection highlighted
    void favouriteRequested(bool folder);           // the document (or its folder) to the favourites
    void closeRequested();                          // the close item: the document closes

private:
    void makeItems();
    QAction* add(QMenu* menu, const QString& name, const QString& caption);
    Document current() const; // the active document's editor and file now
    const ActiveDocument& m_document;
    QMenu* m_operations = nullptr;
    QMenu* m_suggestions = nullptr;
    QList<QAction*> m_addedOperations;
    SpellingSuggestions m_spelling;
    QString m_favouriteFileCaption = QStringLiteral("Kedvencekhez");
    QString m_favouriteFolderCaption = QStringLiteral("Mappa a kedvencekhez");
};
