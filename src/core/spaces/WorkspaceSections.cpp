/*
 * Keeps a list of named save and load callbacks sorted by order, so that a pass over the list
 * already runs in the right sequence. Owners register through an OwnedWorkspaceSections, which
 * remembers the names and takes them out of the shared list when it is destroyed.
 */
#include "core/spaces/WorkspaceSections.h"

#include <algorithm>

void WorkspaceSections::add(WorkspaceSection section)
{
    remove(section.name);
    // upper_bound lands behind sections of equal order, so these keep their order of registration:
    // 20 added to 10, 20, 30 goes in just before 30.
    const auto at = std::upper_bound(m_sections.begin(), m_sections.end(), section.order,
                                     [](int order, const WorkspaceSection& s) { return order < s.order; });
    m_sections.insert(at, std::move(section));
}

void WorkspaceSections::remove(const QString& name)
{
    m_sections.removeIf([&](const WorkspaceSection& s) { return s.name == name; });
}

void WorkspaceSections::saveAll(IniFile& file, const WorkspaceParts& parts) const
{
    for (const WorkspaceSection& s : m_sections)
        if (s.save)
            s.save(file, parts);
}

void WorkspaceSections::loadAll(const IniFile& file, const WorkspaceLoad& load) const
{
    for (const WorkspaceSection& s : m_sections)
        if (s.load)
            s.load(file, load);
}

void WorkspaceSections::loadOne(const QString& name, const IniFile& file, const WorkspaceLoad& load) const
{
    for (const WorkspaceSection& s : m_sections)
        if (s.name == name && s.load)
            s.load(file, load);
}

namespace nrv {
WorkspaceSections& workspaceSections()
{
    static WorkspaceSections sections;
    return sections;
}
} // namespace nrv

void OwnedWorkspaceSections::add(WorkspaceSection section)
{
    // The name is noted before the move below, which leaves the section's own copy unspecified.
    m_names.append(section.name);
    nrv::workspaceSections().add(std::move(section));
}

OwnedWorkspaceSections::~OwnedWorkspaceSections()
{
    for (const QString& name : std::as_const(m_names))
        nrv::workspaceSections().remove(name);
}
