/*
 * Writes the settings file, connection profiles, document history and event log, in parts chosen
 * by number. SettingsLifecycle builds a writer for each save, over live sources or, for background
 * writes, over a snapshot, and sets its path, names and secrets before calling writePart. Each
 * part collects fresh records from the sources and turns a failure into a line of one shared error
 * list. The settings part edits the loaded ini in memory, saves it once, then writes the profiles
 * with the scramble keys taken from that same ini.
 */
#include "app/settings/SettingsWriter.h"
#include "utils/Scramble.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "files/ConnectionProfiles.h"
#include "app/settings/ISettingsWriterSources.h"
#include "core/settings/SettingsGrid.h"
#include "core/settings/SettingsIni.h"
#include "utils/AtomicFile.h"
#include "utils/IniFile.h"
#include "utils/StoredFileName.h"
#include "core/ProgramFolders.h"
#include "core/TextTables.h"

namespace {
// Used for the settings file, which carries the scramble keys of the stored passwords.
const QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Stores a table as numbered keys, one per field. Rows with an empty first column are dropped and
// the rest are numbered without gaps: with fields O and N, the rows "a", "" and "b" become O0, N0,
// O1 and N1. `when` can leave out single keys of a row.
void writeRecords(IniFile& ini, const QString& section, const QStringList& fields, const QVector<QStringList>& rows,
                  const std::function<bool(int field, const QString&)>& when = {})
{
    // Without the erase, a table that got shorter would keep its old higher-numbered rows in the
    // file.
    ini.eraseSection(section);
    int n = 0;
    for (const QStringList& r : rows) {
        if (r.value(0).isEmpty())
            continue;
        const QString num = QString::number(n++);
        for (int f = 0; f < fields.size(); ++f)
            if (!when || when(f, r.value(f)))
                ini.writeString(section, fields[f] + num, r.value(f));
    }
}

// An unset value writes nothing, so the value already in the file stays.
void setOpt(IniFile& ini, const char* section, const char* key, const std::optional<int>& v)
{
    if (v)
        ini.writeString(QLatin1String(section), QLatin1String(key), QString::number(*v));
}

// The shutdown writes the settings to "config.bck" and renames it back: the user knows the
// file as "config.ini".
QString userFacingName(const QString& path)
{
    const QFileInfo fi(path);
    if (fi.fileName() == QLatin1String("config.bck"))
        return fi.dir().filePath(QStringLiteral("config.ini"));
    return path;
}

// Every line ends in CR LF, the last one too; reading the text back therefore yields one empty
// line at the end, which SettingsLifecycle::start removes from the log.
QByteArray linesToUtf16(const QStringList& lines)
{
    QString text;
    for (const QString& l : lines)
        text += l + QLatin1String("\r\n");
    return IniFile::encodeUtf16(text);
}
} // namespace

SettingsWriter::SettingsWriter(SettingsGrid& grid, ISettingsWriterSources& sources) : m_grid(grid), m_sources(sources)
{}

// Part 0 runs all three steps, 1 to 3 just one; any other number writes nothing and returns no
// errors. A failed step does not keep the later ones from running.
QStringList SettingsWriter::writePart(int part)
{
    QStringList errors;
    if (part == 0 || part == 1)
        writeSettingsPart(errors);
    if (part == 0 || part == 2)
        writeHistory(errors);
    if (part == 0 || part == 3)
        writeLog(errors);
    return errors;
}

void SettingsWriter::writeSettingsPart(QStringList& errors)
{
    StoredRecords r;
    m_sources.collect(r);
    // A background write brings the path that was in force when it was asked for, because the
    // close protocol can switch settingsPath() between "config.ini" and "config.bck" in the
    // meantime.
    const QString path = m_settingsFile.isEmpty() ? settingsPath() : m_settingsFile;
    // The file is rewritten whole from its old content, so sections of other parts survive.
    IniFile ini(path);

    setOpt(ini, "Left", "Width", r.leftWidth);
    setOpt(ini, "Left", "Page", r.leftPage);

    ini.writePrefixedList(QStringLiteral("ContentFormats"), QString(), r.contentFormats);
    ini.writePrefixedList(QStringLiteral("Favorite_Link"), QString(), r.favoriteLinks);
    ini.writePrefixedList(QStringLiteral("Favorite_DirFile"), QString(), r.favoriteDirFiles);
    ini.writePrefixedList(QStringLiteral("Favorite_Program"), QString(), r.favoritePrograms);
    ini.writePrefixedList(QStringLiteral("Testers"), QStringLiteral("F"), r.testers);
    QStringList reopen;
    for (const QString& f : r.reopen)
        reopen.append(StoredFileName::encode(f));
    ini.writePrefixedList(QStringLiteral("Reopen"), QStringLiteral("F"), reopen);

    const QString prog = QStringLiteral("Program");
    ini.writeString(prog, QStringLiteral("Picter"), r.picter.isEmpty() ? QStringLiteral(" ") : r.picter);
    setOpt(ini, "Program", "FileCount", r.fileCount);
    if (r.mainWindow) {
        ini.writeString(prog, QStringLiteral("Left"), QString::number(r.mainWindow->left));
        ini.writeString(prog, QStringLiteral("Top"), QString::number(r.mainWindow->top));
        ini.writeString(prog, QStringLiteral("Width"), QString::number(r.mainWindow->width));
        ini.writeString(prog, QStringLiteral("Height"), QString::number(r.mainWindow->height));
        ini.writeString(prog, QStringLiteral("MaximizedSize"), r.mainWindow->maximized ? QStringLiteral("1") : QStringLiteral("0"));
    }
    setOpt(ini, "Table", "HSize", r.tableHSize);
    setOpt(ini, "Table", "VSize", r.tableVSize);
    setOpt(ini, "Table", "Page", r.tablePage);
    setOpt(ini, "Editor", "BackGroundColor", r.editorBackColor);
    setOpt(ini, "Editor", "PatternWidth", r.patternWidth);
    setOpt(ini, "Editor", "PatternHeight", r.patternHeight);
    if (r.pageEditWidth) {
        // While closing, or with a width below 1, both measures are replaced together: width 0
        // with height 400 is stored as 330 and 130, not as 330 and 400. With a usable width, only
        // a missing height becomes 130.
        const bool fallback = m_sources.closing() || *r.pageEditWidth < 1;
        ini.writeString(QStringLiteral("PageEdit"), QStringLiteral("width"), QString::number(fallback ? 330 : *r.pageEditWidth));
        ini.writeString(QStringLiteral("PageEdit"), QStringLiteral("height"),
                        QString::number(fallback ? 130 : r.pageEditHeight.value_or(130)));
    }

    // Has to run before writeTo, or the file would get the rows without the current control
    // states. For a background write this call does nothing: the live states were copied into the
    // grid before its snapshot was taken.
    m_sources.copyLiveSettings(m_grid);
    m_grid.writeTo(ini);

    // Page 5 is never remembered: it is stored as 0, any other page under its own number.
    if (r.componentPalettePage)
        ini.writeString(QStringLiteral("CompPaletta"), QStringLiteral("SavePage"),
                        QString::number(*r.componentPalettePage == 5 ? 0 : *r.componentPalettePage));
    if (r.menuBuilder) {
        const QString mb = QStringLiteral("MenuBuilder");
        ini.writeString(mb, QStringLiteral("Width"), QString::number(r.menuBuilder->width));
        ini.writeString(mb, QStringLiteral("Height"), QString::number(r.menuBuilder->height));
        ini.writeString(mb, QStringLiteral("OpenInitialDir"), r.menuBuilder->openInitialDir);
        ini.writeString(mb, QStringLiteral("SaveInitialDir"), r.menuBuilder->saveInitialDir);
    }

    {
        const QString uc = QStringLiteral("User Command");
        ini.eraseSection(uc);
        int n = 0;
        // Each row is a copy, so padding it leaves the collected records alone. The stored line
        // has exactly 17 columns: a row of 3 gets 14 empty ones, and columns past the 17th are cut
        // off.
        for (QStringList cols : r.userCommands) {
            if (cols.value(0).isEmpty())
                continue;
            while (cols.size() < 17)
                cols.append(QString());
            ini.writeString(uc, QLatin1Char('C') + QString::number(n++), cols.mid(0, 17).join(QLatin1Char('|')));
        }
    }

    // The letters are matched to columns by position, so the first letter names the column whose
    // emptiness drops the whole row: O here, N for the inserted rows.
    writeRecords(ini, QStringLiteral("Text change"), QStringLiteral("O N S K V E").split(QLatin1Char(' ')), r.textChanges);
    writeRecords(ini, QStringLiteral("Insert Row"), QStringLiteral("N I C B A F L K V").split(QLatin1Char(' ')), r.insertRows);

    {
        const QString grp = QStringLiteral("Text operation Group");
        ini.eraseSection(grp);
        int n = 0;
        // The number counts written groups, not list positions, so an unnamed group leaves no gap.
        // Operations keep their own position, empty ones included: the third operation of the
        // first written group is "Action0_2".
        for (const OperationGroup& g : r.operationGroups) {
            if (g.name.isEmpty())
                continue;
            const QString num = QString::number(n++);
            ini.writeString(grp, QLatin1String("Name") + num, g.name);
            ini.writeString(grp, QLatin1String("ShortCut") + num, g.shortCut);
            ini.writeString(grp, QLatin1String("VisibleMenu") + num, g.visibleMenu);
            ini.writeString(grp, QLatin1String("VisiblePasteSpecial") + num, g.visiblePasteSpecial);
            // A separator keeps group 1 operation 12 apart from group 11 operation 2.
            for (int o = 0; o < g.actions.size(); ++o)
                ini.writeString(grp, QLatin1String("Action") + num + QLatin1Char('_') + QString::number(o), g.actions[o]);
        }
    }

    // A row with "0" in its second column and an empty fifth one leaves just its N, B and F keys;
    // the erased section makes sure no older A or S key remains beside them.
    writeRecords(ini, QStringLiteral("Text highlights"), QStringLiteral("N A B F S").split(QLatin1Char(' ')), r.highlightWords,
                 [](int f, const QString& v) {
                     if (f == 1)
                         return v == QLatin1String("1"); // "A" only when active
                     if (f == 4)
                         return !v.isEmpty(); // "S" only when set
                     return true;
                 });

    {
        const QString as = QStringLiteral("Action Shortcuts");
        ini.eraseSection(as);
        int n = 0;
        // The lines are copies: the sources keep "%" as the separator, and only the file gets "|".
        for (QString line : r.actionShortcuts) {
            if (line.isEmpty())
                continue;
            line.replace(QLatin1Char('%'), QLatin1Char('|'));
            ini.writeString(as, QString::number(n++), line);
        }
    }

    setOpt(ini, "Remote", "LogHeight", r.remoteLogHeight);

    {
        const QString fav = QStringLiteral("Remote Connections Favorites");
        ini.eraseSection(fav);
        // Unlike the tables above, the number is the list position, so empty slots keep their gap:
        // "a", "" and "c" are stored as Name0 and Name2.
        for (int i = 0; i < r.remoteFavorites.size(); ++i)
            if (!r.remoteFavorites[i].isEmpty())
                ini.writeString(fav, QLatin1String("Name") + QString::number(i), r.remoteFavorites[i]);
    }

    // The scramble keys of the no-secret-store fall-back are settings of their own.
    const ProfileKeys keys = ProfileKeys::from(ini);
    // Written back from the same `keys` that writeFile uses below, so the settings file and the
    // profiles file agree on them; the next start reads the keys from here before it reads the
    // profiles.
    ini.writeString(QStringLiteral("Remote"), QStringLiteral("PassScrambleKey"), QString::fromLatin1(keys.pass));
    ini.writeString(QStringLiteral("Remote"), QStringLiteral("PrxPassScrambleKey"), QString::fromLatin1(keys.proxy));
    // So is the default key of scrambled documents (a row beyond the table's).
    const QString documentKey = m_grid.text(UndeclaredSetting::DocumentDefaultKey);
    // An empty key falls back to the built-in one, the same default SettingsLifecycle::start uses
    // when the entry is missing.
    ini.writeString(QStringLiteral("Program"), QStringLiteral("DocumentDefaultKey"),
                    documentKey.isEmpty() ? QString::number(Scramble::kBuiltinDocumentKey) : documentKey);

    // And the last tip the tips window showed.
    const QString tip = m_grid.text(UndeclaredSetting::LastTipShown);
    ini.writeString(QStringLiteral("Program"), QStringLiteral("ActTip"), tip.isEmpty() ? QStringLiteral("0") : tip);

    QString err;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A failure here adds a line and goes on, so the profiles are still written.
    if (!ini.saveAs(path, &err, kOwnerOnly))
        errors.append(QLatin1String(" - ") + userFacingName(path) + QLatin1String(" (") + nrv::texts().general(51) + QLatin1String(") : ")
                      + err);

    const QString profilesPath = ProgramFolders::dataPath(QStringLiteral("Data/connections.ini"));
    // On a worker the secrets were already stored by the thread that asked for the write, and only
    // the result is used here; otherwise the secret store is served now.
    const ConnectionProfiles::StoredSecrets secrets = m_storedSecrets
        ? *m_storedSecrets
        : ConnectionProfiles::storeSecrets(profilesPath, r.connectionProfiles, m_secrets, m_knownProfiles);
    const auto res = ConnectionProfiles::writeFile(profilesPath, r.connectionProfiles, secrets, keys);
    m_usedFallback = res.usedFallback;
    if (!res.ok)
        errors.append(QLatin1String(" - ") + profilesPath + QLatin1String(" (") + nrv::texts().general(51) + QLatin1String(") : ")
                      + res.error);
    else {
        // The known names change only after a successful write; a failed one leaves the earlier
        // list in place.
        m_knownProfiles.clear();
        for (const QStringList& row : r.connectionProfiles)
            if (!row.value(0).isEmpty())
                m_knownProfiles.append(row.value(0));
    }
}

// Builds one history line from 14 of the row's columns, leaving out 2, 6 and 7. Column 6 still
// decides: when it is empty, the row gives an empty string, which writeHistory skips. The order of
// the picked columns is the file format, so column 14 lands in the twelfth field.
QString SettingsWriter::historyLine(const QStringList& row)
{
    if (row.value(6).isEmpty())
        return {};
    QStringList fields;
    for (int c : {0, 1, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15, 16}) {
        QString v = row.value(c);
        // The document's scrambling key never reaches the disk.
        if (c == 14 && !v.isEmpty())
            v = QStringLiteral("1");
        if (c == 0)
            v = StoredFileName::encode(v); // a "|" or line break of the name would split the line
        fields.append(v);
    }
    const QString line = fields.join(QLatin1Char('|'));
    // A row whose picked columns are all empty joins to 13 bars and nothing else; it counts as no
    // line.
    for (const QChar ch : line)
        if (ch != QLatin1Char('|'))
            return line;
    return {};
}

void SettingsWriter::writeHistory(QStringList& errors)
{
    // Must come before collect, so that the collected history rows already hold the view states of
    // the open documents.
    m_sources.storeDocumentViewStates();
    StoredRecords r;
    m_sources.collect(r);
    QStringList lines;
    for (const QStringList& row : r.history) {
        const QString l = historyLine(row);
        if (!l.isEmpty())
            lines.append(l);
    }
    // With nothing to store, an existing history file stays as it is; it is neither emptied nor
    // removed.
    if (lines.isEmpty())
        return;
    const QString file = ProgramFolders::dataPath(QStringLiteral("Data/history.lst"));
    QDir().mkpath(QFileInfo(file).absolutePath());
    QString err;
    if (!AtomicFile::write(file, linesToUtf16(lines), &err))
        errors.append(QLatin1String(" - ") + file + QLatin1String(" (") + m_sources.historyCommandHint() + QLatin1String(") : ") + err);
}

void SettingsWriter::writeLog(QStringList& errors)
{
    const QString file = ProgramFolders::dataPath(QStringLiteral("Data/events.log"));
    QDir().mkpath(QFileInfo(file).absolutePath());
    // With logging off, an existing log file is left untouched; the next start reads it only if
    // logging is on.
    if (m_grid.integer(Setting::ProgramLogging) != 1)
        return;
    StoredRecords r;
    m_sources.collect(r);
    QString err;
    // An empty log removes the file, so that the next start does not bring back old lines. A file
    // that is already absent is no error.
    if (r.eventLog.isEmpty()) {
        if (QFileInfo::exists(file) && !QFile::remove(file))
            errors.append(QLatin1String(" - ") + file + QLatin1String(" (") + m_sources.logCommandCaption() + QLatin1String(") : ")
                          + QFile(file).errorString());
        return;
    }
    if (!AtomicFile::write(file, linesToUtf16(r.eventLog), &err))
        errors.append(QLatin1String(" - ") + file + QLatin1String(" (") + m_sources.logCommandCaption() + QLatin1String(") : ") + err);
}
