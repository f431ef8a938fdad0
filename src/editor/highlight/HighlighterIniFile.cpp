/*
 * Parses INI text into a hash of sections and writes single values back into a file on disk.
 * Reading goes from raw bytes through decode() to loadText(), which fills the two members that the
 * const lookups use. writeValue() is static and edits the file's own lines, not those members, so
 * an object loaded earlier does not show the new value until it loads again. Both directions share
 * decode(): the encoding name it reports decides how writeValue() turns the text back into bytes.
 */
#include "editor/highlight/HighlighterIniFile.h"

#include <QFile>
#include <QStringDecoder>

#include "utils/AtomicFile.h"
#include "utils/LegacyCodePage.h"
#include "utils/RegularFile.h"

namespace {
constexpr int MaxValueLength = 32768;
}

HighlighterIniFile::HighlighterIniFile(const QString& path)
{
    if (!path.isEmpty())
        load(path);
}

QString HighlighterIniFile::decode(const QByteArray& bytes, QString* encoding)
{
    // writeValue() compares these names literally, so a new one needs a branch there too; a name
    // it does not know is written as UTF-8.
    auto set = [&](const char* e) {
        if (encoding)
            *encoding = QString::fromLatin1(e);
    };
    if (bytes.startsWith("\xFF\xFE")) {
        set("utf-16le");
        QStringDecoder d(QStringDecoder::Utf16LE);
        return d(bytes.mid(2));
    }
    if (bytes.startsWith("\xFE\xFF")) {
        set("utf-16be");
        QStringDecoder d(QStringDecoder::Utf16BE);
        return d(bytes.mid(2));
    }
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        set("utf-8-bom");
        return QString::fromUtf8(bytes.mid(3));
    }
    // The decoder notes errors while it converts, so hasError() has a meaning only once the result
    // is in `text`. Plain ASCII and empty input pass as UTF-8.
    QStringDecoder d(QStringDecoder::Utf8);
    QString text = d(bytes);
    if (!d.hasError()) {
        set("utf-8");
        return text;
    }
    set("legacy");
    return LegacyCodePage::toUnicode(bytes);
}

bool HighlighterIniFile::load(const QString& path)
{
    // Cleared before the read, so that after a failed load the lookups give their defaults and not
    // the previous file's values.
    m_values.clear();
    m_sections.clear();
    // Only a regular file: a definition that is a FIFO would stop the program in the read.
    QByteArray bytes;
    if (RegularFile::read(path, &bytes) != RegularFile::Read::Ok)
        return false;
    loadText(decode(bytes));
    return true;
}

void HighlighterIniFile::loadText(const QString& text)
{
    m_values.clear();
    m_sections.clear();
    // Points into m_values, whose storage can move when a section is added; the one statement that
    // adds sections also takes the pointer anew.
    QHash<QString, QString>* current = nullptr;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString name = line.mid(1, line.size() - 2).trimmed();
            // The test has to come before operator[] creates the entry. A section that occurs
            // twice is listed once, in its first spelling, and its keys collect in one hash.
            const QString lower = name.toLower();
            if (!m_values.contains(lower))
                m_sections << name;
            current = &m_values[lower];
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        // Drops lines before the first header, lines without "=" and lines with nothing in front
        // of it. Later "=" signs belong to the value: "a=b=c" gives key "a" and value "b=c".
        if (eq <= 0 || !current)
            continue;
        const QString key = line.left(eq).trimmed().toLower();
        QString value = line.mid(eq + 1).trimmed();
        if (value.size() > MaxValueLength)
            value.truncate(MaxValueLength);
        if (!current->contains(key)) // the first occurrence of a key wins
            current->insert(key, value);
    }
}

bool HighlighterIniFile::sectionExists(const QString& section) const
{
    return m_values.contains(section.toLower());
}

bool HighlighterIniFile::keyExists(const QString& section, const QString& key) const
{
    auto it = m_values.constFind(section.toLower());
    return it != m_values.cend() && it->contains(key.toLower());
}

// `def` stands in for a missing section or key; a key written as "key=" is present and gives an
// empty string.
QString HighlighterIniFile::readString(const QString& section, const QString& key, const QString& def) const
{
    auto it = m_values.constFind(section.toLower());
    if (it == m_values.cend())
        return def;
    auto v = it->constFind(key.toLower());
    return v == it->cend() ? def : *v;
}

bool HighlighterIniFile::parseInteger(const QString& text, int* value)
{
    QString t = text.trimmed();
    bool neg = false;
    if (t.startsWith(QLatin1Char('-'))) {
        neg = true;
        t = t.mid(1);
    } else if (t.startsWith(QLatin1Char('+'))) {
        t = t.mid(1);
    }
    bool ok = false;
    qlonglong v = 0;
    if (t.startsWith(QLatin1Char('$')))
        v = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&ok, 16);
    else if (!t.isEmpty() && t.at(0).isDigit())
        v = t.toLongLong(&ok, 10);
    // The magnitude may fill 32 bits and then wraps into the int: "$FFFFFFFF" passes as 4294967295
    // and comes out as -1, while "$100000000" is refused.
    if (!ok || v > 0xFFFFFFFFLL)
        return false;
    if (value)
        *value = int(neg ? -v : v);
    return true;
}

int HighlighterIniFile::readInteger(const QString& section, const QString& key, int def) const
{
    // A missing key reads as empty text, which parseInteger() refuses, so it reaches `def` the
    // same way as bad text.
    int v = 0;
    return parseInteger(readString(section, key), &v) ? v : def;
}

QStringList HighlighterIniFile::sections() const
{
    return m_sections;
}

bool HighlighterIniFile::writeValue(const QString& path, const QString& section, const QString& key, const QString& value, QString* error)
{
    // When no file exists, `bytes` stays empty and decodes as UTF-8, so a new file is made with
    // just the section and the key.
    QByteArray bytes;
    QFile f(path);
    if (f.exists()) {
        if (!f.open(QIODevice::ReadOnly)) {
            if (error)
                *error = f.errorString();
            return false;
        }
        bytes = f.readAll();
        f.close();
    }
    QString encoding;
    const QString text = decode(bytes, &encoding);
    // One CRLF anywhere makes the whole output CRLF; the carriage returns are stripped below so
    // that the join does not double them.
    const QString eol = text.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    // Text ending in a newline splits into a last empty piece. Left in, it would add a blank line
    // at the end on every write.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    int sectionLine = -1;
    int insertAt = -1;
    bool done = false;
    for (int i = 0; i < lines.size() && !done; ++i) {
        const QString t = lines.at(i).trimmed();
        // The next header ends the search even if it repeats the section. A key then added to the
        // first block still counts, because loadText() keeps the first occurrence.
        if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
            if (sectionLine >= 0)
                break;
            if (t.mid(1, t.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0) {
                sectionLine = i;
                insertAt = i + 1;
            }
            continue;
        }
        if (sectionLine < 0)
            continue;
        // Blank lines do not move the insertion point: with "[A]", "x=1", a blank line and "[B]",
        // a new key goes to index 2, above the blank line.
        if (!t.isEmpty())
            insertAt = i + 1;
        const int eq = t.indexOf(QLatin1Char('='));
        if (eq > 0 && t.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
            lines[i] = key + QLatin1Char('=') + value;
            done = true;
        }
    }
    if (!done) {
        if (sectionLine < 0) {
            lines << QLatin1Char('[') + section + QLatin1Char(']');
            insertAt = lines.size();
        }
        lines.insert(insertAt, key + QLatin1Char('=') + value);
    }
    const QString out = lines.join(eol) + eol;
    QByteArray outBytes;
    // The encoders add no byte-order mark by default, so it is put in front by hand; decode()
    // needs it to recognise UTF-16 next time.
    if (encoding == QLatin1String("utf-16le")) {
        outBytes = QByteArray("\xFF\xFE", 2);
        QStringEncoder e(QStringEncoder::Utf16LE);
        outBytes += e(out);
    } else if (encoding == QLatin1String("utf-16be")) {
        outBytes = QByteArray("\xFE\xFF", 2);
        QStringEncoder e(QStringEncoder::Utf16BE);
        outBytes += e(out);
    } else if (encoding == QLatin1String("utf-8-bom")) {
        outBytes = QByteArray("\xEF\xBB\xBF") + out.toUtf8();
    } else if (encoding == QLatin1String("legacy")) {
        outBytes = LegacyCodePage::fromUnicode(out);
    } else {
        outBytes = out.toUtf8();
    }
    return AtomicFile::write(path, outBytes, error);
}
