#pragma once
// What a workspace file keeps beside the documents: each area that has something to keep (the
// find window's histories, the tool bars and panels, the visited addresses, the colours ...)
// registers a section here, and the workspace save and load call them in their order. A
// section reads and writes only its own INI sections, and decides by the parts asked for.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class IniFile;

// The parts a save writes; each is one check box of the save panel.
struct WorkspaceParts
{
    bool searches = true;   // the find window's histories
    bool layout = true;     // tool bars and docked panels
    bool activeFile = true; // the active document
    bool addresses = true;  // visited web and server addresses
    bool leftPanel = true;  // the left panel, the wizard's defaults, help, script grid, clipboard
    bool colours = true;    // the colour dialog's own colours (its own box, apart from the left panel)
};

// How a load runs.
struct WorkspaceLoad
{
    bool startup = false;      // the start-up's load: no question, no message
    bool searchesOnly = false; // only the find window's histories
    bool keepSearches = false; // add to the find window's histories instead of replacing them
};

struct WorkspaceSection
{
    QString name;  // to replace or remove a registration
    int order = 0; // saving and loading run in ascending order
    std::function<void(IniFile& file, const WorkspaceParts& parts)> save;
    std::function<void(const IniFile& file, const WorkspaceLoad& load)> load;
};

class WorkspaceSections
{
public:
    // Orders of the program's own sections, in the order a full save writes them.
    enum Order {
        Searches = 10,
        Layout = 20,
        Addresses = 30,
        LeftPanel = 40,
        NewPage = 50,
        Colours = 60,
        Help = 70,
        Scripts = 80,
        HelpKeywords = 90,
        Clipboard = 100,
        FileManager = 120,
    };

    // A section of a name already registered replaces it.
    void add(WorkspaceSection section);
    void remove(const QString& name);
    const QList<WorkspaceSection>& sections() const { return m_sections; }

    void saveAll(IniFile& file, const WorkspaceParts& parts) const;
    void loadAll(const IniFile& file, const WorkspaceLoad& load) const;
    // Only the sections named (the find window's histories when it is first made).
    void loadOne(const QString& name, const IniFile& file, const WorkspaceLoad& load) const;

private:
    QList<WorkspaceSection> m_sections;
};

namespace nrv {
// The program's one list of workspace sections.
WorkspaceSections& workspaceSections();
} // namespace nrv

// The sections one object adds to the program's list, removed again when it goes: a section
// calls into its owner, so none may outlive it.
class OwnedWorkspaceSections
{
public:
    OwnedWorkspaceSections() = default;
    OwnedWorkspaceSections(const OwnedWorkspaceSections&) = delete;
    OwnedWorkspaceSections& operator=(const OwnedWorkspaceSections&) = delete;
    ~OwnedWorkspaceSections();

    void add(WorkspaceSection section);

private:
    QStringList m_names;
};
