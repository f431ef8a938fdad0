#pragma once
// The core services the document and editor code asks of the main window, answered by the
// running main window (registered with nrv::setCore at its creation).
#include "core/legacy/CoreServicesLeast.h"

class TfrmMain;

class CoreServicesAdapter : public CoreServicesLeast
{
public:
    explicit CoreServicesAdapter(TfrmMain* window);
    ~CoreServicesAdapter() override;

    bool closing() const override;
    QString helpKey() const override;
    void setHelpKey(const QString& key) override;
    QString ShowInfo(const QString& text, int level, bool asDialog, bool toStatus = true, bool timed = false,
                     bool flash = false, bool refocus = false, bool blink = false) override;
    void ShowInfoSimple(int panel, const QString& text) override;
    void ShowInfoLong(const QString& text, const QString& fileName, bool alsoStatus, bool oneLine, int level) override;
    void ShowStatusShortInfo(const QString& text, bool refreshOnly) override;
    bool Confirm(const QString& text, bool force, int mode, bool quote) override;
    void ShowTip(int n, const QString& file, bool force, const QString& action, const QString& text, const QString& logLabel) override;
    void ShowTip2(int n, const QString& logLabel) override;
    void ShowTopMessage(int tab, const QString& text, int level, int kind) override;
    void HideTopMessage(int flag) override;
    bool InputText(const QString& caption, const QString& prompt, const QString& initial, QString& value, int x = -1, int y = -1) override;
    bool FormsCreate(const QString& name, bool keep = true) override;
    int OfferBackupOpen(const QString& fileName) override;
    void LocalHelp(const QString& topic) override;
    QString SelectOpenFile(const QString& initialFolder, const QString& filter, const QString& fileName, bool multiSelect,
                           const QString& base) override;
    QString SelectSaveFile(const QString& initialFolder, const QString& suggestedName, const QString& filter) override;
    QString SelectFolder(const QString& startFolder) override;

private:
    TfrmMain* m_window;
};
