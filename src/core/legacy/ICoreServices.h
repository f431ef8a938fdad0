#pragma once
// What code below app still asks of the main window's windows and help until the panel
// registry, the window table and a help capability take it over. The main window registers an
// implementation with nrv::setCore(); until then the least implementation answers (no window
// opens, no help shows).
#include <QString>

class QObject;

class ICoreServices
{
public:
    virtual ~ICoreServices() = default;

    virtual QString helpKey() const = 0;
    virtual void setHelpKey(const QString& key) = 0;

    virtual bool FormsCreate(const QString& name, bool keep = true) = 0;
    virtual bool ShowfBeker(const QString& caption, const QString& panelName, const QString& helpKey) = 0;
    virtual void OptionNyit(QObject* sender, int titleWordIndex) = 0;
    virtual void LocalHelp(const QString& topic) = 0;
};

namespace nrv {
ICoreServices& core();
void setCore(ICoreServices* c);   // nullptr restores the least implementation
} // namespace nrv
