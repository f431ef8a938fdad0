#pragma once
// What documents and the editor use of the tool windows and side panels: clipboard history,
// notes, file preview, command output, comparison bars, colour picker, ruler, user commands.
// The tools register an implementation with nrv::setToolWindows(); until then
// ToolWindowsLeast answers (panels absent, pickers cancelled).
// The application core asks of the tool windows and side panels: the user commands, the notes file, the translation editor, the image converter. The defaults keep the user commands as plain rows and the notes in memory.
#include <QString>
#include <QStringList>
#include <QVector>

class IToolWindows
{
public:
    virtual ~IToolWindows() = default;

    virtual void CheckFileMemo() = 0;
    virtual void chk_filterClick() = 0;
    virtual void lstreferenceChange(const QString& page) = 0;
    virtual void memoChange(const QString& caretLineText) = 0;
    virtual void mi_clipbrd0Execute(int mode) = 0;           // history mode
    virtual void mi_clipbrd1Execute(int entry) = 0;          // insert a history entry (-1: current)
    virtual void mi_clipbrd3Execute() = 0;
    virtual void mi_clipbrd8Execute() = 0;
    virtual void commandOutput(bool insertIntoDocument) = 0; // mi_cmd8 inserts, mi_cmd9 copies
    // Runs the colour picker; the colour as six hex digits, "" when cancelled.
    virtual QString mi_colorpickExecute() = 0;
    virtual void mi_compare14Execute() = 0;
    virtual void mi_filepreviewExecute() = 0;
    virtual void mi_filesearchExecute() = 0;
    virtual void mi_linkcontrolExecute() = 0;
    virtual void mi_memosaveExecute() = 0;
    virtual void mi_memsearchExecute() = 0;
    virtual void mi_rulerExecute() = 0;
    virtual void mi_tidycontrolExecute() = 0;
    virtual void sgusrRun(const QString& name, const QString& parameter) = 0;
    virtual void ShowHidePreView() = 0;
    virtual void armFilePreviewTimer(int ticks) = 0;         // Timer_filepreview Tag

    // What the application core asks at start and close (defaults do the least).
    // Stores one user command (17 fields: name, program, parameters, ...); mode 1 new, 2 modify.
    // Returns an error text (a taken name), empty on success.
    virtual QString sgusrBe(const QStringList& fields, int mode, const QString& oldName = QString());
    virtual QVector<QStringList> userCommands() const { return m_userCommands; }
    // Replaces every user command (the user programs page edits a copy and stores it back).
    virtual void setUserCommands(const QVector<QStringList>& rows) { m_userCommands = rows; }
    // User commands running now (their stop bar is shown), and asking them to stop.
    virtual bool userCommandsRunning() const { return false; }
    virtual void stopUserCommands() {}

    // Notes file: read at start, saved at close; returns an error text, empty on success.
    virtual void loadNotes(const QString& fileName) { m_notesFile = fileName; }
    virtual QString SaveNotesFile() { return {}; }
    virtual QString notesFileName() const { return m_notesFile; }

    // The image converter exists (the first showing then does nothing).
    virtual bool imageConvertExists() const { return false; }
    virtual void ShowTranslateWindow() {}

protected:
    QVector<QStringList> m_userCommands;
    QString m_notesFile;
};

namespace nrv {
IToolWindows& toolWindows();
void setToolWindows(IToolWindows* t);   // nullptr restores the least implementation
} // namespace nrv
