/*
 * Holds the operations in groups by command and looks them up by title or by command and states.
 * Searches go group by group, so the order of groups and of operations within them decides which
 * match is first. Uniqueness of titles is not enforced by add(): rename() and copy() get theirs
 * from uniqueTitle(), and whoever adds an operation directly must do the same.
 */
#include "textops/useroperations/UserOperationStore.h"

QList<UserOperation> UserOperationStore::operations() const
{
    QList<UserOperation> out;
    for (const Group& g : m_groups)
        out += g.operations;
    return out;
}

void UserOperationStore::setOperations(const QList<UserOperation>& operations)
{
    m_groups.clear();
    // Going through add() gathers scattered commands: operations of the commands A, B, A come back
    // as A, A, B.
    for (const UserOperation& o : operations)
        add(o);
}

QStringList UserOperationStore::titles() const
{
    QStringList out;
    for (const Group& g : m_groups)
        for (const UserOperation& o : g.operations)
            out << o.title;
    return out;
}

// The pointer leads into the store's own lists, so it must not be kept across a change of the
// store.
const UserOperation* UserOperationStore::find(const QString& title) const
{
    for (const Group& g : m_groups)
        for (const UserOperation& o : g.operations)
            if (o.title == title)
                return &o;
    return nullptr;
}

UserOperation* UserOperationStore::findMutable(const QString& title)
{
    // The cast is allowed because this method is not const, so the store it is called on may be
    // changed.
    return const_cast<UserOperation*>(find(title));
}

// The same states under another command do not match, nor do the same lines in another order.
const UserOperation* UserOperationStore::findByStates(const QString& actionName, const QStringList& states) const
{
    for (const Group& g : m_groups)
        if (g.actionName == actionName)
            for (const UserOperation& o : g.operations)
                if (o.states == states)
                    return &o;
    return nullptr;
}

QString UserOperationStore::uniqueTitle(const QString& base) const
{
    QString title = base;
    // With "X" and "X (2)" taken the result is "X (3)". A number already in the base is not read:
    // "X (2)", when taken, becomes "X (2) (2)".
    for (int n = 2; find(title); ++n)
        title = base + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')');
    return title;
}

void UserOperationStore::add(const UserOperation& operation)
{
    for (Group& g : m_groups)
        if (g.actionName == operation.actionName) {
            g.operations << operation;
            return;
        }
    m_groups << Group{operation.actionName, {operation}};
}

bool UserOperationStore::rename(const QString& title, const QString& newTitle, QString* given)
{
    UserOperation* o = findMutable(title);
    if (!o)
        return false;
    // The operation's own title does not stand in the way of its new one.
    o->title.clear();
    // Renaming to a title held by another operation gives a numbered one: "B" becomes "B (2)".
    o->title = uniqueTitle(newTitle);
    if (given)
        *given = o->title;
    return true;
}

QString UserOperationStore::copy(const QString& title)
{
    const UserOperation* o = find(title);
    if (!o)
        return {};
    // A copy by value, since add() appends to the very list that `o` points into and may move its
    // elements.
    UserOperation twin = *o;
    twin.title = uniqueTitle(o->title);
    add(twin);
    return twin.title;
}

int UserOperationStore::remove(const QStringList& titles)
{
    int removed = 0;
    for (Group& g : m_groups)
        removed += int(g.operations.removeIf([&](const UserOperation& o) { return titles.contains(o.title); }));
    // isEmpty() looks only at the groups, so one left without operations would make an empty store
    // seem filled.
    m_groups.removeIf([](const Group& g) { return g.operations.isEmpty(); });
    return removed;
}

bool UserOperationStore::setStates(const QString& title, const QStringList& states)
{
    UserOperation* o = findMutable(title);
    if (!o)
        return false;
    o->states = states;
    return true;
}
