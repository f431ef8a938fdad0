/*
 * Default storage of a user command: the row is cut or padded to 17 fields, checked for a taken
 * name, then written over the old row or appended.
 */
#include "core/legacy/IToolWindows.h"

#include "core/TextTables.h"

QString IToolWindows::sgusrBe(const QStringList& fields, int mode, const QString& oldName)
{
    QStringList row = fields.mid(0, 17);
    while (row.size() < 17)
        row.append(QString());
    const QString name = row.value(0);
    int at = -1;
    for (int i = 0; i < m_userCommands.size(); ++i) {
        // With mode 2 a command may keep its own name; a refusal returns before anything is
        // stored.
        if (m_userCommands[i].value(0) == name && (mode == 1 || name != oldName))
            return LangMes(173).replace(QStringLiteral("%s"), QStringLiteral("\r\n\r\n"));
        if (mode == 2 && m_userCommands[i].value(0) == oldName)
            at = i;
    }
    if (at >= 0)
        m_userCommands[at] = row;
    else
        m_userCommands.append(row);
    return {};
}

