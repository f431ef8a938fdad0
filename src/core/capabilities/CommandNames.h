#pragma once
// The keys and names the program's commands already take: the list of keys, and what a user
// command asks before it claims a key or a name. The main window provides it.
#include <QString>
#include <QStringList>

class CommandNames
{
public:
    virtual ~CommandNames() = default;

    // Caption of the command holding the key ("Ctrl+K"); "" or "1" when the key is free.
    virtual QString keyHolder(const QString& keyText) const = 0;
    // Names of the recorded user operations, which a user command may not take.
    virtual QStringList operationNames() const = 0;
    // Every command with its key, one line each: "name%caption%key%menu".
    virtual QStringList keyList() const = 0;
    // Gives the command `name` the key: "1" when given, else the caption of what holds the key.
    virtual QString assignKey(const QString& name, const QString& keyText) = 0;
};
