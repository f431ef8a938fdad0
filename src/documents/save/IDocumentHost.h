#pragma once
// What the save, close and properties logic needs of the tabs: the documents, the tab that is
// active, and the neighbours a save or close refreshes. The tabs code implements it; every
// hook with a body may be left as it is until its neighbour exists.
#include <QString>

class IDocumentState;
class QObject;

class IDocumentHost
{
public:
    virtual ~IDocumentHost() = default;

    // The object whose life bounds background checks of the tabs (the main window); null runs
    // them at once on the calling thread.
    virtual QObject* hostObject() { return nullptr; }

    virtual int tabCount() const = 0;
    virtual int activeTab() const = 0;
    // The document of a tab (-1: the active one); null for a tab without editor.
    virtual IDocumentState* document(int tab) = 0;
    // checkOutside false: activate without the outside-change check (after save-as).
    virtual void activateTab(int tab, bool checkOutside = true) = 0;
    // The tab holding this file (names compare exactly), -1 for none.
    virtual int tabOfFile(const QString& fileName) const = 0;
    // Closes a tab as the tabs code does it, without questions; the logic here asked them.
    virtual void closeTab(int tab) = 0;
    // Before a tab closes: its view state into the history grid (ClosingLogic::viewColumns).
    virtual void saveViewState(int tab) {}

    // Message bar at the top of a tab (kind as the bars take it) and its hiding.
    virtual void showTopMessage(int tab, const QString& text, int level, int kind) = 0;
    virtual void hideTopMessage(int tab) = 0;

    // Neighbours of the save commands.
    virtual bool notesHaveFocus() const { return false; }
    virtual void saveNotes() {}
    virtual bool activeTabIsBrowser() const { return false; }
    virtual void saveBrowserPage() {}
    // Merge by comparing the file on disk with the document.
    virtual void compareFileWithDocument(const QString& fileName, int tab) {}
    virtual void createLockFile(const QString& fileName) {}
    virtual void deleteLockFile(const QString& fileName) {}
    virtual void loadedFileSaved(const QString& fileName) {}      // size of the loaded-file list
    virtual void addToReopenList(const QString& fileName) {}
    virtual void removeFromLoadedFiles(const QString& fileName) {}
    // A program file was saved: reload what reads it (ProgramFiles::Kind).
    virtual void refreshProgramFile(int kind, const QString& fileName) {}
    // After save-as renamed a document: choose its highlighter again, apply the editor
    // settings and give the new name its history row with the old row's encoding.
    virtual void documentRenamed(IDocumentState& document, const QString& oldName) {}
    // Whether the save went well or not: preview and external browsers.
    virtual void afterWrite(const QString& fileName, bool ok) {}
    virtual void setSaving(bool on) {}
    virtual void focusDocument() {}

    // Save-as: the name of the last saved document that was active, the dialog's filter and
    // the dialog itself (empty when cancelled; filterIndex in and out, counted from 1).
    virtual QString lastSavedDocument() const { return {}; }
    virtual QString saveFilter() const { return {}; }
    virtual QString askSaveFileName(const QString& folder, const QString& name, const QString& filter,
                                    int& filterIndex) = 0;

    // The backup folder with a trailing "/" and the file a backup folder belongs to.
    virtual QString backupFolder() const { return {}; }
    virtual QString backedUpFileOf(const QString& backupFile) const { return {}; }
};
