/*
 * Keeps the one registered pointer, null until set; ownership stays with the caller.
 */
#include "core/capabilities/RemoteSites.h"

namespace {
RemoteSites* g_sites = nullptr;
} // namespace

namespace nrv {
RemoteSites* remoteSites()
{
    return g_sites;
}
void setRemoteSites(RemoteSites* sites)
{
    g_sites = sites;
}
} // namespace nrv
