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

class NoMessages final : public IMessages
{
public:
    int ShowM(const QString&, const QString&) override { return 0; }
    void ShowInfo(const QString&, int, bool) override {}
};

NoSettings g_noSettings;
NoMessages g_noMessages;
ISettings* g_settings = &g_noSettings;
IMessages* g_messages = &g_noMessages;
} // namespace

namespace nrv {
ISettings& settings() { return *g_settings; }
IMessages& messages() { return *g_messages; }
void setSettings(ISettings* s) { g_settings = s ? s : &g_noSettings; }
void setMessages(IMessages* m) { g_messages = m ? m : &g_noMessages; }
} // namespace nrv
