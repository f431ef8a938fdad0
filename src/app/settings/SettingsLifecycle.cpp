#include "app/settings/SettingsLifecycle.h"
#include "utils/Scramble.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>

#include "files/ConnectionProfiles.h"
#include "documents/history/DocumentHistory.h"
#include "platform/SecretStore.h"
#include "core/settings/SettingsTable.h"
#include "core/settings/SettingsFileCheck.h"
#include "core/settings/SettingsIni.h"
#include "app/settings/ProgramSettings.h"
#include "app/settings/SettingsWriter.h"
#include "utils/AtomicFile.h"
#include "utils/IniFile.h"
#include "utils/TextPlaces.h"
#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/jobs/FileJobRunner.h"
#include "utils/LineEnd.h"

namespace {
const QString kWriteLane = QStringLiteral("settings");

// What a background write works from: the records, the grid and the window texts of the moment
// it was asked for.
struct WriteSnapshot : SnapshotWriterSources
{
    SettingsGrid grid;
    QString settingsFile;
    QString historyHint;
    QString logCaption;
    ConnectionProfiles::StoredSecrets secrets;
    QStringList knownProfiles;
    bool usedFallback = false; // set by the worker, read by the end step
    QString historyCommandHint() const override { return historyHint; }
    QString logCommandCaption() const override { return logCaption; }
};
} // namespace

SettingsLifecycle::SettingsLifecycle(ISecretStore* secrets)
{
    if (!secrets) {
        m_ownSecrets = std::make_unique<KeychainSecretStore>();
        secrets = m_ownSecrets.get();
    }
    m_secrets = secrets;
}

SettingsLifecycle::~SettingsLifecycle()
{
    m_writes.reset();
    if (running())
        nrv::setSettings(nullptr);
    setSettingsPath(QString());
}

bool SettingsLifecycle::running() const
{
    return &nrv::settings() == &m_grid;
}

void SettingsLifecycle::restoreSettingsFile(const QString& programDir)
{
    const QString ini = QDir(programDir).filePath(QStringLiteral("config.ini"));
    const QString bck = QDir(programDir).filePath(QStringLiteral("config.bck"));
    if (!QFileInfo::exists(bck))
        return;
    if (!QFileInfo::exists(ini)) {
        QFile::rename(bck, ini);
        return;
    }
    // Both exist after an interrupted close: every write is atomic, so both are whole; the one
    // written last holds the session's settings.
    if (QFileInfo(bck).lastModified() > QFileInfo(ini).lastModified()) {
        const QString aside = ini + QStringLiteral(".old");
        QFile::remove(aside);
        if (QFile::rename(ini, aside)) {
            if (QFile::rename(bck, ini))
                QFile::remove(aside);
            else
                QFile::rename(aside, ini);
        }
    }
}

void SettingsLifecycle::moveAside(const QString& programDir)
{
    const QString ini = QDir(programDir).filePath(QStringLiteral("config.ini"));
    const QString bck = QDir(programDir).filePath(QStringLiteral("config.bck"));
    setSettingsPath(bck);
    QFile::remove(bck);
    if (!QFileInfo::exists(ini) || QFile::rename(ini, bck))
        return;
    // The rename failed: a whole copy keeps the shutdown's writes from starting on an empty file.
    QFile src(ini);
    if (src.open(QIODevice::ReadOnly))
        AtomicFile::write(bck, src.readAll(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void SettingsLifecycle::moveBack(const QString& programDir)
{
    const QString ini = QDir(programDir).filePath(QStringLiteral("config.ini"));
    const QString bck = QDir(programDir).filePath(QStringLiteral("config.bck"));
    // rename(2) replaces an existing "config.ini" in one step.
    if (QFileInfo::exists(bck))
        ::rename(QFile::encodeName(bck).constData(), QFile::encodeName(ini).constData());
    setSettingsPath(ini);
}

QStringList SettingsLifecycle::save(int part)
{
    settleBackgroundWrites();
    ISettingsWriterSources& sources = m_sources ? *m_sources : m_snapshot;
    SettingsWriter writer(m_grid, sources);
    writer.setSecretStore(m_secrets);
    writer.setKnownProfileNames(m_profileNames);
    const QStringList errors = writer.writePart(part);
    if (writer.usedPasswordFallback())
        tellPasswordFallbackOnce(false);
    return errors;
}

void SettingsLifecycle::saveInBackground(int part)
{
    ISettingsWriterSources& sources = m_sources ? *m_sources : m_snapshot;
    auto snap = std::make_shared<WriteSnapshot>();
    const bool settingsPart = part == 0 || part == 1;
    if (part == 0 || part == 2)
        sources.storeDocumentViewStates();
    sources.collect(snap->records);
    snap->closingFlag = sources.closing();
    snap->historyHint = sources.historyCommandHint();
    snap->logCaption = sources.logCommandCaption();
    if (settingsPart)
        sources.copyLiveSettings(m_grid);
    snap->grid.copyRowsFrom(m_grid);
    snap->settingsFile = settingsPath();
    snap->knownProfiles = m_profileNames;
    if (settingsPart)
        snap->secrets = ConnectionProfiles::storeSecrets(ProgramFolders::dataPath(QStringLiteral("Data/connections.ini")),
                                                         snap->records.connectionProfiles, m_secrets, m_profileNames);
    if (!m_writes)
        m_writes = std::make_unique<FileJobRunner>();
    m_writes->runInLane(
        kWriteLane, QString::number(part),
        [snap, part](const FileJobs::StopCheck&) {
            SettingsWriter writer(snap->grid, *snap);
            writer.setSettingsFile(snap->settingsFile);
            writer.setKnownProfileNames(snap->knownProfiles);
            writer.setStoredSecrets(snap->secrets);
            FileJobs::Outcome outcome;
            outcome.resultLines = writer.writePart(part);
            if (!outcome.resultLines.isEmpty())
                outcome.error = outcome.resultLines.join(QLatin1String("\r\n"));
            snap->usedFallback = writer.usedPasswordFallback();
            return outcome;
        },
        [this, snap](const FileJobs::Outcome& outcome) {
            for (const QString& line : outcome.resultLines)
                nrv::messages().showInfo(line, MessageLevel::Warning);
            if (snap->usedFallback)
                tellPasswordFallbackOnce(false);
        });
}

void SettingsLifecycle::settleBackgroundWrites()
{
    if (m_writes)
        m_writes->settleLane(kWriteLane);
}

int SettingsLifecycle::backgroundWrites() const
{
    return m_writes ? m_writes->laneLength(kWriteLane) : 0;
}

QStringList SettingsLifecycle::saveTemplates()
{
    const QString t = nrv::codeTemplates().loadOrSave(1, m_grid);
    return t.isEmpty() ? QStringList() : QStringList{t.trimmed()};
}

void SettingsLifecycle::start(const StartupEnvironment& env)
{
    const QString programDir = ProgramFolders::programDir();
    restoreSettingsFile(programDir);
    const QString path = QDir(programDir).filePath(QStringLiteral("config.ini"));
    setSettingsPath(path);
    // A settings file that cannot be used goes aside whole before anything reads or writes it;
    // the start then counts as no first run.
    const SettingsFileCheck::Result found = SettingsFileCheck::check(path);
    m_firstRun = found.verdict == SettingsFileCheck::Verdict::Missing;
    m_fileProblem = SettingsFileCheck::message(path, found);
    if (!m_fileProblem.isEmpty())
        qWarning("%s", qPrintable(m_fileProblem));
    const IniFile ini = openIni(path);

    const QString appPath = ini.readString(QStringLiteral("Program"), QStringLiteral("ApplicationPath"));
    if (!appPath.isEmpty() && QFileInfo(appPath).isDir() && QDir(appPath) != QDir(ProgramFolders::dataDir())) {
        ProgramFolders::setDataDir(appPath);
        ProgramFolders::installShippedFiles();
    }

    m_grid.setSource(&ini);
    // Values that do not read as their setting's kind (a word where a number belongs) take their
    // defaults; the user is told with the file's other problems.
    const QStringList unreadable = declareProgramSettings(m_grid);
    if (!unreadable.isEmpty()) {
        const QString told = fillPlaces(QStringLiteral("A beállítások fájljában (%s) néhány érték nem olvasható, ezért az "
                                                       "alapértéküket kapták: %s"),
                                        {QFileInfo(path).fileName(), unreadable.join(QLatin1String(", "))});
        qWarning("%s", qPrintable(told));
        m_fileProblem = m_fileProblem.isEmpty() ? told : m_fileProblem + QLatin1Char(' ') + told;
    }
    StartupChecks::apply(m_grid, ini, env);
    // The built-in key of scrambled documents is a setting of its own, beyond the table's rows.
    m_grid.setText(
        UndeclaredSetting::DocumentDefaultKey,
        ini.readString(QStringLiteral("Program"), QStringLiteral("DocumentDefaultKey"), QString::number(Scramble::kBuiltinDocumentKey)));
    m_snapshot.records = StartupChecks::readStoredRecords(ini, env);

    // The event log is kept between runs only while logging is on.
    const QString logFile = ProgramFolders::dataPath(QStringLiteral("Data/events.log"));
    if (m_grid.integer(Setting::ProgramLogging) == 1 && QFileInfo::exists(logFile)) {
        QFile f(logFile);
        if (f.open(QIODevice::ReadOnly)) {
            QStringList lines = splitAtLineBreaks(IniFile::decode(f.readAll()));
            if (!lines.isEmpty() && lines.last().isEmpty())
                lines.removeLast();
            m_snapshot.records.eventLog = lines;
        }
    }

    nrv::codeTemplates().loadOrSave(0, m_grid);
    // Row 137's key is the text of code template 35 in use.
    const int row137 = int(Setting::HTML2TXTComputed137);
    const QString t35 = nrv::codeTemplates().templateBody(35);
    if (!t35.isEmpty() && t35 != m_grid.cell(row137, SettingsGrid::ColKey)) {
        const SettingsGrid::Row r = m_grid.row(row137);
        m_grid.declare(row137, r[SettingsGrid::ColDefault], r[SettingsGrid::ColPageTag], r[SettingsGrid::ColControl],
                       r[SettingsGrid::ColSection], t35);
    }
    m_grid.setSource(nullptr);

    m_snapshot.records.history = DocumentHistory::loadHistory(ProgramFolders::dataPath(QStringLiteral("Data/history.lst")));

    const ProfileKeys keys = ProfileKeys::from(ini);
    const QString profiles = ProgramFolders::dataPath(QStringLiteral("Data/connections.ini"));
    const auto read = ConnectionProfiles::read(profiles, m_secrets, keys);
    m_snapshot.records.connectionProfiles = read.rows;
    for (const QStringList& row : read.rows)
        m_profileNames.append(row.value(0));
    if (read.hadFilePasswords) {
        // Passwords found in the file move to the secret store at once.
        if (m_secrets->isAvailable())
            ConnectionProfiles::write(profiles, read.rows, m_secrets, keys);
        else
            tellPasswordFallbackOnce(true);
    }

    nrv::setSettings(&m_grid);
}

QStringList SettingsLifecycle::close()
{
    QStringList errors = save(0) + saveTemplates();
    // A failed save is said, never swallowed.
    if (!errors.isEmpty()) {
        for (const QString& e : errors)
            qWarning("%s", qPrintable(e));
        nrv::messages().showInfo(errors.join(QLatin1String("\r\n")), MessageLevel::Error);
    }
    return errors;
}

void SettingsLifecycle::tellFileProblem()
{
    if (m_fileProblem.isEmpty())
        return;
    // A box: the settings of the last runs are not in effect, which the user must not miss.
    InfoOptions box;
    box.asDialog = true;
    nrv::messages().showInfo(m_fileProblem, MessageLevel::Warning, box);
}

void SettingsLifecycle::tellPasswordFallbackOnce(bool atStart)
{
    if (m_toldFallback)
        return;
    m_toldFallback = true;
    const QString text = withStoreReason(QStringLiteral("Nem fut jelszótároló: a kapcsolatok jelszavai kódolva, csak a tulajdonos "
                                                        "által olvasható Data/connections.ini fájlban maradnak."),
                                         m_secrets);
    const auto tell = [text] { nrv::messages().showInfo(text, MessageLevel::Warning); };
    // At start the information bar does not exist yet: say it once the event loop runs.
    if (atStart)
        QTimer::singleShot(0, tell);
    else
        tell();
}
