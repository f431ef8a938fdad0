/*
 * Lists and reads the entries of a zip archive through the libzip table, and judges whether an
 * entry's name may be unpacked. open() stores the archive handle that the other members work on;
 * close() and the destructor discard it. Name lookups go through locate(), so contains() and
 * read() agree on what matches. The two static helpers work on names alone and need no open
 * archive.
 */
#include "platform/ZipReader.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>
#include "platform/ZipLibrary.h"

ZipReader::~ZipReader()
{
    close();
}

bool ZipReader::open(const QString& path)
{
    // The previous archive goes first, so a failed open leaves the reader closed rather than on
    // the old file.
    close();
    m_error.clear();
    const ZipLibrary* zip = ZipLibrary::get(&m_error);
    if (!zip)
        return false;
    int err = 0;
    zip_t* z = zip->zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!z) {
        zip_error_t ze;
        // A failed zip_open leaves no archive to ask, only a code, so the code is wrapped in an
        // error object for errorText().
        zip->zip_error_init_with_code(&ze, err);
        m_error = zip->errorText(&ze);
        zip->zip_error_fini(&ze);
        return false;
    }
    m_zip = z;
    return true;
}

void ZipReader::close()
{
    // An open archive means the library is open.
    if (m_zip)
        ZipLibrary::get(nullptr)->zip_discard(static_cast<zip_t*>(m_zip));
    // Clearing the handle makes a second close, such as the destructor's, do nothing.
    m_zip = nullptr;
}

long long ZipReader::locate(const QString& name) const
{
    if (!m_zip || name.isEmpty())
        return -1;
    auto* z = static_cast<zip_t*>(m_zip);
    const ZipLibrary* zip = ZipLibrary::get(nullptr);
    const QByteArray utf8 = name.toUtf8();
    zip_int64_t index = zip->zip_name_locate(z, utf8.constData(), ZIP_FL_ENC_GUESS);
    // Case is ignored only when the exact name is missing, so with both "Readme" and "README"
    // present each is found under its own spelling.
    if (index < 0)
        index = zip->zip_name_locate(z, utf8.constData(), ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS);
    return index;
}

QList<ZipReader::Entry> ZipReader::entries() const
{
    QList<Entry> list;
    auto* z = static_cast<zip_t*>(m_zip);
    if (!z)
        return list;
    const ZipLibrary* zip = ZipLibrary::get(nullptr);
    const zip_int64_t count = zip->zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip->zip_stat_init(&st);
        // An entry without readable data or a name is left out, so a position in the list need not
        // be the archive's index.
        if (zip->zip_stat_index(z, zip_uint64_t(i), ZIP_FL_ENC_GUESS, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            continue;
        Entry e;
        e.name = QString::fromUtf8(st.name);
        e.folder = e.name.endsWith(QLatin1Char('/'));
        e.size = (st.valid & ZIP_STAT_SIZE) ? qint64(st.size) : 0;
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        // Archives made on Unix keep the file mode in the upper 16 bits: 0xA1FF0000 gives 0xA1FF,
        // whose type bits 0xA000 mark a symbolic link. Other systems use the attributes
        // differently, so they are not examined.
        if (zip->zip_file_get_external_attributes(z, zip_uint64_t(i), 0, &system, &attributes) == 0 && system == ZIP_OPSYS_UNIX)
            e.symlink = ((attributes >> 16) & S_IFMT) == S_IFLNK;
        list.append(e);
    }
    return list;
}

bool ZipReader::contains(const QString& name) const
{
    return locate(name) >= 0;
}

// An empty entry and a failure both return an empty array; only `ok` tells them apart.
QByteArray ZipReader::read(const QString& name, bool* ok) const
{
    if (ok)
        *ok = false;
    const long long index = locate(name);
    if (index < 0) {
        m_error = QStringLiteral("nincs ilyen elem a tömörített állományban: %1").arg(name);
        return {};
    }
    auto* z = static_cast<zip_t*>(m_zip);
    const ZipLibrary* zip = ZipLibrary::get(nullptr);
    zip_stat_t st;
    zip->zip_stat_init(&st);
    if (zip->zip_stat_index(z, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
        m_error = name + QStringLiteral(": ") + zip->errorText(zip->zip_get_error(z));
        return {};
    }
    // The stated size is checked before the buffer is allocated from it.
    if (qint64(st.size) > MaxEntrySize) {
        m_error = QStringLiteral("túl nagy elem a tömörített állományban: %1").arg(name);
        return {};
    }
    zip_file_t* f = zip->zip_fopen_index(z, zip_uint64_t(index), 0);
    if (!f) {
        m_error = name + QStringLiteral(": ") + zip->errorText(zip->zip_get_error(z));
        return {};
    }
    QByteArray data;
    data.resize(qsizetype(st.size));
    const zip_int64_t got = data.isEmpty() ? 0 : zip->zip_fread(f, data.data(), zip_uint64_t(data.size()));
    zip->zip_fclose(f);
    // A failed read gives -1 and a cut-off entry gives fewer bytes than stated; partial data is
    // not returned.
    if (got != zip_int64_t(data.size())) {
        m_error = QStringLiteral("sérült elem a tömörített állományban: %1").arg(name);
        return {};
    }
    if (ok)
        *ok = true;
    return data;
}

QString ZipReader::relativePath(const QString& name)
{
    // cleanPath also resolves "..": "a\..\..\x" becomes "../x", still pointing outside, so this is
    // no substitute for entryProblem().
    return QDir::cleanPath(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

// Returns the first reason against unpacking the entry, or an empty string when none is found.
QString ZipReader::entryProblem(const QString& name, bool symlink)
{
    const QString n = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (symlink)
        return QStringLiteral("szimbolikus hivatkozás: ") + name;
    // A colon in second place is a drive letter, as in "C:\x" or "C:x".
    if (n.isEmpty() || n.startsWith(QLatin1Char('/')) || (n.size() >= 2 && n.at(1) == QLatin1Char(':')))
        return QStringLiteral("abszolút útvonal: ") + name;
    // Whole parts are compared: "a/../b" is refused although it stays inside, while "a..b" passes.
    for (const QString& part : n.split(QLatin1Char('/')))
        if (part == QLatin1String(".."))
            return QStringLiteral("a célmappán kívülre mutat: ") + name;
    for (const QChar c : n)
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("érvénytelen név: ") + name;
    return {};
}
