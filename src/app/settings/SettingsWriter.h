#pragma once
// The settings writer (`SaveNRVFile`): part 0 everything, 1 the settings file with the
// connection profiles, 2 the document history, 3 the message log. Every file is written
// atomically; a failure adds a line to the returned failed-saves list and the other parts
// still run.
#include <QString>
#include <QStringList>
#include <optional>

#include "files/ConnectionProfiles.h"

class ISettingsWriterSources;
class ISecretStore;
class SettingsGrid;
struct StoredRecords;

class SettingsWriter
{
public:
    SettingsWriter(SettingsGrid& grid, ISettingsWriterSources& sources);

    void setSecretStore(ISecretStore* store) { m_secrets = store; }
    // Profile names read at start: secrets of names that are gone are removed from the store.
    void setKnownProfileNames(const QStringList& names) { m_knownProfiles = names; }
    // The secret store's part of the connections write, done already (on the thread that owns
    // the store): the writer then touches only files and may run on a worker.
    // The settings file to write; empty: the program's settings path at the time of the write.
    void setSettingsFile(const QString& path) { m_settingsFile = path; }
    void setStoredSecrets(const ConnectionProfiles::StoredSecrets& stored) { m_storedSecrets = stored; }

    QStringList writePart(int part);
    // True when the last write kept passwords scrambled in the file (no secret store).
    bool usedPasswordFallback() const { return m_usedFallback; }

    static QString historyLine(const QStringList& row); // empty when the row is not kept

private:
    void writeSettingsPart(QStringList& errors);
    void writeHistory(QStringList& errors);
    void writeLog(QStringList& errors);

    SettingsGrid& m_grid;
    ISettingsWriterSources& m_sources;
    ISecretStore* m_secrets = nullptr;
    QStringList m_knownProfiles;
    std::optional<ConnectionProfiles::StoredSecrets> m_storedSecrets;
    QString m_settingsFile;
    bool m_usedFallback = false;
};
