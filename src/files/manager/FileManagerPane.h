#pragma once
// The file-manager pane: the grid of one local folder with its path box (the folder history),
// the box of the pane's file clipboard (hidden while empty) and its options page. A worker
// reads each folder; one listing fills the grid at a time. What the pane cannot know (the
// active document's folder, the program's own lock files, how a file opens, what a double
// click on a file does) it is told through setters.
#include <QPointer>
#include <QTabWidget>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "files/manager/FileManagerOptionsPanel.h"

class ActiveDocument;
class FileJobRunner;
class FileListModel;
class FileListingWorker;
struct FolderListing;
class QComboBox;
class QKeyEvent;
class QLabel;
class QStackedLayout;

class QTableView;

class FileManagerPane : public QWidget
{
    Q_OBJECT
public:
    // CollectSelection's filters.
    enum Filter { ExistingFiles = 1, Anything = 3 };
    // CurrentRowKind.
    enum RowKind { NoRow = 0, FileRow = 1, FolderRow = 2 };

    // The slow operations run on `jobs`; without it the pane keeps a runner of its own.
    explicit FileManagerPane(QWidget* parent = nullptr, FileJobRunner* jobs = nullptr);
    ~FileManagerPane() override;

    // The page control the pane lives on (page 0); options and the switch to the local page use it.
    void setPages(QTabWidget* pages) { m_pages = pages; }
    // The active document, whose folder the pane shows in place of a folder that is gone.
    void setActiveDocument(const ActiveDocument* document) { m_document = document; }
    // Files never listed (the lock files the program made), asked at each listing.
    void setExcludedFiles(std::function<QStringList()> files) { m_excludedFiles = std::move(files); }

    FileManagerOptions options() const { return m_options; }
    void setOptions(const FileManagerOptions& options) { m_options = options; }

    // ---- The folder
    QString currentFolder() const { return m_current; }
    void setCurrentFolder(const QString& folder);
    QString previousFolder() const { return m_previous; }
    bool hasListed() const { return !m_firstListing; }
    void changeDir(const QString& folder, bool up = false, bool switchToLocal = false, bool force = false,
                   const QString& selectName = QString());
    void startListing(const QString& folder, bool up, const QString& selectName);
    // True when a listing was running and has been asked to stop.
    bool stopListing();
    bool isListing() const;
    void goUp();
    void chooseDir();
    // A file: its folder with the file current; a folder: that folder; else its parent when that
    // exists; else m[159].
    void locate(const QString& path);

    // ---- The selection
    QStringList collectSelection(Filter filter, bool withFolder) const;
    QString selectedFiles(bool firstOnly, bool withFolder, const QString& separator) const;
    // Current folder + the current row's cell of that column (the folder itself for ".."); empty
    // without a current row.
    QString itemPath(int column) const;
    QString workDir(bool keepDots) const;
    RowKind currentRowKind() const;
    void selectAllFiles();
    void openSelected();
    // One folder selected (the current row, when nothing is selected or marked): the pane
    // changes to it and true comes back; the open commands open nothing then.
    bool enterSelectedFolder();

    // ---- Operations on the selection; the slow ones run as background file jobs.
    // Every existing selected file goes to the desktop (a program runs: the user asked for it).
    void runSelected();
    // One file, not "..": asks for the new name and renames it in a job.
    void renameSelected();
    // Files and empty folders after one question; one invalid entry stops it all (m[2]).
    void deleteSelected();
    // The selected files onto the pane's file clipboard in "copy" or "cut" mode, and onto the
    // desktop's clipboard as files; without a selected file it says so.
    void copyOrCut(bool copy);
    // Paste of the edit commands: files on the desktop's clipboard (another program's copy or
    // cut) else the pane's own file clipboard, pasted as pasteFiles does.
    void pasteFromClipboard(const QString& targetFolder = QString());
    // The file clipboard's files into the folder (empty: the shown one) in a job; a clash with
    // existing files asks first (m[1]); a cut paste empties the clipboard.
    void pasteFiles(const QString& targetFolder = QString());
    QString fileClipboardMode() const { return m_fileClipboardMode; }
    // "[" + this + "] : " heads the deletion report.
    void setDeleteReportCaption(const QString& caption) { m_deleteCaption = caption; }
    FileJobRunner* jobs() const { return m_jobs; }
    // The double click of the grid (Enter too).
    void activateCurrent(Qt::KeyboardModifiers modifiers);

    // ---- Look
    void autoColumnWidths(bool toggle);
    bool fitColumns() const { return m_fitColumns; }
    void toggleOptionsPanel();
    bool optionsShown() const { return m_optionsShown; }
    void focusPathBox();
    // The pane's file clipboard: full paths and "copy" or "cut".
    void setFileClipboard(const QStringList& paths, const QString& mode);
    QStringList fileClipboard() const { return m_fileClipboard; }

    QTableView* grid() const { return m_grid; }
    FileListModel* model() const { return m_model; }
    QComboBox* pathBox() const { return m_pathBox; }
    QComboBox* fileClipboardBox() const { return m_clipboardBox; }
    FileManagerOptionsPanel* optionsPanel() const { return m_optionsPanel; }

signals:
    // A listing ended and its rows are in the grid.
    void listed(const QString& folder);
    // A selected file is to open as a document.
    void openWanted(const QString& file);
    // A double click or Enter on a file row; while nothing is connected, the selection opens.
    void fileActivated(Qt::KeyboardModifiers modifiers);
    // A file the pane renamed: what follows its name (an open document, the lists).
    void fileMoved(const QString& from, const QString& to);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Request
    {
        QString folder;
        QString selectName;
        QString leftFolder;
    };
    void launch(const Request& request);
    void showFirstBatch(FileListingWorker* worker, const FolderListing& part);
    void listingFinished(FileListingWorker* worker);
    int currentRow() const;
    void setCurrentRow(int row);
    bool handleKey(QKeyEvent* event);
    void saveOptions();
    void hideOptionsPanel();

    FileManagerOptions m_options;
    QString m_current;
    QString m_requested;
    QString m_previous;
    bool m_firstListing = true;
    bool m_fitColumns = true;
    bool m_optionsShown = false;
    int m_pageBeforeOptions = 0;
    QStringList m_fileClipboard;
    QString m_fileClipboardMode;
    QString m_deleteCaption;
    FileJobRunner* m_jobs = nullptr;

    QWidget* m_host = nullptr;
    QStackedLayout* m_hostStack = nullptr;
    QLabel* m_hostCaption = nullptr;
    QTableView* m_grid = nullptr;
    FileListModel* m_model = nullptr;
    QComboBox* m_pathBox = nullptr;
    QComboBox* m_clipboardBox = nullptr;
    FileManagerOptionsPanel* m_optionsPanel = nullptr;
    QPointer<QTabWidget> m_pages;

    FileListingWorker* m_worker = nullptr;
    std::optional<Request> m_pending;

    const ActiveDocument* m_document = nullptr;
    std::function<QStringList()> m_excludedFiles;
};
