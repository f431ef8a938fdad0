#pragma once
// The settings' life in the running program: at start it restores "config.bck" when
// "config.ini" is missing, reads the settings file, declares every row, runs the start-up
// checks, reads the stored records, code templates, document history and connection profiles,
// and registers the grid as the program's settings; at close it writes everything back.
#include <QString>
#include <QStringList>
#include <memory>

#include "core/settings/CodeTemplates.h"
#include "app/settings/ISettingsWriterSources.h"
#include "core/settings/SettingsGrid.h"
#include "core/settings/StartupChecks.h"

class FileJobRunner;
class ISecretStore;

class SettingsLifecycle
{
public:
    // `secrets` nullptr: the desktop's secret store.
    explicit SettingsLifecycle(ISecretStore* secrets = nullptr);
    ISecretStore* secrets() const { return m_secrets; }
    ~SettingsLifecycle();

    void start(const StartupEnvironment& env = {});
    // Writes the settings file, profiles, history, log and templates at once and reports the
    // failed saves (the main window's close writes them step by step instead).
    QStringList close();

    SettingsGrid& grid() { return m_grid; }
    // start() made the grid the program's settings.
    bool running() const;
    StoredRecords& records() { return m_snapshot.records; }
    CodeTemplates& templates() { return nrv::codeTemplates(); }
    bool firstRun() const { return m_firstRun; }
    // What the start found wrong with the settings file it could not use (empty when none).
    QString fileProblem() const { return m_fileProblem; }
    // Says it, once the main window is up.
    void tellFileProblem();
    // The windows that hold layout and lists; nullptr hands back what start-up read.
    void setWriterSources(ISettingsWriterSources* sources) { m_sources = sources; }

    // "config.ini" or "config.bck", whichever a start should use, put in place as "config.ini".
    static void restoreSettingsFile(const QString& programDir);

    // The close protocol. A close request moves "config.ini" aside as "config.bck", so every
    // write of the shutdown goes to "config.bck"; a refused close, and the end of an accepted
    // one, put it back as "config.ini". Each step is one atomic rename (or an atomic copy when
    // the rename cannot be done), so at every moment one of the two files is whole and holds
    // the newest settings.
    static void moveAside(const QString& programDir);
    static void moveBack(const QString& programDir);

    // The writer's parts one by one (writePart 0..3) and the code templates; each returns
    // its failed-saves lines.
    // Waits first for a background write under way, and drops those not yet begun.
    QStringList save(int part);
    QStringList saveTemplates();

    // The writer's part on a worker, from a snapshot of the settings, records and window state
    // taken now on this thread (the secret store is served here too). Background writes land
    // one after another in the order asked for, a later one of a part replacing one not yet
    // begun; failed saves are said on the information bar when the write ends.
    void saveInBackground(int part);
    // Drops the background writes not yet begun and waits for the one under way, so that a
    // write of this thread cannot be overtaken by an older one.
    void settleBackgroundWrites();
    // Background writes under way or waiting.
    int backgroundWrites() const;

private:
    void tellPasswordFallbackOnce(bool atStart);

    SettingsGrid m_grid;
    SnapshotWriterSources m_snapshot;
    ISettingsWriterSources* m_sources = nullptr;
    std::unique_ptr<ISecretStore> m_ownSecrets;
    ISecretStore* m_secrets = nullptr;
    QStringList m_profileNames;
    bool m_firstRun = false;
    QString m_fileProblem;
    bool m_toldFallback = false;
    std::unique_ptr<FileJobRunner> m_writes;
};
