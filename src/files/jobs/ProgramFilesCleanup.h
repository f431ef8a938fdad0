#pragma once
// Program-files maintenance (mi_programfilescleaning): page 7 of the popup window asks which of
// four cleanups to run, then a background job runs them: lock files left beside documents of
// the history, entries of the reopen list whose file is gone, and empty folders of the backup
// root. The command stays disabled until the job has ended; the job is listed among the
// running operations with what it removed as its log.
#include <QList>
#include <QObject>
#include <QString>

class ActionRegistry;
class DocumentWorkspace;
class FileJobRunner;
class PopupWindows;

class ProgramFilesCleanup : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPage = 7;

    ProgramFilesCleanup(PopupWindows& popups, ActionRegistry& actions, DocumentWorkspace& documents, FileJobRunner& jobs,
                        QObject* parent = nullptr);

    // The job's flags: nine "1", of which the first four are "0" for the unchecked boxes.
    static QString flagsOf(const QList<bool>& checked);
    // Opens the page; a saved page starts the cleanup.
    void open();
    // Runs the cleanup the flags ask for.
    void run(const QString& flags);

private:
    PopupWindows& m_popups;
    ActionRegistry& m_actions;
    DocumentWorkspace& m_documents;
    FileJobRunner& m_jobs;
};
