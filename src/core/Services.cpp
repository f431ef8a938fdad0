/*
 * Hands out the registered settings object, or a fallback that answers -1, empty or false and
 * ignores writes. Registering null restores the fallback; ownership stays with the caller.
 */
#include "core/Services.h"

namespace {
class NoSettings final : public ISettings
{
public:
    int OKI(int) const override { return -1; }
    QString OKS(int) const override { return {}; }
    bool OKB(int) const override { return false; }
    void OBI(int, int) override {}
    void OBS(int, const QString&) override {}
    void OBB(int, bool) override {}
};

NoSettings g_noSettings;
ISettings* g_settings = &g_noSettings;
} // namespace

namespace nrv {
ISettings& settings() { return *g_settings; }
void setSettings(ISettings* s) { g_settings = s ? s : &g_noSettings; }
} // namespace nrv
