#include "core/messages/Messages.h"

#include "core/Services.h"
#include "core/commands/ActionRegistry.h"
#include "core/messages/FrameText.h"

int Messages::ShowM(const QString& text, const QString& kind)
{
    return m_presenter ? m_presenter->messageBox(text, kind) : 0;
}

void Messages::ShowInfo(const QString& text, int level, bool toStatusBar)
{
    showInfo(text, level, InfoOptions{.toStatus = toStatusBar, .refocus = true});
}

QString Messages::showInfo(const QString& text, int level, const InfoOptions& options)
{
    return m_presenter ? m_presenter->showInfo(text, level, options) : QString();
}

bool Messages::confirm(const QString& text, bool force, int mode, const QString& quote)
{
    if (!force && !nrv::settings().flag(Setting::ProgramAlert))
        return true;
    return ShowM(frame::confirmQuestion(text, mode, quote), QStringLiteral("confirm")) == 1;
}

void Messages::showOperationFailed(const QString& caption, const QString& detail, int level)
{
    ShowInfo(frame::operationFailedText(caption, detail), level, true);
}

void Messages::showComingLater(const QString& caption)
{
    const QString c = frame::cleanCaption(caption);
    const QString later = ActionRegistry::comingLaterText();
    ShowInfo(c.isEmpty() ? later : c + QStringLiteral(": ") + later, 1, true);
}

void Messages::showPanelText(int panel, const QString& text)
{
    if (m_presenter)
        m_presenter->showPanelText(panel, text);
}

void Messages::showReport(const QString& text, const QString& fileName, bool alsoDialog, bool oneLine, int level)
{
    if (m_presenter)
        m_presenter->showReport(text, fileName, alsoDialog, oneLine, level);
}

void Messages::showTip(const TipRequest& tip)
{
    if (m_presenter)
        m_presenter->showTip(tip);
}

void Messages::showTip(int number, const QString& logLabel)
{
    showTip(TipRequest{.number = number, .logLabel = logLabel});
}

void Messages::showDocumentBar(int tab, const QString& text, int level, int kind)
{
    if (m_presenter)
        m_presenter->showDocumentBar(tab, text, level, kind);
}

void Messages::hideDocumentBar()
{
    if (m_presenter)
        m_presenter->hideDocumentBar();
}

namespace nrv {
Messages& messages()
{
    static Messages service;
    return service;
}
} // namespace nrv
