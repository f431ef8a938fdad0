/*
 * Answers who holds a shortcut, gives a command a new one, and lists commands with their
 * shortcuts, all through the IShortcutHolders interface. queryShortcuts picks one of three private
 * methods by which arguments are empty. The resolver keeps no shortcuts itself: each call reads
 * them afresh from the holders, and changes go back through setActionShortcut.
 */
#include "app/frame/ShortcutResolver.h"

#include <QStringList>

#include "core/messages/DisplayTextRules.h"

bool ShortcutResolver::isListed(const IShortcutHolders::Action& a)
{
    return a.name.contains(QLatin1Char('_')) && !a.shortcut.isEmpty();
}

void ShortcutResolver::applyStored(const QStringList& lines)
{
    for (const QString& line : lines) {
        const qsizetype bar = line.indexOf(QLatin1Char('|'));
        // `bar <= 0` rejects both a missing "|" and an empty name. "mi_x|Ctrl+K" splits at 4 into
        // "mi_x" and "Ctrl+K"; "mi_x|" passes on an empty shortcut.
        if (bar <= 0 || !m_holders.hasAction(line.left(bar)))
            continue;
        m_holders.setActionShortcut(line.left(bar), line.mid(bar + 1));
    }
}

QString ShortcutResolver::queryShortcuts(const QString& shortcut, bool withCaptions, const QString& actionName, const QString& newShortcut)
{
    if (!shortcut.isEmpty() && !actionName.isEmpty() && !newShortcut.isEmpty())
        return checkAndAssign(shortcut, actionName, newShortcut);
    if (!shortcut.isEmpty() && actionName.isEmpty())
        return holderOf(shortcut);
    if (shortcut.isEmpty() && actionName.isEmpty())
        return listing(withCaptions);
    // Reached by the remaining mixes, such as an action name without a shortcut.
    return {};
}

// Another holder of `shortcut` ends the call with its text and nothing is changed. Only after all
// three groups are searched is `newShortcut` assigned.
QString ShortcutResolver::checkAndAssign(const QString& shortcut, const QString& actionName, const QString& newShortcut)
{
    for (const auto& a : m_holders.actions())
        if (a.shortcut == shortcut && a.name != actionName)
            return a.caption;
    for (const auto& a : m_holders.userGroupActions())
        if (a.shortcut == shortcut && a.name != actionName)
            return a.caption;
    for (const auto& u : m_holders.userCommands())
        if (u.shortcut == shortcut)
            return QLatin1Char('[') + m_holders.userPanelCaption() + QStringLiteral("] > ") + u.name;

    // Another listed action with `newShortcut` only turns the answer into "0"; it does not hold
    // back the assignment.
    bool othersHaveIt = false;
    for (const auto& a : m_holders.actions()) {
        if (!isListed(a))
            continue;
        if (a.name == actionName)
            m_holders.setActionShortcut(a.name, newShortcut);
        else if (a.shortcut == newShortcut)
            othersHaveIt = true;
    }
    return othersHaveIt ? QStringLiteral("0") : QStringLiteral("1");
}

// Groups are searched in a fixed order, and a later one counts only when the earlier ones have no
// match.
QString ShortcutResolver::holderOf(const QString& shortcut) const
{
    QString result;
    for (const auto& a : m_holders.actions())
        if (isListed(a) && a.shortcut == shortcut)
            result = frame::cleanCaption(a.caption); // the last one wins
    if (!result.isEmpty())
        return result;
    for (const auto& a : m_holders.userGroupActions())
        if (a.shortcut == shortcut)
            return a.caption;
    for (const auto& u : m_holders.userCommands())
        if (u.shortcut == shortcut)
            return u.name;
    if (m_holders.videoHotKey() == shortcut)
        return frame::cleanCaption(m_holders.videoCaption());
    return {};
}

QString ShortcutResolver::listing(bool withCaptions) const
{
    QStringList lines;
    for (const auto& a : m_holders.actions()) {
        if (!isListed(a))
            continue;
        // Gives "mi_x%Ctrl+K", or "mi_x%Caption%Hint%Ctrl+K" with captions.
        QString line = a.name + QLatin1Char('%');
        if (withCaptions)
            line += a.caption + QLatin1Char('%') + a.hint + QLatin1Char('%');
        line += a.shortcut;
        lines.append(line);
    }
    return lines.join(QStringLiteral("\r\n"));
}
