#pragma once
// What the rest of the program asks of the documents subsystem: opening files handed over on
// the command line, new documents, the save question, closing every tab, backups. Until that
// subsystem is built, the main window registers a least implementation; without a main window
// the defaults below answer as if no document were open.
#include <QString>

class IDocuments
{
public:
    virtual ~IDocuments() = default;

    // Opens a file or folder named on the command line or by a second start. Mode 0: a tab that
    // is read when first activated; mode 1: open (or activate) at once. False when nothing opened.
    virtual bool OpenPassedFile(const QString& name, int mode) { return false; }
    // A new document of kind 'h' (HTML), 'p' (PHP) or 't' (text).
    virtual void UjBetoltPageChange(QChar kind) {}
    virtual int documentCount() const { return 0; }
    virtual int activeIndex() const { return -1; }
    virtual void activate(int index) {}
    // Asks about every modified document (all tabs, or only `tab`): Yes saves, No skips,
    // Cancel stops and gives false.
    virtual bool OnlySaveFile(bool all, int tab) { return true; }
    // Closes every document tab without asking again (the close has asked already).
    virtual void mi_closeallExecute() {}
    // Shows the page control with tabs, or the background panel without.
    virtual void SetPageVisible(bool hide) {}
    // The active tab is loaded and checked for changes on disk.
    virtual void PageChange() {}

    virtual void DeleteBrowserRunTempFile() {}
    virtual void DeleteAFile(const QString& fileName) {}
    // 0 loads, 1 saves the backup index.
    virtual void SaveLoadBackupFilesIndex(bool save) {}
    virtual void SetBackupTimer() {}
    // Comparison: workers asked to stop, then every result page freed.
    virtual void stopCompareWorkers() {}
    virtual void freeComparePages() {}
    virtual void freeDiffEngine() {}
    // Stores each open document's view state into its history row.
    virtual void storeViewStates(bool closing) {}
};

namespace nrv {
IDocuments& documents();
void setDocuments(IDocuments* d);   // nullptr restores the defaults
} // namespace nrv
