#pragma once
// What the application core asks of search, conversions and text operations: whether a find
// in files runs, closing its result tabs, the running-operations registry and the plug-in scan.
#include <QString>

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
};

namespace nrv {
ISearchOps& searchOps();
void setSearchOps(ISearchOps* s);
} // namespace nrv
