#pragma once
// The settings writer (`SaveNRVFile`): part 0 everything, 1 the settings file with the
// connection profiles, 2 the document history, 3 the message log. Every file is written
// atomically; a failure adds a line to the returned failed-saves list and the other parts
// still run.
#include <QString>
#include <QStringList>

class ISettingsWriterSources;
class ISecretStore;
class SettingsGrid;
struct StoredRecords;

struct ProfileKeys;

class SettingsWriter
{
public:
    SettingsWriter(SettingsGrid& grid, ISettingsWriterSources& sources);

    void setSecretStore(ISecretStore* store) { m_secrets = store; }
    // Profile names read at start: secrets of names that are gone are removed from the store.
    void setKnownProfileNames(const QStringList& names) { m_knownProfiles = names; }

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
    bool m_usedFallback = false;
};
