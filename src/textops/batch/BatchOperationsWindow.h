#pragma once
// The batch operations window: three pages (the files, the operations with where the results
// go, the log). The batch runs on a thread of its own (BatchWorker); the window stays usable
// and the log fills as the files are done. One batch at a time.
#include <QDialog>
#include <QList>
#include <functional>

#include "textops/batch/BatchOperation.h"

class ActiveDocument;
class BackupStore;
class BatchWorker;
class DocumentOpener;
class DocumentRegistry;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;
class DocumentTabs;
class QThread;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
struct BatchLogRow;

class BatchOperationsWindow : public QDialog
{
    Q_OBJECT
public:
    // `store` holds the backups (may be null: backups then fail with a logged reason).
    BatchOperationsWindow(ActiveDocument& active, DocumentOpener& opener, DocumentRegistry& documents, BackupStore* store,
                          QWidget* mainWindow);
    ~BatchOperationsWindow() override;
    // The loaded files are those of every tab, those not read yet too; without the tabs the
    // open documents' files.
    void setTabs(const DocumentTabs& tabs) { m_tabs = &tabs; }

    enum Page { FilesPage = 0, OperationsPage = 1, LogPage = 2 };
    int currentPage() const;
    bool isRunning() const;
    QStringList files() const;
    const BatchSelection& selection() const { return m_selection; }

    // What the buttons do, callable without a screen.
    void addFiles(const QStringList& files);
    void addLoadedFiles();
    void addActiveFile();
    // Double-click on an offered operation; `value` stands for the parameter asked of the user
    // when given (tests), else the dialog or input box asks.
    void chooseOperation(QTreeWidgetItem* offered, const QString* value = nullptr);
    // Double-click on a chosen operation: a new parameter, or removal for one without.
    void modifyOperation(QTreeWidgetItem* chosen, const QString* value = nullptr);
    void removeOperation(QTreeWidgetItem* chosen);
    void next();
    void previous();
    void reset();
    // Waits for a running batch (tests, closing).
    void waitForBatch();

    QTreeWidget* offeredTree() const { return m_offered; }
    QTreeWidget* chosenTree() const { return m_chosen; }
    QTableWidget* log() const { return m_log; }

signals:
    void batchFinished();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    QWidget* buildFilesPage();
    QWidget* buildOperationsPage();
    QWidget* buildLogPage();
    void fillOfferedTree();
    void fillChosenTree();
    void showPage(int page);
    void updateBackupBox();
    void layoutLog();
    // False (with a message) for a code page or icon size that is no such thing.
    bool acceptsValue(const BatchOperation& operation, const QString& value);
    QString askValue(const BatchOperation& operation, const QString& current);
    QString startFolder() const;
    void start();
    void addRow(const BatchLogRow& row);
    void batchDone();
    void saveLog();
    QString fileListText() const;
    void generalAction(int action);

    ActiveDocument& m_active;
    DocumentOpener& m_opener;
    DocumentRegistry& m_documents;
    BackupStore* m_store;
    const DocumentTabs* m_tabs = nullptr;
    BatchSelection m_selection;
    QList<QPair<BatchOperation, QString>> m_offeredOperations; // operation, its group's caption

    QStackedWidget* m_pages = nullptr;
    QListWidget* m_files = nullptr;
    QTreeWidget* m_offered = nullptr;
    QTreeWidget* m_chosen = nullptr;
    QCheckBox* m_backup = nullptr;
    QRadioButton* m_inPlace = nullptr;
    QRadioButton* m_toFolder = nullptr;
    QLineEdit* m_folder = nullptr;
    QTableWidget* m_log = nullptr;
    QPlainTextEdit* m_logText = nullptr;
    QWidget* m_progress = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_prev = nullptr;

    QThread* m_thread = nullptr;
    BatchWorker* m_worker = nullptr;
};
