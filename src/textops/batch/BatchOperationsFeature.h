#pragma once
// The batch operations window (mi_groupoperations): made on first use from a document tab, it
// runs operations on many files; its backups go to the documents' backup store.
#include <QObject>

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
    // `backups` may be nullptr: the window then runs without backups.
    BatchOperationsFeature(QWidget* window, ActionRegistry& actions, WindowTable& windows, ActiveDocument& document, DocumentOpener& opener,
                           DocumentWorkspace& documents, BackupStore* backups);
};
