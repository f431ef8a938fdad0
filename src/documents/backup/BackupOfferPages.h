#pragma once
// The popup window's two pages about files that are gone but have backups: the list of the
// last run's missing files (page 0: open, forget, show or refresh the checked ones) and the
// choice for one missing file (page 1: open its newest copy or browse its copies).
#include <QObject>
#include <QStringList>

#include "documents/load/BackupOffer.h"

class BackupStore;
class DocumentOpener;
class FileJobRunner;
class PopupWindows;
class QListWidget;
class ReopenMenus;
class TabOpener;

class BackupOfferPages : public QObject, public BackupOffer
{
    Q_OBJECT
public:
    static constexpr int kListPage = 0;
    static constexpr int kOnePage = 1;

    // `files` shows page 1's copy folder in the program's file pane; page 0's folders open in
    // the desktop's file manager.
    BackupOfferPages(PopupWindows& popups, const BackupStore& store, ReopenMenus& reopen, TabOpener& opener, DocumentOpener& files,
                     QObject* parent = nullptr);

    // The last run's files that are gone but have copies, on page 0; false (nothing shown)
    // when there are none.
    bool showLostFiles();
    // The same, looked for by a background job on a snapshot of the index: the page shows
    // afterwards, when any were found.
    void showLostFilesInBackground(FileJobRunner& jobs);
    // Page 1 for a missing file with a copy; false (nothing asked) without a copy.
    bool offer(const QString& file) override;

    // Page 0's checked files, in list order.
    QStringList checkedFiles() const;

private:
    enum class Choice { Open, Forget, ShowFolders, Refresh };
    QWidget* makeListPage(QWidget* parent);
    QWidget* makeOnePage(QWidget* parent);
    // Fills page 0 again; the number of entries.
    int refill();
    int fill(const QStringList& lost);
    void run(Choice choice);

    PopupWindows& m_popups;
    const BackupStore& m_store;
    ReopenMenus& m_reopen;
    TabOpener& m_opener;
    DocumentOpener& m_files;
    QListWidget* m_list = nullptr;
    QString m_missing; // page 1's file
};
