/*
 * Decides whether a plug-in's folder may be used, computes the key that identifies its contents
 * and, when asked, copies it as it is read. PluginFiles::read first checks that the script lies
 * inside the folder, then the permissions of the folders above, then has Reader walk the tree.
 * Hashing and copying use the same bytes from the same open file, so the key describes exactly
 * what was copied. The first error stops the walk and leaves the key empty; whatever was copied by
 * then stays behind. Afterwards inCopy gives the record with its paths moved into the copy.
 */
#include "tools/plugins/PluginFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace {
QByteArray local(const QString& path)
{
    return QFile::encodeName(path);
}

// A group no other user is in: the user's own group of a system that gives each user one.
bool isPrivateGroup(gid_t gid)
{
    if (gid != getegid())
        return false;
    const struct passwd* me = getpwuid(geteuid());
    // Without a passwd entry for this user the name stays empty, so a listed member of any name
    // makes the group count as shared.
    const QByteArray myName = me ? QByteArray(me->pw_name) : QByteArray();
    if (const struct group* g = getgrgid(gid))
        for (char** member = g->gr_mem; member && *member; ++member)
            if (myName != *member)
                return false;
    bool alone = true;
    // The member list of a group usually leaves out users who have it as their primary group, so
    // the whole user database is searched for those as well.
    setpwent();
    while (const struct passwd* p = getpwent())
        if (p->pw_gid == gid && p->pw_uid != geteuid())
            alone = false;
    endpwent();
    return alone;
}

// A name for the hash: its length keeps it apart from what follows.
QByteArray named(const QString& entry)
{
    // "ab" becomes "2:ab". Without the length, digits at the end of a name could be taken for the
    // start of the file size that follows it.
    const QByteArray bytes = entry.toUtf8();
    return QByteArray::number(bytes.size()) + ':' + bytes;
}

QString why(const PluginRecord& plugin, const QString& reason, const QString& path)
{
    // The three values go in with one arg call, so a "%2" inside a caption is not itself replaced.
    return QStringLiteral("A(z) \"%1\" bővítmény nem futtatható: %2\n%3").arg(plugin.caption, reason, path);
}

// One pass over the folder: checks, hashes and (when asked) copies each entry.
class Reader
{
public:
    // Keeps a reference to the plug-in, which must outlive the reader. The interpreter's name
    // enters the hash first, so the same files run by another interpreter get another key.
    Reader(const PluginRecord& plugin, const QString& root, const QString& copyTo)
        : m_plugin(plugin), m_root(root), m_copy(copyTo), m_hash(QCryptographicHash::Sha256)
    {
        m_hash.addData(plugin.interpreter.toUtf8() + '\0');
    }

    QString error;

    // Meaningful only after folder() has gone through the whole tree with no error.
    QString key() { return QString::fromLatin1(m_hash.result().toHex()); }

    // True when a user other than this one (or root) may change what `st` describes. `above`: a
    // folder above the plug-in, where the sticky bit keeps others from moving our entries.
    bool othersMayChange(const struct stat& st, bool above)
    {
        // The owner is tested before the mode bits, since an owner can change the mode at will.
        if (st.st_uid != geteuid() && st.st_uid != 0)
            return true;
        // Must come before the test for others' write permission: a folder like /tmp with mode
        // 1777 is accepted above the plug-in, but not as the plug-in's folder or inside it.
        if (above && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX))
            return false;
        if (st.st_mode & S_IWOTH)
            return true;
        if (!(st.st_mode & S_IWGRP))
            return false;
        // The answer is kept for each group, because isPrivateGroup may walk the whole user
        // database and files of one folder tend to share a group. A file of mode 0664 passes if
        // its group is private and is refused otherwise.
        if (!m_privateGroups.contains(st.st_gid))
            m_privateGroups.insert(st.st_gid, isPrivateGroup(st.st_gid));
        return !m_privateGroups.value(st.st_gid);
    }

    void folder(const QString& relative)
    {
        const QString path = relative.isEmpty() ? m_root : m_root + QLatin1Char('/') + relative;
        DIR* dir = opendir(local(path).constData());
        if (!dir) {
            error = why(m_plugin, QStringLiteral("a mappája nem olvasható."), path);
            return;
        }
        // The names are gathered and the folder closed before going deeper, so nested folders do
        // not each hold a descriptor open.
        std::vector<QByteArray> names;
        while (const struct dirent* e = readdir(dir))
            if (qstrcmp(e->d_name, ".") != 0 && qstrcmp(e->d_name, "..") != 0)
                names.emplace_back(e->d_name);
        closedir(dir);
        std::sort(names.begin(), names.end()); // the same order, so the same key
        for (const QByteArray& name : names) {
            if (!error.isEmpty())
                return;
            const QString entry = (relative.isEmpty() ? QString() : relative + QLatin1Char('/')) + QFile::decodeName(name);
            const QString full = m_root + QLatin1Char('/') + entry;
            struct stat st = {};
            // lstat describes a link itself and not its target, which is what lets the next branch
            // see and refuse it.
            if (lstat(local(full).constData(), &st) != 0) {
                error = why(m_plugin, QStringLiteral("egy fájlja nem olvasható."), full);
            } else if (S_ISLNK(st.st_mode)) {
                error = why(m_plugin, QStringLiteral("a mappájában szimbolikus link van, amelynek célját a program nem ellenőrzi."), full);
            } else if (othersMayChange(st, false)) {
                error = why(m_plugin, QStringLiteral("ezt a fájlt vagy mappát más felhasználó is módosíthatja."), full);
            } else if (S_ISDIR(st.st_mode)) {
                // Folders are hashed too, so adding or removing an empty one changes the key; "d"
                // and "f" keep a folder and a file of the same name apart.
                m_hash.addData("d" + named(entry));
                // mkdir fails on an existing folder, so the copy must start out empty. The copy's
                // top folder is not made here and has to exist already.
                if (!m_copy.isEmpty() && mkdir(local(m_copy + QLatin1Char('/') + entry).constData(), 0700) != 0)
                    error = why(m_plugin, QStringLiteral("nem sikerült átmásolni a program saját mappájába."), full);
                else
                    folder(entry);
            } else if (S_ISREG(st.st_mode)) {
                file(entry, full);
            } else {
                error = why(m_plugin, QStringLiteral("a mappájában különleges fájl van."), full);
            }
        }
    }

private:
    void file(const QString& entry, const QString& full)
    {
        // The counter runs over the whole tree, not over one folder.
        if (++m_files > PluginFiles::kMaxFiles) {
            error = why(m_plugin, QStringLiteral("a mappája túl sok fájlt tartalmaz (legfeljebb %1 lehet).").arg(PluginFiles::kMaxFiles),
                        m_root);
            return;
        }
        // What is read is checked again on the open file: the one hashed and copied.
        const int in = open(local(full).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat st = {};
        // The path may name something else by now than it did for lstat. O_NONBLOCK keeps open
        // from waiting on a pipe, and S_ISREG then turns it away.
        if (in < 0 || fstat(in, &st) != 0 || !S_ISREG(st.st_mode) || othersMayChange(st, false)) {
            if (in >= 0)
                close(in);
            error = why(m_plugin, QStringLiteral("egy fájlja nem olvasható."), full);
            return;
        }
        const bool executable = st.st_mode & S_IXUSR;
        int out = -1;
        if (!m_copy.isEmpty())
            out = open(local(m_copy + QLatin1Char('/') + entry).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                       executable ? 0700 : 0600);
        QCryptographicHash content(QCryptographicHash::Sha256);
        qint64 size = 0;
        QByteArray buffer(64 * 1024, Qt::Uninitialized);
        // When the copy's file could not be created the loop is skipped, and the common exit below
        // closes the input and reports the error.
        bool failed = !m_copy.isEmpty() && out < 0;
        while (!failed) {
            const ssize_t n = ::read(in, buffer.data(), size_t(buffer.size()));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                failed = n < 0;
                break;
            }
            size += n;
            m_bytes += n;
            // Tested before the block is written, and counted over all files together, so the copy
            // does not grow past the limit.
            if (m_bytes > PluginFiles::kMaxBytes) {
                close(in);
                if (out >= 0)
                    close(out);
                error = why(m_plugin, QStringLiteral("a mappája túl nagy (legfeljebb %1 MiB lehet).").arg(PluginFiles::kMaxBytes >> 20),
                            m_root);
                return;
            }
            content.addData(QByteArrayView(buffer.constData(), n));
            // write may take less than it was given: of 65536 bytes it may accept 40000, and the
            // next turn sends the other 25536. An interrupted call adds 0 and is repeated.
            for (ssize_t done = 0; out >= 0 && !failed && done < n;) {
                const ssize_t w = ::write(out, buffer.constData() + done, size_t(n - done));
                failed = w == 0 || (w < 0 && errno != EINTR);
                done += std::max<ssize_t>(w, 0);
            }
        }
        close(in);
        // Some write errors are reported only on close, so its result counts as well.
        if (out >= 0 && close(out) != 0)
            failed = true;
        if (failed) {
            error = why(m_plugin, QStringLiteral("egy fájlja nem olvasható, vagy nem sikerült átmásolni."), full);
            return;
        }
        // A runnable main.py of 120 bytes adds "f7:main.py120x" and then the digest of its
        // contents. The digest has a fixed length, so the next entry starts at a definite place.
        m_hash.addData("f" + named(entry) + QByteArray::number(size) + (executable ? "x" : "-") + content.result());
    }

    const PluginRecord& m_plugin;
    const QString m_root;
    const QString m_copy;
    QCryptographicHash m_hash;
    int m_files = 0;
    qint64 m_bytes = 0;
    QHash<gid_t, bool> m_privateGroups;
};
} // namespace

PluginFiles PluginFiles::read(const PluginRecord& plugin, const QString& copyTo)
{
    PluginFiles out;
    // The canonical path has its links resolved, so the walk upwards below meets the real parent
    // folders; it is empty when the folder does not exist.
    out.m_root = QFileInfo(QFileInfo(plugin.descriptionFile).absolutePath()).canonicalFilePath();
    out.m_copy = copyTo;
    const QString script = QFileInfo(plugin.file).canonicalFilePath();
    if (out.m_root.isEmpty() || script.isEmpty()) {
        out.m_error = why(plugin, QStringLiteral("a parancsfájlja nem olvasható."), plugin.file);
        return out;
    }
    // The slash matters: without it, a script in /p/abc would pass as being inside /p/ab.
    if (!script.startsWith(out.m_root + QLatin1Char('/'))) {
        out.m_error = why(plugin, QStringLiteral("a parancsfájlja a bővítmény mappáján kívül van."), plugin.file);
        return out;
    }
    Reader reader(plugin, out.m_root, copyTo);
    // The folders above it: nobody else may put another folder in its place.
    for (QString above = QFileInfo(out.m_root).absolutePath();; above = QFileInfo(above).absolutePath()) {
        struct stat st = {};
        if (lstat(local(above).constData(), &st) != 0 || reader.othersMayChange(st, true)) {
            out.m_error = why(plugin, QStringLiteral("egy fölötte álló mappát más felhasználó is módosíthatja."), above);
            return out;
        }
        // Tested after the check, so the root folder is examined too: for /home/u/p the loop takes
        // /home/u, /home and /.
        if (QDir(above).isRoot())
            break;
    }
    struct stat st = {};
    if (lstat(local(out.m_root).constData(), &st) != 0 || reader.othersMayChange(st, false)) {
        out.m_error = why(plugin, QStringLiteral("a mappáját más felhasználó is módosíthatja."), out.m_root);
        return out;
    }
    reader.folder(QString());
    out.m_error = reader.error;
    if (out.m_error.isEmpty())
        out.m_key = reader.key();
    return out;
}

PluginRecord PluginFiles::inCopy(const PluginRecord& plugin) const
{
    // Needs a read that was given a copy folder and ended without error. With the folder /p/x
    // copied to /c, the script /p/x/bin/run.py becomes /c/bin/run.py; the other fields stay as
    // they are.
    PluginRecord copied = plugin;
    const QDir root(m_root);
    copied.file = m_copy + QLatin1Char('/') + root.relativeFilePath(QFileInfo(plugin.file).canonicalFilePath());
    copied.descriptionFile = m_copy + QLatin1Char('/') + root.relativeFilePath(QFileInfo(plugin.descriptionFile).canonicalFilePath());
    return copied;
}
