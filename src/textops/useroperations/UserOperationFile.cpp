/*
 * Converts the list of recorded operations to and from the bytes of its text file, and reads,
 * writes or deletes that file. load() passes the bytes to decode() and save() writes what encode()
 * gives, so the two must agree on the key prefixes and line order. An operation has no end mark:
 * it lasts until the next "Title=" line or the end of the text.
 */
#include "textops/useroperations/UserOperationFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "utils/AtomicFile.h"

namespace {
const QString kTitle = QStringLiteral("Title=");
const QString kForm = QStringLiteral("FormName=");
const QString kAction = QStringLiteral("ActionName=");
const QString kDefaultName = QStringLiteral("usedactions.lst");
} // namespace

namespace UserOperationFile {

QString pathFor(const QString& settingValue)
{
    const QString name = settingValue.trimmed().isEmpty() ? kDefaultName : settingValue.trimmed();
    // "my.lst" lies in "Data" under the data folder, while "sets/my.lst" is taken from the data
    // folder itself and an absolute path stays as it is.
    if (!name.contains(QLatin1Char('/')))
        return ProgramFolders::dataPath(QStringLiteral("Data/") + name);
    return QFileInfo(name).isAbsolute() ? name : QDir(ProgramFolders::dataDir()).filePath(name);
}

QString path()
{
    return pathFor(nrv::settings().text(Setting::UsedActionsFile));
}

QByteArray encode(const QList<UserOperation>& operations)
{
    QString text;
    // The title must be the first line of each operation, because decode() starts a new one there.
    const auto line = [&](const QString& s) { text += s + QStringLiteral("\r\n"); };
    for (const UserOperation& o : operations) {
        line(kTitle + o.title);
        line(kForm + o.formName);
        line(kAction + o.actionName);
        for (const QString& s : o.states)
            line(s);
    }
    // The low byte goes first whatever the machine's byte order: "A" (U+0041) becomes 41 00.
    // Characters beyond U+FFFF pass as their two surrogate units.
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : std::as_const(text)) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

QList<UserOperation> decode(const QByteArray& bytes)
{
    // Written as UTF-16; a file edited by hand into UTF-8 reads too.
    QString text;
    if (bytes.startsWith("\xFF\xFE"))
        text = QStringDecoder(QStringDecoder::Utf16LE).decode(bytes.mid(2));
    else if (bytes.startsWith("\xFE\xFF"))
        text = QStringDecoder(QStringDecoder::Utf16BE).decode(bytes.mid(2));
    else
        text = QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);

    QList<UserOperation> out;
    UserOperation current;
    // False until the first "Title=" line; state lines above it belong to no operation and are
    // ignored.
    bool open = false;
    // Keeps the operation read so far if it is complete, then clears it in either case, so no form
    // name or state leaks into the next one.
    const auto close = [&] {
        if (open && !current.title.isEmpty() && !current.actionName.isEmpty())
            out << current;
        current = {};
        open = false;
    };
    // Splitting at LF and chopping a CR afterwards reads files with either line ending.
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(kTitle)) {
            close();
            open = true;
            current.title = line.mid(kTitle.size());
        } else if (line.startsWith(kForm)) {
            current.formName = line.mid(kForm.size());
        } else if (line.startsWith(kAction)) {
            current.actionName = line.mid(kAction.size());
        } else if (!line.isEmpty() && open) {
            current.states << line;
        }
    }
    // The last operation has no "Title=" line after it that would close it.
    close();
    return out;
}

bool load(const QString& path, QList<UserOperation>& operations, QString* error)
{
    // Cleared first, so the caller is left with an empty list, not its old one, when the file is
    // missing or cannot be opened.
    operations.clear();
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    operations = decode(file.readAll());
    return true;
}

bool save(const QString& path, const QList<UserOperation>& operations, QString* error)
{
    // With nothing to keep the file goes; one that is already missing counts as success.
    if (operations.isEmpty()) {
        QFile file(path);
        if (!file.exists() || file.remove())
            return true;
        if (error)
            *error = file.errorString();
        return false;
    }
    // The folder may not exist yet at the first save.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return AtomicFile::write(path, encode(operations), error);
}

} // namespace UserOperationFile
