#pragma once
#include "core/legacy/ICoreServices.h"
#include "core/Services.h"

// Until the main window registers itself: nothing is shown, no dialog runs, and messages go
// to the plain message service so they are not lost.
class CoreServicesLeast : public ICoreServices
{
public:
    bool closing() const override { return false; }
    bool starting() const override { return false; }
    QString helpKey() const override { return m_helpKey; }
    void setHelpKey(const QString& key) override { m_helpKey = key; }

    QString ShowInfo(const QString& text, int level, bool asDialog, bool toStatus, bool, bool, bool, bool) override
    {
        if (asDialog)
            nrv::messages().ShowM(text, level >= 3 ? QStringLiteral("error") : level == 2 ? QStringLiteral("warn") : QStringLiteral("info"));
        else
            nrv::messages().ShowInfo(text, level, toStatus);
        return {};
    }
    void ShowInfoSimple(int, const QString&) override {}
    void ShowInfoLong(const QString& text, const QString&, bool alsoStatus, bool, int level) override
    {
        if (alsoStatus)
            nrv::messages().ShowInfo(text, level, true);
    }
    void ShowStatusShortInfo(const QString&, bool) override {}
    bool Confirm(const QString& text, bool, int, bool) override { return nrv::messages().ShowM(text, QStringLiteral("confirm")) == 1; }
    void PlainMessage(const QString& text) override { nrv::messages().ShowM(text, QStringLiteral("info")); }
    void ShowQuotedMessage(const QString& text) override { nrv::messages().ShowM(text, QStringLiteral("info")); }
    void ShowOperationFailed(const QString& caption, const QString& detail, int level) override
    {
        nrv::messages().ShowInfo(caption + (detail.isEmpty() ? QString() : QStringLiteral("\n") + detail), level, true);
    }
    void ShowTip(int, const QString&, bool, const QString&, const QString&, const QString&) override {}
    void ShowTip2(int, const QString&) override {}
    void ShowTopMessage(int, const QString& text, int level, int) override { nrv::messages().ShowInfo(text, level, true); }
    void HideTopMessage(int) override {}
    QString Status2logRW(bool, bool) override { return {}; }
    bool InputText(const QString&, const QString&, const QString&, QString&, int, int) override { return false; }

    bool FormsCreate(const QString&, bool) override { return false; }
    bool ShowfBeker(const QString&, const QString&, const QString&) override { return false; }
    void OptionNyit(QObject*, int) override {}
    void ShowPopupWindows(int, const QString&, const QString&, const QString&, const QString&, int, int) override {}
    void ShowUrlDetails(QObject*, const QString&) override {}
    int OfferBackupOpen(const QString&) override { return 0; }
    void LocalHelp(const QString&) override {}
    QString SelectOpenFile(const QString&, const QString&, const QString&, bool, const QString&) override { return {}; }
    QString SelectSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString SelectFolder(const QString&) override { return {}; }
    bool CDELoadSave(bool, QString&) override { return false; }
    void LoadHistory() override {}
    void TraceStartup(const QString&) override {}
    void TraceShutdown(const QString&) override {}
    void DebugModeOnOff(bool, bool) override {}
    void TranslateModeOn(bool) override {}
    void CustomizeToolBars(int) override {}

    QString GetClipboardText() override;
    void SetClipboardText(const QString& text) override;
    bool ClipboardHasText() override;
    int ColorFromName(const QString& name) override;
    bool TryEvaluateExpression(const QString& expression, QString& result, bool showErrors) override;
    bool TokenMatchesAttributeFilter(int, int) override { return true; }

private:
    QString m_helpKey;
};

