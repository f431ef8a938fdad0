#pragma once
// The recorded user operations: each is the state of a dialog's panel captured right after the
// user ran it, kept under a unique title and grouped by the command that runs it. Groups hold
// nothing but their command's name: they are made for the first operation of a command and go
// with its last one. No widget; the operations panel shows a model built from it.
#include <QList>
#include <QString>
#include <QStringList>

struct UserOperation
{
    QString title;      // unique among the operations; the history and the sets find it by it
    QString formName;   // objectName of the window that holds the dialog ("fBeker", "frmkeres")
    QString actionName; // the command (or user tool-bar item) that runs the dialog's operation
    QStringList states; // "control=value", in capture order

    bool operator==(const UserOperation&) const = default;
};

class UserOperationStore
{
public:
    struct Group
    {
        QString actionName;
        QList<UserOperation> operations;
    };

    const QList<Group>& groups() const { return m_groups; }
    bool isEmpty() const { return m_groups.isEmpty(); }
    // Every operation, group by group (the file's order).
    QList<UserOperation> operations() const;
    // Replaces everything; the groups come back in the order their commands first appear.
    void setOperations(const QList<UserOperation>& operations);

    // Every title, depth first.
    QStringList titles() const;
    // The first operation with exactly that title, depth first; nullptr when none.
    const UserOperation* find(const QString& title) const;
    // The operation of that command whose states are the same lines in the same order.
    const UserOperation* findByStates(const QString& actionName, const QStringList& states) const;
    // `base`, else `base (2)`, `base (3)` ... whichever no operation holds yet.
    QString uniqueTitle(const QString& base) const;

    // Adds the operation under the group of its command, made when missing.
    void add(const UserOperation& operation);
    // The unique form of `newTitle` (the operation itself does not count); false when there is
    // no such operation. Returns the title given in `given`.
    bool rename(const QString& title, const QString& newTitle, QString* given = nullptr);
    // A copy under the same group with the unique form of the title; empty when none.
    QString copy(const QString& title);
    // Removes the operations named, then every group left empty; how many went.
    int remove(const QStringList& titles);
    bool setStates(const QString& title, const QStringList& states);

private:
    UserOperation* findMutable(const QString& title);

    QList<Group> m_groups;
};
