#pragma once
// The small service interfaces the main window offers to every part of the program.
// Code that needs settings or messages takes these, not the main window, so that a test can
// hand it a fake. The main window registers itself at start-up; until then (and in tests
// that register nothing) the defaults answer: settings missing, messages dropped.
#include <QString>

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

class IMessages
{
public:
    virtual ~IMessages() = default;
    // Kinds "info", "warn", "error", "confirm", "confirm1", "confirm2", "confirm3", "status".
    virtual int ShowM(const QString& text, const QString& kind) = 0;
    // Levels 0 plain, 1 information, 2 warning, 3 error.
    virtual void ShowInfo(const QString& text, int level, bool toStatusBar = true) = 0;
};

namespace nrv {
ISettings& settings();
IMessages& messages();
void setSettings(ISettings* s);   // nullptr restores the default
void setMessages(IMessages* m);
} // namespace nrv
