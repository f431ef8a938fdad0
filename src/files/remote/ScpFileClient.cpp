/*
 * Carries out remote file operations by starting shell commands on the server and reading back
 * their output, their exit status or, for transfers, the SCP byte protocol. Paths go through
 * absolute() and shellQuoted() before they enter a command line. run() turns a nonzero exit into
 * an exception, while status() hands the code back as an answer. The commands share no shell, so
 * the working folder lives in m_current and is built into the paths. download() and upload() open
 * an scp channel of their own and step through it with ScpStream, where both sides acknowledge
 * before the next step.
 */
#include "ScpFileClient.h"

#include "files/remote/FtpListing.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

// The SCP protocol's side of a channel: one byte, one line, so many bytes.
class ScpStream
{
public:
    // Keeps a reference, so the channel must outlive the reads and writes made here.
    explicit ScpStream(SshSubsystemChannel& channel) : m_channel(channel) {}

    void send(const QByteArray& bytes) { m_channel.write(bytes.constData(), std::size_t(bytes.size())); }
    char byte() { return take(1).at(0); }
    // Returns the text without its newline. It goes byte by byte through the buffer, so whatever
    // arrived after the newline stays there for the next call.
    QByteArray line()
    {
        QByteArray text;
        for (char c = byte(); c != '\n'; c = byte())
            text += c;
        return text;
    }
    // Returns exactly count bytes. A read may bring more than was asked for; the surplus waits in
    // m_buffer, so take(1) on a 10-byte arrival leaves 9 for later calls.
    QByteArray take(qsizetype count)
    {
        while (m_buffer.size() < count) {
            char chunk[32768];
            const std::size_t got = m_channel.readSome(chunk, sizeof chunk);
            m_buffer.append(chunk, qsizetype(got));
        }
        const QByteArray part = m_buffer.left(count);
        m_buffer.remove(0, count);
        return part;
    }
    // The other side's answer: 0 goes on, 1 and 2 carry a message.
    void expectAck()
    {
        // The message is read only after a nonzero byte, because a plain 0 has no line behind it
        // and line() would wait for one.
        const char answer = byte();
        if (answer != 0)
            throw RemoteError(QStringLiteral("SCP: ") + QString::fromUtf8(line()).trimmed());
    }

private:
    SshSubsystemChannel& m_channel;
    QByteArray m_buffer;
};

} // namespace

// closing is dereferenced without a null test in run() and in the transfer loops, so it must point
// to a flag that outlives the client.
ScpFileClient::ScpFileClient(SshLogin login, HostKeyApprover& approver, const std::atomic_bool* closing)
    : m_login(std::move(login)), m_approver(approver), m_closing(closing)
{}

// The name it's becomes 'it'\''s': the quote closes, an escaped quote follows, and a new quoted
// stretch opens. The shell joins the three into one word.
QByteArray ScpFileClient::shellQuoted(const QString& path)
{
    if (path.contains(QChar(0)))
        throw RemoteError(QStringLiteral("Érvénytelen név (NUL karaktert tartalmaz)."));
    return '\'' + path.toUtf8().replace('\'', "'\\''") + '\'';
}

QString ScpFileClient::absolute(const QString& path) const
{
    // A relative path hangs on m_current: with /home/a, "../b" becomes /home/a/../b and then
    // /home/b. An empty path gives m_current itself.
    const QString clean = QDir::cleanPath(path.startsWith(QLatin1Char('/')) ? path : m_current + QLatin1Char('/') + path);
    return clean.startsWith(QLatin1String("/..")) || clean.isEmpty() ? QStringLiteral("/") : clean;
}

// The closing flag is looked at once, before the channel opens; a command already started is read
// to its end.
QByteArray ScpFileClient::run(const QByteArray& command)
{
    if (m_closing->load())
        throw RemoteError(QStringLiteral("A program bezárása megszakította a műveletet."), RemoteError::Kind::CutOff);
    std::unique_ptr<SshSubsystemChannel> channel = SshSubsystemChannel::openCommand(m_login, command, m_approver);
    // The output is drained before the exit status is asked for, since a command blocked on unread
    // output could not finish.
    const QByteArray out = channel->readToEnd();
    const QString errors = channel->errorOutput();
    const int exit = channel->exitStatus();
    if (exit != 0)
        throw RemoteError(errors.isEmpty() ? QStringLiteral("A kiszolgálón a parancs hibával ért véget (%1).").arg(exit) : errors);
    return out;
}

// A nonzero exit is an answer here and not an error, which is what the test commands need. The
// closing flag is not consulted.
int ScpFileClient::status(const QByteArray& command)
{
    std::unique_ptr<SshSubsystemChannel> channel = SshSubsystemChannel::openCommand(m_login, command, m_approver);
    channel->readToEnd();
    return channel->exitStatus();
}

// No channel stays open afterwards. Running pwd proves that login and command execution work and
// gives the starting folder; if it throws, m_connected is still false.
void ScpFileClient::connect()
{
    m_connected = false;
    const QString home = QString::fromUtf8(run("pwd")).trimmed();
    m_current = home.startsWith(QLatin1Char('/')) ? QDir::cleanPath(home) : QStringLiteral("/");
    m_connected = true;
}

// There is no channel to close. The flag is read by currentDir(); the other operations open their
// channels without looking at it.
void ScpFileClient::disconnect()
{
    m_connected = false;
}

QString ScpFileClient::changeDir(const QString& path)
{
    const QString target = absolute(path);
    // When cd fails, && skips pwd and the nonzero exit makes run() throw, so m_current keeps its
    // old value.
    const QString shown = QString::fromUtf8(run("cd " + shellQuoted(target) + " && pwd")).trimmed();
    m_current = shown.startsWith(QLatin1Char('/')) ? QDir::cleanPath(shown) : target;
    return m_current;
}

QString ScpFileClient::currentDir()
{
    if (!m_connected)
        throw RemoteError(QStringLiteral("Nincs SSH-kapcsolat."), RemoteError::Kind::Closed);
    // Entering the folder again asks the server, so a folder removed in the meantime shows up as
    // an error and not as a stale path.
    return changeDir(m_current);
}

QVector<RemoteEntry> ScpFileClient::listDir(const QString& folder)
{
    const QString target = absolute(folder);
    // Entering the folder first and listing without an argument shows the contents even where the
    // path is a symbolic link; ls -la on the link's own name would show the link.
    const QByteArray raw = run("cd " + shellQuoted(target) + " && TZ=UTC LC_ALL=C ls -la");
    QVector<RemoteEntry> entries = FtpListing::parse(raw).entries;
    if (target != QLatin1String("/"))
        entries.prepend({QStringLiteral(".."), true, 0, 0});
    return entries;
}

bool ScpFileClient::fileExists(const QString& path)
{
    // test -e follows links and fails for one whose target is gone; test -L finds that link too.
    return status("test -e " + shellQuoted(absolute(path)) + " || test -L " + shellQuoted(absolute(path))) == 0;
}

quint64 ScpFileClient::fileSize(const QString& path)
{
    bool ok = false;
    // wc reads from a redirect, so it prints the count without a file name. Trimming removes the
    // padding and newline around it; empty output leaves ok false.
    const quint64 size = run("wc -c < " + shellQuoted(absolute(path))).trimmed().toULongLong(&ok);
    if (!ok)
        throw RemoteError(QStringLiteral("Az állomány mérete nem olvasható: ") + absolute(path));
    return size;
}

// A symbolic link to a folder answers false, because test -d alone would follow it.
bool ScpFileClient::isFolder(const QString& path)
{
    const QByteArray quoted = shellQuoted(absolute(path));
    return status("test -d " + quoted + " && ! test -L " + quoted) == 0;
}

quint64 ScpFileClient::download(const QString& remotePath, const QString& localFile)
{
    std::unique_ptr<SshSubsystemChannel> channel =
        SshSubsystemChannel::openCommand(m_login, "scp -p -f -- " + shellQuoted(absolute(remotePath)), m_approver);
    ScpStream scp(*channel);
    // The data goes to a temporary file until commit(), so an exception before that leaves an
    // existing local file as it was.
    QSaveFile file(localFile);
    if (!file.open(QIODevice::WriteOnly))
        throw RemoteError(QStringLiteral("A helyi állomány nem írható: ") + localFile + QStringLiteral(" (") + file.errorString()
                          + QLatin1Char(')'));
    qint64 modified = 0;
    // The sending scp waits for a zero byte before its first record.
    scp.send(QByteArray(1, '\0'));
    // An optional T record may come first; the C record that follows is transferred and ends the
    // call, so one call brings one file.
    for (;;) {
        const char kind = scp.byte();
        if (kind == 1 || kind == 2)
            throw RemoteError(QStringLiteral("SCP: ") + QString::fromUtf8(scp.line()).trimmed());
        const QByteArray header = scp.line();
        if (kind == 'T') {
            // The kind byte is already taken, so "T1700000000 0 1700000100 0" arrives here as
            // "1700000000 0 ..." and field 0 is the modification time. Unreadable text gives 0,
            // and the time is then left alone.
            modified = header.split(' ').value(0).toLongLong();
            scp.send(QByteArray(1, '\0'));
            continue;
        }
        if (kind != 'C')
            throw RemoteError(QStringLiteral("SCP: váratlan válasz a kiszolgálótól."));
        // "C0644 <size> <name>"
        const QList<QByteArray> fields = header.split(' ');
        bool ok = false;
        // For "0644 1234 a b.txt" field 1 is 1234. Spaces in the name only add later fields, and
        // the name is not used: the data goes to localFile.
        const qint64 size = fields.value(1).toLongLong(&ok);
        if (!ok || size < 0)
            throw RemoteError(QStringLiteral("SCP: hibás fejléc a kiszolgálótól."));
        scp.send(QByteArray(1, '\0'));
        for (qint64 done = 0; done < size;) {
            if (m_closing->load()) {
                file.cancelWriting();
                throw RemoteError(QStringLiteral("A program bezárása megszakította az átvitelt."), RemoteError::Kind::CutOff);
            }
            if (cancelled()) {
                file.cancelWriting();
                throw RemoteError(QStringLiteral("Az átvitel megszakítva."), RemoteError::Kind::Cancelled);
            }
            // Taking no more than what remains keeps the status byte after the data for
            // expectAck(). A size of 40000 is read as 32768 and 7232.
            const QByteArray part = scp.take(std::min<qint64>(size - done, 32768));
            if (file.write(part) != part.size()) {
                file.cancelWriting();
                throw RemoteError(QStringLiteral("A helyi állomány nem írható: ") + localFile);
            }
            done += part.size();
        }
        // The server reports here whether it could read the whole file; an error throws before the
        // commit.
        scp.expectAck();
        scp.send(QByteArray(1, '\0'));
        if (!file.commit())
            throw RemoteError(QStringLiteral("A helyi állomány nem írható: ") + localFile + QStringLiteral(" (") + file.errorString()
                              + QLatin1Char(')'));
        if (modified > 0) {
            QFile written(localFile);
            // ReadWrite, because WriteOnly alone would truncate the file just committed. If the
            // open fails the download still counts, as the content is complete.
            if (written.open(QIODevice::ReadWrite))
                written.setFileTime(QDateTime::fromSecsSinceEpoch(modified, Qt::UTC), QFileDevice::FileModificationTime);
        }
        channel->exitStatus();
        return quint64(size);
    }
}

quint64 ScpFileClient::upload(const QString& localFile, const QString& remoteFolder)
{
    QFile file(localFile);
    if (!file.open(QIODevice::ReadOnly))
        throw RemoteError(QStringLiteral("A helyi állomány nem olvasható: ") + localFile + QStringLiteral(" (") + file.errorString()
                          + QLatin1Char(')'));
    const QFileInfo info(localFile);
    const QString folder = absolute(remoteFolder);
    // a.txt travels as .a.txt.nrvpart in the target folder itself, so the closing mv is a rename
    // within one folder.
    const QString partial = QStringLiteral(".") + info.fileName() + QStringLiteral(".nrvpart");
    const QByteArray partialPath = shellQuoted(folder + QLatin1Char('/') + partial);
    // A cancel leaves the old file; what reached the server goes.
    auto cancelHere = [&] {
        // A failed clean-up is swallowed, so the caller still gets the Cancelled error.
        try {
            status("rm -f -- " + partialPath);
        } catch (const RemoteError&) {}
        throw RemoteError(QStringLiteral("Az átvitel megszakítva."), RemoteError::Kind::Cancelled);
    };
    {
        // The channel lives in this block, so it is gone before mv opens the next one.
        std::unique_ptr<SshSubsystemChannel> channel =
            SshSubsystemChannel::openCommand(m_login, "scp -p -t -- " + shellQuoted(folder), m_approver);
        ScpStream scp(*channel);
        scp.expectAck();
        const qint64 modified = info.lastModified().toSecsSinceEpoch();
        // The fields are modification time, 0, access time, 0; the modification time serves for
        // both.
        scp.send("T" + QByteArray::number(modified) + " 0 " + QByteArray::number(modified) + " 0\n");
        scp.expectAck();
        scp.send("C0644 " + QByteArray::number(file.size()) + ' ' + partial.toUtf8() + '\n');
        scp.expectAck();
        qint64 sent = 0;
        while (!file.atEnd()) {
            if (m_closing->load())
                throw RemoteError(QStringLiteral("A program bezárása megszakította az átvitelt."), RemoteError::Kind::CutOff);
            if (cancelled()) {
                // The transfer's channel goes before rm opens another. scp still refers to it, but
                // cancelHere() throws and nothing more is read or written through scp.
                channel.reset();
                cancelHere();
            }
            const QByteArray part = file.read(32768);
            if (part.isEmpty())
                throw RemoteError(QStringLiteral("A helyi állomány nem olvasható: ") + localFile);
            scp.send(part);
            sent += part.size();
        }
        if (sent != file.size())
            throw RemoteError(QStringLiteral("Hiányos feltöltés: %1 bájt ment el a %2 helyett.").arg(sent).arg(file.size()));
        // The zero byte after the data says that the sender had no read error; the server answers
        // once it has dealt with the file.
        scp.send(QByteArray(1, '\0'));
        scp.expectAck();
        if (channel->exitStatus() != 0)
            throw RemoteError(QStringLiteral("A kiszolgáló nem fogadta el a feltöltést: ") + channel->errorOutput());
    }
    if (cancelled())
        cancelHere();
    // Only a whole file replaces the old one.
    run("mv -f -- " + partialPath + ' ' + shellQuoted(folder + QLatin1Char('/') + info.fileName()));
    return quint64(file.size());
}

// Without -p, an existing folder or a missing parent is an error.
void ScpFileClient::makeDir(const QString& path)
{
    run("mkdir -- " + shellQuoted(absolute(path)));
}

// rmdir refuses a folder that is not empty, so contents are not removed along with it.
void ScpFileClient::removeDir(const QString& path)
{
    run("rmdir -- " + shellQuoted(absolute(path)));
}

// Without -r a folder is refused, and without -f a missing file is an error.
void ScpFileClient::deleteFile(const QString& path)
{
    run("rm -- " + shellQuoted(absolute(path)));
}

void ScpFileClient::rename(const QString& oldPath, const QString& newPath)
{
    // An existing target is kept, as over SFTP.
    const QByteArray target = shellQuoted(absolute(newPath));
    // When the target exists, test exits with 1 and writes nothing, so run() throws its general
    // message with that code.
    run("test ! -e " + target + " && mv -- " + shellQuoted(absolute(oldPath)) + ' ' + target);
}
