#pragma once
// Where the program options keep what is not in the settings grid: the settings file itself,
// the reopen list, and the notes and used-actions files. The main window provides it.
#include <QString>
#include <QStringList>

class OptionsStorage
{
public:
    virtual ~OptionsStorage() = default;

    // The reopen list; `markMissing` marks the files that are gone when the menu is rebuilt.
    virtual QStringList reopenList() const = 0;
    virtual void setReopenList(const QStringList& files, bool markMissing) = 0;

    // The notes file in use; a new one is read, and saveNotes writes the notes into it.
    virtual QString notesFile() const = 0;
    virtual void setNotesFile(const QString& path) = 0;
    virtual void saveNotes() = 0;
    virtual QString usedActionsFile() const = 0;
    virtual void setUsedActionsFile(const QString& path) = 0;

    // `SaveNRVFile(part)`: the failed saves, empty on success. The full write (history, log,
    // connections) goes to the next turn of the event loop.
    virtual QStringList saveSettingsFile(int part) = 0;
    virtual void startFullSettingsWrite() = 0;
};
