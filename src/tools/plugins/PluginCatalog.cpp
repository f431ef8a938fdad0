/*
 * Finds plug-ins by walking the plug-in folder for description files, prepares the program and
 * arguments to run one, and remembers which the user has accepted. The scan only reads
 * descriptions; whether a script exists and lies in its folder is checked later, when trustKey has
 * PluginFiles read the plug-in. Acceptance is tied to that key and not to the caption, so a
 * changed plug-in has a new key that is not in the stored list.
 */
#include "tools/plugins/PluginCatalog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/settings/Settings.h"
#include "tools/plugins/PluginFiles.h"
#include "utils/IniFile.h"

namespace {
const QString kDescription = QStringLiteral("nrvconfig.ini");

void scanInto(const QString& folder, QVector<PluginRecord>& out, int depth)
{
    // The starting folder has depth 0, so descriptions are found down to 16 levels below it and
    // deeper ones are passed over.
    if (depth > 16)
        return;
    QDir dir(folder);
    // The description's name is matched exactly: "NrvConfig.ini" is some other file.
    if (QFileInfo description(dir.filePath(kDescription)); description.isFile()) {
        const IniFile ini(description.filePath());
        const QString section = QStringLiteral("Settings");
        PluginRecord p;
        p.caption = ini.readString(section, QStringLiteral("Caption")).trimmed();
        const QString file = ini.readString(section, QStringLiteral("File")).trimmed();
        if (!p.caption.isEmpty() && !file.isEmpty()) {
            // Backslashes are turned first, so that "bin\run.py" is read as a file in a subfolder
            // and not as one odd name. The result may still lie outside the folder through "..",
            // which PluginFiles::read refuses.
            p.file = QDir::cleanPath(dir.absoluteFilePath(QString(file).replace(QLatin1Char('\\'), QLatin1Char('/'))));
            p.defaultParams = ini.readString(section, QStringLiteral("DefaultParams"));
            p.interpreter = ini.readString(section, QStringLiteral("Interpreter")).trimmed();
            p.bufferParam = ini.readString(section, QStringLiteral("FilePufferParam")).trimmed();
            // Upper case here lets replaces() compare exactly, however the description spells the
            // mode.
            p.mode = ini.readString(section, QStringLiteral("Mode")).trimmed().toUpper();
            p.hideSelection =
                ini.readString(section, QStringLiteral("HideSelection"), QStringLiteral("0")).trimmed() == QStringLiteral("1");
            p.descriptionFile = description.absoluteFilePath();
            out << p;
        }
    }
    // Links are not followed: a link to a parent would never end.
    const QFileInfoList subfolders = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& sub : subfolders)
        scanInto(sub.absoluteFilePath(), out, depth + 1);
}

QString trustFile()
{
    return ProgramFolders::dataPath(QStringLiteral("Data/plugintrust.lst"));
}

QStringList trustedKeys()
{
    // A missing or unreadable file gives an empty list, so no plug-in counts as accepted.
    QFile f(trustFile());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
} // namespace

QString PluginRecord::folder() const
{
    // This is the script's folder, which can be a subfolder of the one holding the description.
    return QFileInfo(file).absolutePath();
}

bool PluginRecord::replaces() const
{
    return mode == QStringLiteral("REPLACE_TEXT") || mode == QStringLiteral("REPLACE_CHAR");
}

namespace plugins {

QString folder()
{
    QString dir = nrv::settings().text(Setting::PluginDir);
    if (dir.isEmpty())
        dir = QStringLiteral("Modules/Plugin");
    // The separators are turned before the test for an absolute path, which depends on them.
    dir.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(QDir::isAbsolutePath(dir) ? dir : ProgramFolders::dataPath(dir));
}

QVector<PluginRecord> scan(const QString& folder)
{
    QVector<PluginRecord> out;
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        scanInto(folder, out, 0);
    return out;
}

int find(const QVector<PluginRecord>& table, const QString& caption)
{
    for (int i = 0; i < table.size(); ++i)
        if (table[i].caption == caption)
            return i;
    return -1;
}

QString interpreterProgram(const QString& interpreter)
{
    if (interpreter.isEmpty())
        return {};
    if (QDir::isAbsolutePath(interpreter)) {
        const QFileInfo info(interpreter);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    // A bare name on the search path only; a relative path would depend on the working folder.
    if (interpreter.contains(QLatin1Char('/')))
        return {};
    return QStandardPaths::findExecutable(interpreter);
}

QStringList arguments(const PluginRecord& plugin, const QString& bufferFile)
{
    QStringList out{plugin.file};
    // Quotes keep spaced text together: -t "a b" gives two arguments, -t and a b.
    out << QProcess::splitCommand(plugin.defaultParams);
    QString bufferSwitch = plugin.bufferParam.isEmpty() ? QStringLiteral("/filebuffer:nrvbuffer") : plugin.bufferParam;
    const QString word = QStringLiteral("nrvbuffer");
    // The switch and the path form one argument: with the file /tmp/b, "/filebuffer:nrvbuffer"
    // gives "/filebuffer:/tmp/b" and "--in=" gives "--in=/tmp/b".
    if (bufferSwitch.endsWith(word, Qt::CaseInsensitive))
        bufferSwitch.chop(word.size());
    out << bufferSwitch + bufferFile;
    return out;
}

QString trustKey(const PluginRecord& plugin)
{
    return PluginFiles::read(plugin).key();
}

bool isTrusted(const QString& key)
{
    // A refused plug-in has an empty key, which must not match whatever the file holds.
    return !key.isEmpty() && trustedKeys().contains(key);
}

void trust(const QString& key)
{
    if (key.isEmpty() || isTrusted(key))
        return;
    QStringList keys = trustedKeys();
    keys << key;
    QDir().mkpath(QFileInfo(trustFile()).absolutePath());
    // The whole list is written anew, and QSaveFile puts it in place only on commit, so a failed
    // write leaves the earlier list as it was.
    QSaveFile f(trustFile());
    if (f.open(QIODevice::WriteOnly)) {
        f.write(keys.join(QLatin1Char('\n')).toLatin1() + '\n');
        f.commit();
    }
}

} // namespace plugins
