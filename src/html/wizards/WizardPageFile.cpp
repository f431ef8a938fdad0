#include "html/wizards/WizardPageFile.h"

#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QToolButton>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/ProgramFolders.h"
#include "core/TextTables.h"
#include "core/settings/Settings.h"
#include "documents/save/DocumentEncoder.h"
#include "documents/save/LineEnds.h"
#include "html/tagdialogs/TagCode.h"
#include "utils/AtomicFile.h"
#include "utils/EncodingDetect.h"
#include "utils/LegacyCodePage.h"

namespace {

// The text in an 8-bit or multi-byte character set. A character stays as its bytes only when the
// set holds it and the program's own 8-bit page reads those bytes back as the same character
// (the page opens in it); any other becomes "&#N;", which every such set reads alike.
QByteArray inCharacterSet(const QString& text, const QString& charset)
{
    const QByteArray name = charset.toLatin1();
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const QString piece = text.mid(i, pair ? 2 : 1);
        i += piece.size();
        if (piece.at(0).unicode() < 0x80) {
            out += char(piece.at(0).unicode());
            continue;
        }
        QStringEncoder encoder(name.constData(), QStringEncoder::Flag::Stateless);
        QStringDecoder decoder(name.constData(), QStringDecoder::Flag::Stateless);
        if (encoder.isValid() && decoder.isValid()) {
            const QByteArray bytes = encoder.encode(piece);
            if (!encoder.hasError() && QString(decoder.decode(bytes)) == piece && LegacyCodePage::toUnicode(bytes) == piece) {
                out += bytes;
                continue;
            }
        }
        out += "&#" + QByteArray::number(piece.toUcs4().value(0)) + ';';
    }
    return out;
}

} // namespace

namespace wizardFile {

namespace {
// What tells a file apart: a file made in the place of another may get its inode number, but
// not its change time and size as well.
std::array<qint64, 5> identityOf(const struct stat& st)
{
    return {qint64(st.st_dev), qint64(st.st_ino), qint64(st.st_ctim.tv_sec), qint64(st.st_ctim.tv_nsec), qint64(st.st_size)};
}
} // namespace

QString projectsFolder()
{
    return ProgramFolders::dataPath(QStringLiteral("Projects"));
}

bool browseFromTaskFolder()
{
    return nrv::settings().integer(Setting::ProgramBrowse) == 1;
}

QString pagePath(const QString& typed)
{
    const QString name = typed.trimmed();
    if (name.isEmpty())
        return QString();
    return QFileInfo(QDir::isAbsolutePath(name) ? name : QDir(projectsFolder()).absoluteFilePath(name)).absoluteFilePath();
}

QString askPageName(QWidget* parent, const QString& current)
{
    // The typed page's folder; else, with setting 7, the projects folder; else where the dialog
    // itself starts (the current folder).
    QString start = current.trimmed().isEmpty() ? QString() : QFileInfo(pagePath(current)).absolutePath();
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = browseFromTaskFolder() ? projectsFolder() : QString();
    const QString filter = nrv::texts().general(171) + QStringLiteral(" (*.html *.htm);;")
        + tagCode::formatted(nrv::texts().general(131), {QStringLiteral(" (*)")});
    return QFileDialog::getSaveFileName(parent, QString(),
                                        start.isEmpty() ? QStringLiteral("index.html") : start + QStringLiteral("/index.html"), filter,
                                        nullptr, QFileDialog::DontConfirmOverwrite);
}

QString declaredCharset(const QStringList& lines)
{
    static const QRegularExpression charset(QStringLiteral("<meta\\b[^>]*\\bcharset\\s*=\\s*[\"']?\\s*([A-Za-z0-9._:-]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    for (const QString& line : lines)
        if (const QRegularExpressionMatch m = charset.match(line); m.hasMatch())
            return m.captured(1);
    return QString();
}

PageBytes pageBytes(const QStringList& lines)
{
    const QString lineEnd = lineBreak(LineEnds::defaultEnd());
    QString text;
    for (const QString& line : lines)
        text += line + lineEnd;
    const QString charset = declaredCharset(lines).toLower();
    if (charset.isEmpty() || isUtf8Name(charset)) {
        const Encoding utf8(Encoding::Utf8, false);
        return {DocumentEncoder::encode(text, utf8), utf8};
    }
    if (charset == QLatin1String("utf-16") || charset == QLatin1String("utf-16le") || charset == QLatin1String("utf-16be")) {
        const Encoding utf16(charset.endsWith(QLatin1String("be")) ? Encoding::Utf16Be : Encoding::Utf16Le, true);
        return {DocumentEncoder::encode(text, utf16), utf16};
    }
    return {inCharacterSet(text, charset), Encoding(Encoding::Ansi, false)};
}

QString writePage(const QString& file, const QStringList& lines, Encoding* written)
{
    const PageBytes page = pageBytes(lines);
    if (written)
        *written = page.encoding;
    QString error;
    if (!AtomicFile::write(file, page.bytes, &error))
        return error.isEmpty() ? file : error;
    return QString();
}

QGroupBox* pageNameGroup(QWidget* parent, const QString& caption, const char* groupName, const char* editName, const char* buttonName,
                         QLineEdit*& edit)
{
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(QLatin1String(groupName));
    auto* row = new QHBoxLayout(group);
    auto* field = new QLineEdit(group);
    field->setObjectName(QLatin1String(editName));
    auto* browse = new QToolButton(group);
    browse->setObjectName(QLatin1String(buttonName));
    browse->setText(QStringLiteral("..."));
    row->addWidget(field, 1);
    row->addWidget(browse);
    QObject::connect(browse, &QToolButton::clicked, field, [parent, field] {
        const QString chosen = askPageName(parent, field->text());
        if (!chosen.isEmpty())
            field->setText(chosen);
    });
    edit = field;
    return group;
}

QString TestPage::write(const QString& folder, const QStringList& lines, QString& path)
{
    remove();
    const QByteArray bytes = pageBytes(lines).bytes;
    // The setting names a file, never a folder of its own.
    const QFileInfo named(QFileInfo(nrv::settings().text(Setting::ProgramTempFile).trimmed()).fileName());
    const QString base = named.fileName().isEmpty() ? QStringLiteral("tmp") : named.completeBaseName();
    const QString suffix = named.suffix().isEmpty() ? QStringLiteral(".html") : QLatin1Char('.') + named.suffix();
    constexpr int kNames = 100;
    for (int n = 1; n <= kNames; ++n) {
        path = folder + u'/' + base + (n == 1 ? QString() : QLatin1Char('-') + QString::number(n)) + suffix;
        // O_EXCL: made here or not at all, also where a link stands under the name.
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return QString::fromLocal8Bit(std::strerror(errno));
        int failure = 0;
        for (qsizetype done = 0; !failure && done < bytes.size();) {
            const ssize_t w = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
            if (w < 0 && errno != EINTR)
                failure = errno;
            else if (w == 0)
                failure = EIO;
            done += std::max<ssize_t>(w, 0);
        }
        struct stat st = {};
        if (!failure && ::fstat(fd, &st) != 0)
            failure = errno;
        if (::close(fd) != 0 && !failure)
            failure = errno;
        if (failure) {
            ::unlink(QFile::encodeName(path).constData());
            return QString::fromLocal8Bit(std::strerror(failure));
        }
        m_path = path;
        m_written = identityOf(st);
        return QString();
    }
    return QString::fromLocal8Bit(std::strerror(EEXIST));
}

void TestPage::remove()
{
    struct stat st = {};
    if (!m_path.isEmpty() && ::lstat(QFile::encodeName(m_path).constData(), &st) == 0 && S_ISREG(st.st_mode) && identityOf(st) == m_written)
        ::unlink(QFile::encodeName(m_path).constData());
    m_path.clear();
}

} // namespace wizardFile
