/*
 * Puts the panels' questions and field checks on the message services: each check returns at once
 * when the value passes, and otherwise shows its message and returns false.
 */
#include "app/Confirmations.h"

#include "app/frame/MessageCentre.h"
#include "core/TextTables.h"
#include "core/messages/DisplayTextRules.h"
#include "core/messages/MessageTexts.h"

bool Confirmations::confirm(const QString& text, bool force, int mode, const QString& quote)
{
    return nrv::messages().confirm(text, force, mode, quote);
}

bool Confirmations::reportErrorIf(bool show, bool dialog, const QString& detail)
{
    // The result is `show` itself, so a caller can report and branch in one condition.
    if (show)
        m_messages.showInfo(frame::errorReportText(detail), MessageLevel::Warning, {.asDialog = dialog, .refocus = true});
    return show;
}

bool Confirmations::checkRequiredName(const QString& value, const QString& fieldCaption, int level)
{
    const QString message = frame::requiredNameMessage(value, fieldCaption, level);
    // An empty message means the name passed the rules.
    if (message.isEmpty())
        return true;
    m_messages.showBox(message, Notice::Information);
    return false;
}

bool Confirmations::checkRequiredValue(const QString& value, const QString& fieldCaption)
{
    if (!value.isEmpty())
        return true;
    // Message 105 comes first, the field's caption on the line below.
    m_messages.showInfo(nrv::texts().message(105) + QStringLiteral("\r\n") + fieldCaption, MessageLevel::Plain,
                        {.asDialog = true, .toStatus = false, .refocus = true});
    return false;
}
