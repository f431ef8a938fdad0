#pragma once
// The program-wide settings and messages. Code that needs them asks here, not the main
// window, so that a test can hand it a fake. The settings grid registers itself at start-up;
// until then (and in tests that register nothing) settings read as missing.
#include <QString>

#include "core/messages/Messages.h"

class ISettings
{
public:
    virtual ~ISettings() = default;
    // Index above 1000 reads the default of setting index-1000.
    virtual int OKI(int index) const = 0;          // -1 when missing
    virtual QString OKS(int index) const = 0;      // "" when missing
    virtual bool OKB(int index) const = 0;         // false when missing
    virtual void OBI(int index, int value) = 0;    // grow the grid as needed
    virtual void OBS(int index, const QString& value) = 0;
    virtual void OBB(int index, bool value) = 0;
};

namespace nrv {
ISettings& settings();
void setSettings(ISettings* s);   // nullptr restores the default
} // namespace nrv
