#pragma once
// What documents and the editor use of the tool windows and side panels: clipboard history,
// notes, file preview, command output, comparison bars, colour picker, ruler, user commands.
// The tools register an implementation with nrv::setToolWindows(); until then
// ToolWindowsLeast answers (panels absent, pickers cancelled).
#include <QString>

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
};

namespace nrv {
IToolWindows& toolWindows();
void setToolWindows(IToolWindows* t);   // nullptr restores the least implementation
} // namespace nrv
