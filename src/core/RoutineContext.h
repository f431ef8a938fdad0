#pragma once
// What the shared file, template and process routines need from the rest of the program:
// the active document, code templates, the backup store, the program's flags and a few
// windows. The main window registers its implementation at start-up; until then (and in
// tests that register nothing) the defaults below answer as if no document were open.
#include <QString>
#include <QStringList>

class QWidget;

class IRoutineContext
{
public:
    virtual ~IRoutineContext() = default;

    // The active document editor; empty texts when there is none.
    virtual bool hasActiveDocument() const { return false; }
    virtual QString activeFileName() const { return {}; }
    // The document belongs to a file on disk (a new, unsaved one does not).
    virtual bool activeDocumentSaved() const { return false; }
    // A working copy of a remote file, and its address "user@host:/path/file".
    virtual bool activeIsRemoteCopy() const { return false; }
    virtual QString activeRemoteAddress() const { return {}; }
    virtual QString selectedText() const { return {}; }
    virtual QString wordAtCursor() const { return {}; }
    virtual QString wordAtMouse() const { return {}; }
    virtual QString actualLine() const { return {}; }
    // Language at the caret; empty for the general one.
    virtual QString progLanguageAtCaret() const { return {}; }
    // Replaces the selection of the active, writable editor and selects the inserted text.
    virtual bool insertAndSelect(const QString& text) { return false; }

    // Code template N filled with "name=value|name=value" parameters; empty when unknown.
    virtual QString fillCodeTemplate(int number, const QString& parameters) const { return {}; }
    virtual QString codeTemplate(int number) const { return {}; }

    // Backup store: the file's backup folder (not created) and its "last" copy.
    virtual QString backupFolder(const QString& file) const { return {}; }
    virtual QString lastBackupCopy(const QString& file) const { return {}; }
    virtual void showBackupPopup(const QString& file) {}

    // Program flags.
    virtual bool startingUp() const { return false; }
    virtual bool closing() const { return false; }
    // Start-up has finished (the main window's start-up timer ran).
    virtual bool loaded() const { return true; }
    virtual QWidget* mainWindow() const { return nullptr; }
    // Runs the normal close path; true when the main window really closed.
    virtual bool requestClose() { return false; }

    // A report line for the display panel (copy, move, clipboard picture).
    virtual void reportLine(const QString& line);

    // Names taken by user operations and by user commands (their name column).
    virtual QStringList userOperationTitles() const { return {}; }
    virtual QStringList userCommandNames() const { return {}; }
    // Asks for a text; false on cancel.
    virtual bool inputText(const QString& caption, const QString& prompt, QString& value);

    // External test browsers showing the active document reload it.
    virtual void refreshExternalBrowsers() {}
};

namespace nrv {
IRoutineContext& routineContext();
void setRoutineContext(IRoutineContext* c);   // nullptr restores the default
} // namespace nrv
