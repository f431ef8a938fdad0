#pragma once
// Asking the download centre for a missing add-on component (a highlighter set, the help,
// the references ...). The file area's download centre provides it and app registers it at
// start; until then nrv::componentDownloads() is null and callers say the component is missing
// in their own way.
#include <QString>

class ComponentDownloads
{
public:
    virtual ~ComponentDownloads() = default;
    // Records the request for component `module` (0 does nothing) under `title`. With
    // `openNow` the download centre opens for it at once, and when it installed the component
    // the command `followUpAction` (a command name, may be empty) runs; otherwise, with
    // `tellUser`, the information bar says where the download centre is.
    virtual void request(int module, const QString& title, bool tellUser, bool openNow, const QString& followUpAction) = 0;
};

namespace nrv {
ComponentDownloads* componentDownloads();
void setComponentDownloads(ComponentDownloads* downloads); // nullptr: none
} // namespace nrv
