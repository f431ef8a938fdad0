#include "app/CoreServicesAdapter.h"

#include "app/TfrmMain.h"
#include "utils/FileDates.h"
#include "platform/FileDialogs.h"
#include "platform/InputAndClipboard.h"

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

bool CoreServicesAdapter::closing() const { return m_window->Closing(); }
QString CoreServicesAdapter::helpKey() const { return m_window->HelpKey(); }
void CoreServicesAdapter::setHelpKey(const QString& key) { m_window->SetHelpKey(key); }

QString CoreServicesAdapter::ShowInfo(const QString& text, int level, bool asDialog, bool toStatus, bool timed, bool flash,
                                      bool refocus, bool blink)
{
    return m_window->ShowInfo(text, level, asDialog, toStatus, timed, flash, refocus, blink);
}

void CoreServicesAdapter::ShowInfoSimple(int panel, const QString& text) { m_window->ShowInfoSimple(panel, text); }

void CoreServicesAdapter::ShowInfoLong(const QString& text, const QString& fileName, bool alsoStatus, bool oneLine, int level)
{
    m_window->ShowInfoLong(text, fileName, alsoStatus, oneLine, level);
}

void CoreServicesAdapter::ShowStatusShortInfo(const QString& text, bool refreshOnly) { m_window->ShowStatusShortInfo(text, refreshOnly); }

bool CoreServicesAdapter::Confirm(const QString& text, bool force, int mode, bool quote)
{
    return m_window->Confirm(text, force, mode, quote ? QStringLiteral("\"") : QString());
}

void CoreServicesAdapter::ShowTip(int n, const QString& file, bool force, const QString& action, const QString& text, const QString& logLabel)
{
    m_window->ShowTip(n, file, force, action, text, logLabel);
}

void CoreServicesAdapter::ShowTip2(int n, const QString& logLabel) { m_window->ShowTip2(n, logLabel); }
void CoreServicesAdapter::ShowTopMessage(int tab, const QString& text, int level, int kind) { m_window->ShowTopMessage(tab, text, level, kind); }
void CoreServicesAdapter::HideTopMessage(int flag) { m_window->HideTopMessage(flag); }

bool CoreServicesAdapter::InputText(const QString& caption, const QString& prompt, const QString& initial, QString& value, int x, int y)
{
    bool ok = false;
    value = ::InputText(caption, prompt, initial, ok, x, y);
    return ok;
}

bool CoreServicesAdapter::FormsCreate(const QString& name, bool keep) { return m_window->FormsCreate(name, keep ? 1 : 0); }
int CoreServicesAdapter::OfferBackupOpen(const QString& fileName) { return ::OfferBackupOpen(fileName); }
void CoreServicesAdapter::LocalHelp(const QString& topic) { m_window->LocalHelp(topic); }

QString CoreServicesAdapter::SelectOpenFile(const QString& initialFolder, const QString& filter, const QString& fileName,
                                            bool multiSelect, const QString& base)
{
    Q_UNUSED(base);
    return ::SelectOpenFile(initialFolder, filter, fileName, QString(), multiSelect);
}

QString CoreServicesAdapter::SelectSaveFile(const QString& initialFolder, const QString& suggestedName, const QString& filter)
{
    return ::SelectSaveFile(initialFolder, suggestedName, filter);
}

QString CoreServicesAdapter::SelectFolder(const QString& startFolder) { return ::SelectFolder(startFolder); }
