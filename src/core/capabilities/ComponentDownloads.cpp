/*
 * Holds the registered pointer without owning it; the provider must outlive its registration.
 */
#include "core/capabilities/ComponentDownloads.h"

namespace {
ComponentDownloads* g_downloads = nullptr;
} // namespace

namespace nrv {
ComponentDownloads* componentDownloads()
{
    return g_downloads;
}
void setComponentDownloads(ComponentDownloads* downloads)
{
    g_downloads = downloads;
}
} // namespace nrv
