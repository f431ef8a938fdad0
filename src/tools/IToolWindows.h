#pragma once
// What the application core asks of the tool windows and side panels: the user commands, the
// notes file, the translation editor, the image converter. The defaults keep the user
// commands as plain rows and the notes in memory.
#include <QString>
#include <QStringList>
#include <QVector>

class IToolWindows
{
public:
    virtual ~IToolWindows() = default;

    // Stores one user command (17 fields: name, program, parameters, ...); mode 1 new, 2 modify.
    // Returns an error text (a taken name), empty on success.
    virtual QString sgusrBe(const QStringList& fields, int mode, const QString& oldName = QString());
    virtual QVector<QStringList> userCommands() const { return m_userCommands; }
    // User commands running now (their stop bar is shown), and asking them to stop.
    virtual bool userCommandsRunning() const { return false; }
    virtual void stopUserCommands() {}

    // Notes file: read at start, saved at close; returns an error text, empty on success.
    virtual void loadNotes(const QString& fileName) { m_notesFile = fileName; }
    virtual QString SaveNotesFile() { return {}; }
    virtual QString notesFileName() const { return m_notesFile; }

    // The image converter exists (the first showing then does nothing).
    virtual bool imageConvertExists() const { return false; }
    virtual void ShowTranslateWindow() {}

protected:
    QVector<QStringList> m_userCommands;
    QString m_notesFile;
};

namespace nrv {
IToolWindows& toolWindows();
void setToolWindows(IToolWindows* t);
} // namespace nrv
