#pragma once
// The batch operations window (mi_groupoperations): made on first use from a document tab, it
// runs operations on many files; its backups go to the documents' backup store.
#include <QObject>
#include <functional>

class ActionRegistry;
class ActiveDocument;
class BackupStore;
class DocumentOpener;
class DocumentWorkspace;
class QWidget;
class WindowTable;

class BatchOperationsFeature : public QObject
{
    Q_OBJECT
public:
    struct Services
    {
        // Makes a window of the window table, the active document keeping its selection.
        std::function<bool(const QString& name)> createWindow;
        std::function<BackupStore*()> backupStore; // nullptr without backups
    };
    BatchOperationsFeature(QWidget* window, ActionRegistry& actions, WindowTable& windows, ActiveDocument& document, DocumentOpener& opener,
                           DocumentWorkspace& documents, Services services);
};
