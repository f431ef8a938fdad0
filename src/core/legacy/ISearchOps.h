#pragma once
// The services of search, conversions and text operations that the rest of the program uses:
// find in files and its result tabs, the find window, user operations, the text-change table,
// the running-operations registry, the printing panel and the plug-in scan. The search tools
// register an implementation with nrv::setSearchOps(); until then SearchOpsLeast answers (no
// window, no user operations, nothing running).
#include <QString>

class QObject;
class DocEditor;

class ISearchOps
{
public:
    virtual ~ISearchOps() = default;

    // Slot -1: any find-in-files worker.
    virtual bool IsSearchRunning(int slot) const { return false; }
    virtual void stopSearches() {}
    // Closes every result tab; `freeLists` also frees the search lists.
    virtual void CloseSearchTabs(bool freeLists) {}
    // Quote/slash conversions and the character-exchange item (built at start).
    virtual void TextOper() {}
    // The running-operations registry lives from start-up to close.
    virtual void createRunProcesses() {}
    virtual void freeRunProcesses() {}
    // Plug-in scan ("refresh", "onstart").
    virtual void startPluginScan() {}
    // The group-operations worker and window's tree.
    virtual void freeGroupOperations() {}

    // User operations.
    virtual void CaptureUserOperation(const QString& title) = 0;
    virtual QString GetUserOperationTitles() = 0;       // one per line, tree order
    virtual bool editingUserOperation() const = 0;
    virtual QString runningOperationSet() const = 0;     // "" unless a set runs
    virtual int userOperationsRunMode() const = 0;       // 0 unless applying
    virtual QString userOperationsWorkingText() const = 0;
    virtual bool RunUserOperations(const QString& names, const QString& target, QString& out, DocEditor* editor) = 0;
    virtual void runFocusedUserOperation() = 0;          // mi_operations1Execute(mi_operations0)
    virtual void lstgroupoperationsDblClick() = 0;
    // Substitute-text mode: while on, the selection of the active document reads as this text.
    virtual bool substituteTextMode() const = 0;
    virtual QString substituteText() const = 0;

    virtual void GotoLastEditPos(DocEditor* editor) = 0;
    virtual void mi_findExecute() = 0;
    virtual void mi_optimalExecute() = 0;
    virtual void mi_text1Click(int textChangeRow) = 0;
    // A pair of the text-change table applied to the text (row -1: the selected pair).
    virtual QString TextChangeRun(int row, const QString& text) = 0;
    virtual int replaceAllInActiveDocument() = 0;        // the find window's replace all; count
    virtual void Tippolvas(int n) = 0;
    virtual void pRegularSearchFill() = 0;
    virtual void mi_rtf2htmlExecute(int mode) = 0;
    virtual void evaluateMathPanel() = 0;                // TfBeker.btnok10Click
    virtual void showFilePropertiesPage(int page) = 0;   // TfBeker.lst_fileprop1ItemClick
    virtual void applyPrintSettings() = 0;               // TfBeker.btn_print1Click with a window
    virtual void printActiveDocument() = 0;              // TfBeker.btnprintClick
    virtual void refreshPlugins() = 0;                   // TPlugin "refresh"

    // Running operations shown in the status bar.
    virtual int runStart(const QString& groupCaption, const QString& text, QObject* owner, const QString& path, const QString& extra) = 0;
    virtual void runStop(int key, const QString& resultText, bool failed) = 0;
};

namespace nrv {
ISearchOps& searchOps();
void setSearchOps(ISearchOps* s);   // nullptr restores the least implementation
} // namespace nrv
