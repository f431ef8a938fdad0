#pragma once
// The file panel's page of one open connection: the path box with the folders visited, the
// grid of the current remote folder (folders first, ".." on top) and a status line over it
// while the connection works or has been lost. Enter or a double click opens an entry (a
// folder is listed, a file downloaded and opened), Backspace goes up, Space or Insert marks,
// a letter finds the next name starting with it; F2 renames, Delete deletes after a question.
// Every request goes to the connection's worker.
#include "files/remote/RemoteConnection.h"

#include <QWidget>

class QComboBox;
class QLabel;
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

    // The cells of an entry's row: name, modification time (local time), size in bytes.
    static QStringList rowTexts(const RemoteEntry& entry);
    // "user@host:path" lines of the selected entries.
    QString remoteNames() const;

    // The remote paths of the marked entries, or of the selected rows when none is marked;
    // ".." is never among them.
    QStringList selectedPaths() const;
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
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showListing(const QString& folder, const QVector<RemoteEntry>& entries);
    void showStatus(const QString& text);
    void findByLetter(QChar letter);
    void showPopup(const QPoint& at);
    QString pathOf(int row) const;

    RemoteConnection& m_connection;
    QComboBox* m_path = nullptr;
    QTableWidget* m_grid = nullptr;
    QLabel* m_status = nullptr;
    QString m_folder;
    QVector<RemoteEntry> m_entries;
    QString m_selectAfterListing;
};
