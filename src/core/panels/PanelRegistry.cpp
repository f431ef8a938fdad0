/*
 * Holds the registered panels and option pages in two lists, where a second registration under the
 * same key overwrites the first at its old position.
 */
#include "core/panels/PanelRegistry.h"

void PanelRegistry::add(PanelSpec spec)
{
    for (PanelSpec& p : m_panels) {
        if (p.name.compare(spec.name, Qt::CaseInsensitive) == 0) {
            p = std::move(spec);
            return;
        }
    }
    m_panels.append(std::move(spec));
}

void PanelRegistry::addOptionsPage(OptionsPageSpec spec)
{
    for (OptionsPageSpec& p : m_pages) {
        if (p.word == spec.word) {
            p = std::move(spec);
            return;
        }
    }
    m_pages.append(std::move(spec));
}

// The pointer leads into m_panels, so it must not be kept across a later add or clear.
const PanelSpec* PanelRegistry::find(const QString& name) const
{
    for (const PanelSpec& p : m_panels)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

void PanelRegistry::clear()
{
    m_panels.clear();
    m_pages.clear();
}

namespace nrv {
PanelRegistry& panels()
{
    static PanelRegistry registry;
    return registry;
}
} // namespace nrv
