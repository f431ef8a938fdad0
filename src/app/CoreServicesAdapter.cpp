/*
 * Passes the help and form requests made through nrv::core() on to the main window; it registers
 * itself on construction and, when destroyed, clears that registration only if it still names this
 * object.
 */
#include "app/CoreServicesAdapter.h"

#include "app/TfrmMain.h"

CoreServicesAdapter::CoreServicesAdapter(TfrmMain* window)
    : m_window(window)
{
    nrv::setCore(this);
}

CoreServicesAdapter::~CoreServicesAdapter()
{
    if (&nrv::core() == static_cast<ICoreServices*>(this))
        nrv::setCore(nullptr);
}

QString CoreServicesAdapter::helpKey() const { return m_window->HelpKey(); }
void CoreServicesAdapter::setHelpKey(const QString& key) { m_window->SetHelpKey(key); }
bool CoreServicesAdapter::FormsCreate(const QString& name, bool keep) { return m_window->FormsCreate(name, keep ? 1 : 0); }
void CoreServicesAdapter::LocalHelp(const QString& topic) { m_window->LocalHelp(topic); }
