#pragma once
// Find in files as the program uses it: the dialog (made on first use through the window
// table), the results panel at the bottom with its tabs, and the commands that open the dialog
// (mi_searchfile1) and show the results (mi_showsearched). A chosen row opens its file at the
// hit and selects it. The search texts of this run are offered again in the "Újra(keresés)"
// boxes (mi_searchfile in the results menu, misearchfiletoolbar beside the tabs), which repeat
// a search with the dialog's current settings. The results panel's contents are made when it is
// first shown or a search starts.
#include <QObject>
#include <QPointer>
#include <functional>

#include "search/files/FileSearchDialog.h"

class ActionRegistry;
class ActiveDocument;
class DocumentOpener;
class DocumentRegistry;
class FileSearchResults;
class LazyDockWidget;
class QComboBox;
class QMainWindow;
class WindowTable;
struct FileSearchRow;

class FileSearchFeature : public QObject
{
    Q_OBJECT
public:
    // `documents` (may be null): the loaded files the dialog searches.
    FileSearchFeature(QMainWindow* window, ActionRegistry& actions, WindowTable& windows, ActiveDocument& document, DocumentOpener& opener,
                      DocumentRegistry* documents, FileSearchDialog::Sources sources);
    ~FileSearchFeature() override;

    // Makes the results panel's contents.
    FileSearchResults* results() const;
    FileSearchDialog* dialog();
    // Any search still running (the close query asks before the program quits).
    bool searchRunning() const;
    // The find window hands its text over: searched at once with the dialog's settings, or put
    // into the dialog; its pattern box ticks or clears the dialog's.
    void searchFor(const QString& text, bool showDialog, bool regularExpression);
    void stopAll();
    // A search of `text` with the dialog's current settings; an empty text starts nothing.
    void repeatSearch(const QString& text);
    QStringList searchHistory() const { return m_history; }
    // The properties of a found file (the results menu's "Tulajdonságok"); false when none showed.
    void setFileProperties(std::function<bool(const QString& path)> show) { m_fileProperties = std::move(show); }

private:
    FileSearchResults* makeResults();
    void openDialog();
    void start(const FileSearchRequest& request);
    void openRow(const FileSearchRow& row, const QString& searchText);
    void showResults(bool on);
    // The active tab closed (its search stopped first); an empty panel hides when the dialog says so.
    void closeActiveTab();
    void remember(const QString& text);
    // An editable box of the search texts whose Enter or chosen line repeats that search.
    QComboBox* repeatBox(const char* objectName, QWidget* parent);

    ActionRegistry& m_actions;
    WindowTable& m_windows;
    ActiveDocument& m_document;
    DocumentOpener& m_opener;
    LazyDockWidget* m_dock;           // its contents are the results
    QPointer<QComboBox> m_toolbarBox; // made with the results
    QStringList m_history;            // newest first
    std::function<bool(const QString&)> m_fileProperties;
};
