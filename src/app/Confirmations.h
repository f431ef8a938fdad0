#pragma once
// Confirmations and the checks of required fields, as the program's panels ask them.
#include <QString>

class MessageCentre;

class Confirmations
{
public:
    explicit Confirmations(MessageCentre& messages) : m_messages(messages) {}

    bool confirm(const QString& text, bool force, int mode, const QString& quote);
    // Shows the error report of `detail` when `show`; returns `show`.
    bool reportErrorIf(bool show, bool dialog, const QString& detail);
    bool checkRequiredName(const QString& value, const QString& fieldCaption, int level);
    bool checkRequiredValue(const QString& value, const QString& fieldCaption);

private:
    MessageCentre& m_messages;
};
