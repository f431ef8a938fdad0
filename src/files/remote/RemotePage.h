#pragma once
// The file panel's page of one open connection: the path box with the folders visited, the
// grid of the current remote folder (folders first, ".." on top) and a status line over it
// while the connection works or has been lost. Enter or a double click opens an entry (a
// folder is listed, a file downloaded and opened), Backspace goes up, Space or Insert marks,
// a letter finds the next name starting with it, Ctrl+A marks all files; F2 renames, Delete
// deletes after a question; Ctrl+Enter downloads into a chosen folder, Shift+Enter inserts the
// remote names. Every request goes to the connection's worker.
#include "files/remote/RemoteConnection.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QMenu;
class QTableWidget;

class RemotePage : public QWidget
{
    Q_OBJECT
public:
    RemotePage(RemoteConnection& connection, QWidget* parent = nullptr);

    RemoteConnection& connection() const { return m_connection; }
    QTableWidget* grid() const { return m_grid; }
    QComboBox* pathBox() const { return m_path; }
    QString folder() const { return m_folder; }

    // The default column templates of the two protocol families.
    static QString defaultColumns(bool ftp);
    // The visible words of a column template ("+filename/+mtime/size/..."; a "+" shows the
    // column), the name always first.
    static QStringList visibleColumns(const QString& columnTemplate);
    // The cells of an entry's row for those words: name, modification time (local time), size in
    // bytes, type, the three permission groups, owner and group.
    static QStringList rowTexts(const RemoteEntry& entry, const QStringList& columns);
    // The grid's columns from a template (the profile's, else the protocol's default).
    void setColumns(const QString& columnTemplate);
    // "user@host:path" lines of the selected entries.
    QString remoteNames() const;
    // The selected entries one a line: web addresses (see webAddressOf), else paths relative to
    // `baseFolder` (a remote folder; empty: the remote paths themselves).
    QString pathsToInsert(bool webAddresses, const QString& baseFolder) const;
    // The site's public folder: its web address and remote path (profile columns 12 and 13).
    void setWebRoot(const QString& siteUrl, const QString& urlPath);
    QString webRootUrl() const { return m_siteUrl; }
    QString webRootPath() const { return m_urlPath; }
    // A remote path below the public folder as a web address; any other path as it is.
    static QString webAddressOf(const QString& remotePath, const QString& siteUrl, const QString& urlPath);
    // Mark-all: when every entry but ".." is marked the files lose their marks, else every
    // file is marked; folders keep theirs.
    static QVector<bool> marksAfterMarkAll(const QVector<RemoteEntry>& entries, const QVector<bool>& marks);
    // The popup menu of the grid (the file panel's); without one the page's own.
    void setPopup(QMenu* popup) { m_popup = popup; }

    // The remote paths of the marked entries, or of the selected rows when none is marked;
    // ".." is never among them.
    QStringList selectedPaths(bool filesOnly = false) const;
    // The selected files fetched and then used as `after` says (RemoteConnection::AfterDownload).
    void downloadSelected(int after);
    void downloadToFolder();
    void markAll();
    // Switches between columns fitted to their texts and equal columns; true: now fitted.
    bool toggleColumnWidths();
    void openCurrent();
    void goUp();
    void toggleMark();
    void askRename();
    void askDelete();
    void askCreate(bool folder);

signals:
    // A file entry was opened: the connection downloads it and its working copy opens.
    void filesOpened(const QStringList& remotePaths);
    // Shift+Enter: the remote names ("user@host:path", one a line) go to the editor.
    void namesInserted(const QString& lines);
    void downloadRequested(const QStringList& remotePaths, int after, const QString& targetFolder);
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showListing(const QString& folder, const QVector<RemoteEntry>& entries);
    void showStatus(const QString& text);
    void applyColumnWidths();
    void findByLetter(QChar letter);
    void showPopup(const QPoint& at);
    QString pathOf(int row) const;
    int markColumn() const;
    bool isMarked(int row) const;
    void setMarked(int row, bool marked);

    RemoteConnection& m_connection;
    QComboBox* m_path = nullptr;
    QTableWidget* m_grid = nullptr;
    QLabel* m_status = nullptr;
    QString m_folder;
    QVector<RemoteEntry> m_entries;
    QString m_selectAfterListing;
    QString m_siteUrl;
    QString m_urlPath;
    QMenu* m_popup = nullptr;
    QStringList m_columns;
    bool m_fittedColumns = true;
};
