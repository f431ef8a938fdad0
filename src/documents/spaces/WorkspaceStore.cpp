#include "documents/spaces/WorkspaceStore.h"

#include <cstdio>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/LoadedFiles.h"
#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextFormat.h"
#include "core/TextTables.h"
#include "core/settings/Setting.h"
#include "documents/backup/BackupStore.h"
#include "documents/save/RemoteCopies.h"
#include "utils/FileAccess.h"
#include "utils/FileRoutines.h"
#include "utils/IniFile.h"
#include "utils/TextPlaces.h"

namespace {
const QString kOpened = QStringLiteral("OpenedFiles");
const QString kActive = QStringLiteral("ActiveFile");
const QString kSaveCaption = QStringLiteral("Munkakörnyezet elmentése");
const QString kLoadCaption = QStringLiteral("Munkakörnyezet betöltése");

QString tempFile()
{
    return WorkspaceStore::folder() + QStringLiteral("/last.tmp");
}

// The [OpenedFiles] "F0", "F1", ... entries up to the first empty one; a web page starts with "|".
QStringList openedEntries(const IniFile& ini)
{
    QStringList entries;
    for (int n = 0;; ++n) {
        const QString entry = ini.readString(kOpened, QLatin1Char('F') + QString::number(n));
        if (entry.isEmpty())
            return entries;
        entries.append(entry);
    }
}

QString backupOf(const QString& name)
{
    return WorkspaceStore::folder() + QLatin1Char('/') + name + QStringLiteral(".bck");
}
} // namespace

WorkspaceStore::WorkspaceStore(WorkspaceDocuments& documents, WorkspaceSections& sections, QObject* parent)
    : QObject(parent), m_documents(documents), m_sections(sections)
{}

QString WorkspaceStore::displayName(const QString& name)
{
    if (name.compare(defaultName(), Qt::CaseInsensitive) == 0)
        return QLatin1Char('<') + nrv::texts().word(35) + QLatin1Char('>');
    return name;
}

QString WorkspaceStore::nameFromDisplay(const QString& text)
{
    return text.compare(displayName(defaultName()), Qt::CaseInsensitive) == 0 ? defaultName() : text;
}

QString WorkspaceStore::folder()
{
    return ProgramFolders::dataPath(QStringLiteral("Spaces"));
}

QString WorkspaceStore::fileOf(const QString& name)
{
    return folder() + QLatin1Char('/') + name + QStringLiteral(".spc");
}

QString WorkspaceStore::currentName()
{
    const QString name = nrv::settings().text(Setting::ProgramLastSpace);
    return name.isEmpty() ? defaultName() : name;
}

WorkspaceParts WorkspaceStore::partsFromSettings()
{
    const Settings& s = nrv::settings();
    // A part is saved unless its setting says "0" (a missing setting keeps the default 1).
    const auto on = [&](Setting setting) { return s.text(setting) != QLatin1String("0"); };
    WorkspaceParts parts;
    parts.searches = on(Setting::SpaceSaveSearchReplaces);
    parts.layout = on(Setting::SpaceSaveToolbars);
    parts.addresses = on(Setting::SpaceSaveServersPages);
    parts.activeFile = on(Setting::SpaceSaveActiveFile);
    // Each check box gates the part its caption names: "Használt színek" the colours, "A Bal
    // eszköztár állapota" the left panel's block.
    parts.colours = on(Setting::SpaceSaveColors);
    parts.leftPanel = on(Setting::SpaceSaveLeftToolbar);
    return parts;
}

QStringList WorkspaceStore::names()
{
    QStringList result;
    for (const QString& file : fileNamesWithExtension(folder(), QLatin1StringView(".spc"))) {
        const QString name = file.section(QLatin1Char('.'), 0, 0);
        if (!name.isEmpty() && name.compare(defaultName(), Qt::CaseInsensitive) != 0)
            result.append(name);
    }
    if (QFileInfo::exists(fileOf(defaultName())))
        result.prepend(defaultName());
    return result;
}

QStringList WorkspaceStore::filesOf(const QString& fileName)
{
    IniFile ini;
    if (!ini.load(fileName))
        return {};
    QStringList files = openedEntries(ini);
    for (QString& file : files)
        if (file.startsWith(QLatin1Char('|')))
            file.remove(0, 1);
    return files;
}

void WorkspaceStore::refuseName(bool quiet) const
{
    if (!quiet)
        nrv::messages().showInfo(fillPlaces(nrv::texts().message(15), {crlf()}), MessageLevel::Information);
}

void WorkspaceStore::failed(const QString& caption, bool quiet) const
{
    if (!quiet)
        nrv::messages().showOperationFailed(caption, QString(), MessageLevel::Error);
}

QStringList WorkspaceStore::openedFilesToKeep() const
{
    const Settings& s = nrv::settings();
    const BackupStore backups(BackupStore::rootFromSetting(s.text(Setting::BackupDir)));
    QStringList kept;
    for (const QString& file : m_documents.openFileList()) {
        if (file.isEmpty() || RemoteCopies::isWorkingCopy(file))
            continue;
        if (s.flag(Setting::ProgramAutomaticLoadNotFromBackup) && backups.isInside(QDir::cleanPath(file)))
            continue;
        if (s.flag(Setting::ProgramAutomaticLoadNotProgramFiles) && isInProgramDataFolder(file, ProgramFolders::dataDir()))
            continue;
        kept.append(file);
    }
    return kept;
}

bool WorkspaceStore::saveCurrent(Mode mode, bool quietFolder, bool quietName)
{
    const QString name = currentName();
    return save(name, partsFromSettings(), name, mode, quietFolder, quietName);
}

bool WorkspaceStore::save(const QString& nameAsked, const WorkspaceParts& parts, const QString& currentAsked, Mode mode, bool quietFolder,
                          bool quietName)
{
    QString name = nameFromDisplay(nameAsked.trimmed());
    QString current = nameFromDisplay(currentAsked.trimmed());
    if (nameAsked.trimmed() != name)
        current = name; // "<Alapértelmezett>" saves the default workspace as the current one
    // The default workspace is written only while it is the current one.
    if (name.compare(defaultName(), Qt::CaseInsensitive) == 0 && current.compare(defaultName(), Qt::CaseInsensitive) != 0) {
        refuseName(quietName);
        return false;
    }
    if (name.isEmpty() || name.contains(QLatin1Char('.')) || !isValidFileName(name)) {
        refuseName(quietName);
        return false;
    }
    const QString target = fileOf(name);
    if (!QDir().mkpath(folder())) {
        failed(kSaveCaption, quietFolder);
        return false;
    }
    if (QFileInfo::exists(target)) {
        QFile::remove(backupOf(name));
        QFile::copy(target, backupOf(name));
    }

    IniFile ini;
    const QString temp = tempFile();
    if (mode == Mode::Complete) {
        // The active-file pass left its file; it is completed. A file that cannot be read or
        // written ends the save without touching the workspace.
        if (QFileInfo::exists(temp) && !ini.load(temp))
            return false;
        ini.setPath(temp);
        ini.writeString(QStringLiteral("Left"), QStringLiteral("P"), QStringLiteral("0"));
        if (!ini.save())
            return false;
    } else {
        if (!FileAccess::removeFileClearingReadOnly(temp))
            return false;
        ini.setPath(temp);
    }

    if (parts.activeFile && mode != Mode::Complete) {
        const QString active = m_documents.activeFile();
        if (!active.isEmpty() && !RemoteCopies::isWorkingCopy(active))
            ini.writeString(kOpened, kActive, active);
    }
    if (mode == Mode::ActiveFileOnly) {
        if (!ini.save()) {
            failed(kSaveCaption, quietFolder);
            return false;
        }
        return true;
    }

    m_sections.saveAll(ini, parts);
    // The open documents are always kept: a workspace without them would open nothing, whatever
    // part of the left panel's state the user chose to leave out.
    for (int n = 0; ini.hasKey(kOpened, QLatin1Char('F') + QString::number(n)); ++n)
        ini.deleteKey(kOpened, QLatin1Char('F') + QString::number(n));
    int n = 0;
    for (const QString& file : openedFilesToKeep())
        ini.writeString(kOpened, QLatin1Char('F') + QString::number(n++), file);
    ini.writeString(QStringLiteral("Browser"), QStringLiteral("addlink"), QStringLiteral("1"));
    if (!ini.save()) {
        // The .spc keeps its old content and the .bck its copy.
        failed(kSaveCaption, quietFolder);
        return false;
    }
    // The rename replaces the .spc in one step; the copy goes only after it.
    const bool isNew = !QFile::exists(target);
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) == 0)
        QFile::remove(backupOf(name));
    if (name.compare(current, Qt::CaseInsensitive) != 0) {
        nrv::settings().setText(Setting::ProgramLastSpace, name);
        emit currentChanged(name);
        emit listChanged();
    } else if (isNew) {
        emit listChanged();
    }
    return true;
}

bool WorkspaceStore::load(const QString& nameAsked, const WorkspaceLoad& how, bool loadFiles, bool shiftAtStart)
{
    // A workspace is named without its ".spc".
    const QString name = nameFromDisplay(nameAsked.trimmed()).section(QLatin1Char('.'), 0, 0);
    const QString path = fileOf(name);
    const QString backup = backupOf(name);
    // A save that ended before its move left the previous workspace in the .bck.
    if (QFileInfo::exists(path))
        QFile::remove(backup);
    else if (QFileInfo::exists(backup))
        QFile::rename(backup, path);
    IniFile ini;
    if (!QFileInfo::exists(path) || !ini.load(path)) {
        if (name.compare(defaultName(), Qt::CaseInsensitive) != 0 && !how.startup)
            failed(kLoadCaption, false);
        return false;
    }
    if (how.searchesOnly) {
        m_sections.loadOne(QStringLiteral("searches"), ini, how);
        return true;
    }
    // The documents of the workspace in use go first; a document the user keeps open (Cancel
    // in the save question) stops the load before anything changed.
    if (!how.startup && !m_documents.closeAll())
        return false;
    if (!how.startup)
        removeLoadedFile(QString(), true);
    nrv::settings().setText(Setting::ProgramLastSpace, name);
    emit currentChanged(name);

    if (loadFiles) {
        if (shiftAtStart)
            m_documents.openNote(fillPlaces(nrv::texts().general(316), {crlf(), crlf(), crlf(), crlf(), crlf(), crlf()}));
        const QString active = ini.readString(kOpened, kActive);
        const int startMode = nrv::settings().integer(Setting::ProgramStartMode);
        QStringList files;
        for (QString entry : openedEntries(ini)) {
            const bool page = entry.startsWith(QLatin1Char('|'));
            if (page)
                entry.remove(0, 1);
            if (startMode != 0 && entry != active)
                continue;
            if (page) {
                m_documents.openWebPage(entry);
                continue;
            }
            // A name without a folder is taken in the program's data folder.
            if (!entry.contains(QLatin1Char('/')))
                entry = ProgramFolders::dataPath(entry);
            files.append(entry);
            if (startMode == 4)
                break;
        }
        m_documents.openFiles(files, shiftAtStart ? QString() : active);
    }
    m_sections.loadAll(ini, how);
    return true;
}
