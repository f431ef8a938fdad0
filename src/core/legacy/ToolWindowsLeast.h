/*
 * Gives the pure virtual calls of IToolWindows empty bodies and leaves the others to the base
 * class. User commands and the notes file name are therefore still kept here, in memory only.
 */
#pragma once
#include "core/legacy/IToolWindows.h"

// Tool windows before they exist: nothing shows, the colour picker is cancelled.
class ToolWindowsLeast : public IToolWindows
{
public:
    void CheckFileMemo() override {}
    void chk_filterClick() override {}
    void lstreferenceChange(const QString&) override {}
    void memoChange(const QString&) override {}
    void mi_clipbrd0Execute(int) override {}
    void mi_clipbrd1Execute(int) override {}
    void mi_clipbrd3Execute() override {}
    void mi_clipbrd8Execute() override {}
    void commandOutput(bool) override {}
    // Empty is the interface's answer for a cancelled pick, so no colour may be taken from it.
    QString mi_colorpickExecute() override { return {}; }
    void mi_compare14Execute() override {}
    void mi_filepreviewExecute() override {}
    void mi_filesearchExecute() override {}
    void mi_linkcontrolExecute() override {}
    void mi_memosaveExecute() override {}
    void mi_memsearchExecute() override {}
    void mi_rulerExecute() override {}
    void mi_tidycontrolExecute() override {}
    // A command can be stored through sgusrBe(), but running it here does nothing.
    void sgusrRun(const QString&, const QString&) override {}
    void ShowHidePreView() override {}
    void armFilePreviewTimer(int) override {}
};
