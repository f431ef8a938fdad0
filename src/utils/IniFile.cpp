/*
 * Keeps an INI file as ordered lists of sections and entries, with hashes from lower-case names to
 * list positions beside them. load reads the bytes, decode picks the encoding and setText parses;
 * reads and edits then work on the lists, and toText, toBytes and save lead back to disk.
 * Positions in the hashes must match the lists at all times, so whatever removes an element
 * renumbers the rest: reindex for entries, eraseSection for sections. Lines without a key stay in
 * the lists as entries with an empty key and are left out of the hash.
 */
#include "utils/IniFile.h"

#include <QFile>
#include <QStringDecoder>

#include "utils/AtomicFile.h"
#include "utils/LegacyCodePage.h"
#include "utils/RegularFile.h"

namespace {
// Both the inserts into the hashes and the lookups fold names through here; a key folded in
// another way would not be found.
QString lower(const QString& s)
{
    return s.toLower();
}

// Values with blanks at either end, or wrapped in quotes, are written in quotes: readers strip
// one pair of surrounding quotes and the blanks around a value, as the system's INI readers do.
QString quoteIfNeeded(const QString& v)
{
    if (v.isEmpty())
        return v;
    const bool blanks = v.front().isSpace() || v.back().isSpace();
    // A value that is itself quoted gets a second pair: "a" is written as ""a"", and unquote takes
    // off one pair and gives "a" back. Without it the value would lose its quotes on the next
    // read.
    const bool quoted = v.size() >= 2 && v.front() == QLatin1Char('"') && v.back() == QLatin1Char('"');
    return (blanks || quoted) ? QLatin1Char('"') + v + QLatin1Char('"') : v;
}

QString unquote(QString v)
{
    // Trimming comes first, so blanks outside the quotes go and those inside stay. The size check
    // keeps a value that is a single quote character from counting as a pair.
    v = v.trimmed();
    if (v.size() >= 2 && v.front() == QLatin1Char('"') && v.back() == QLatin1Char('"'))
        v = v.mid(1, v.size() - 2);
    return v;
}
} // namespace

QString IniFile::decode(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xFE")) {
        // The units as they stand: fromUtf16 would take a second mark for one (or a U+FFFE for
        // the other byte order) and drop or swap what follows.
        return QString(reinterpret_cast<const QChar*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    }
    if (bytes.startsWith("\xFE\xFF")) {
        // Only the mark skipped is a mark: the decoder would take a U+FFFE behind it for a
        // little-endian mark and read the rest the other way round, which a write and a read
        // again would not give back.
        QStringDecoder d(QStringConverter::Utf16BE, QStringConverter::Flag::ConvertInitialBom);
        return d.decode(bytes.mid(2));
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    // Stateless makes a sequence cut off at the end of the bytes an error too, so such a text goes
    // to the legacy page. Plain ASCII is valid UTF-8 and returns here.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString s = utf8.decode(bytes);
    if (!utf8.hasError())
        return s;
    return LegacyCodePage::toUnicode(bytes);
}

QByteArray IniFile::encodeUtf16(const QString& text)
{
    QByteArray out;
    out.reserve(2 + text.size() * 2);
    out.append("\xFF\xFE", 2);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Low byte first, whatever the byte order of the machine: U+20AC becomes AC 20. Surrogates
        // pass through unit by unit, paired or not.
        out.append(char(u & 0xFF));
        out.append(char(u >> 8));
    }
    return out;
}

bool IniFile::load(const QString& path)
{
    // Set before the read, so an object whose file does not exist yet can be filled and saved
    // there.
    m_path = path;
    // Only a regular file: reading a FIFO would wait for ever.
    QByteArray bytes;
    if (RegularFile::read(path, &bytes) != RegularFile::Read::Ok) {
        setText(QString());
        return false;
    }
    setText(decode(bytes));
    return true;
}

bool IniFile::looksLikeIni(const QString& text)
{
    // More than one control character in a hundred rejects the text: one among 99 characters fails
    // (100 > 99), one among 100 passes. Tabs and line ends do not count.
    qsizetype controls = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == 0)
            return false;
        if (u < 0x20 && u != u'\t' && u != u'\r' && u != u'\n')
            ++controls;
    }
    // Binary data has control characters all over; a text typed by hand has next to none.
    if (controls * 100 > text.size())
        return false;
    // Lines the parser keeps as they stand are comments or stray text.
    IniFile parsed;
    parsed.setText(text);
    int lines = 0, stray = 0;
    const auto count = [&](const QVector<Entry>& entries) {
        for (const Entry& e : entries) {
            // Counts what the parser kept, so blank lines, repeated section lines and second
            // copies of a key have no weight.
            ++lines;
            const QString t = e.value.trimmed();
            if (e.key.isEmpty() && !t.startsWith(QLatin1Char(';')) && !t.startsWith(QLatin1Char('#')))
                ++stray;
        }
    };
    count(parsed.m_preamble);
    for (const Section& s : parsed.m_sections) {
        ++lines;
        count(s.entries);
    }
    // One section, one key and two stray lines make 4 lines with 2 stray, which passes (4 <= 4); a
    // third stray line fails (6 <= 5). An empty text passes.
    return lines == 0 || (!parsed.m_sections.isEmpty() && stray * 2 <= lines);
}

void IniFile::setText(const QString& text)
{
    m_preamble.clear();
    m_sections.clear();
    m_sectionIndex.clear();
    // Points into m_sections, whose growth can move the elements. It is set anew at each section
    // line, the one place in this loop where the vector grows.
    Section* cur = nullptr;
    qsizetype pos = 0;
    const qsizetype n = text.size();
    while (pos < n) {
        qsizetype end = pos;
        while (end < n && text.at(end) != QLatin1Char('\n') && text.at(end) != QLatin1Char('\r'))
            ++end;
        const QStringView line = QStringView(text).mid(pos, end - pos);
        pos = end;
        // CR LF, a lone CR and a lone LF each end one line.
        if (pos < n && text.at(pos) == QLatin1Char('\r'))
            ++pos;
        if (pos < n && text.at(pos) == QLatin1Char('\n'))
            ++pos;

        const QStringView t = line.trimmed();
        // Blank lines are not stored; toText sets its own between sections.
        if (t.isEmpty())
            continue;
        if (t.front() == QLatin1Char('[')) {
            const qsizetype close = t.indexOf(QLatin1Char(']'));
            // Without a "]" the line is no section line and falls through to the key test: "[a=b"
            // gives the key "[a".
            if (close > 0) {
                const QString name = t.mid(1, close - 1).trimmed().toString();
                const QString key = lower(name);
                if (auto it = m_sectionIndex.constFind(key); it != m_sectionIndex.constEnd()) {
                    cur = &m_sections[*it]; // a repeated section adds to the first
                } else {
                    m_sections.append(Section{name, {}, {}});
                    m_sectionIndex.insert(key, m_sections.size() - 1);
                    cur = &m_sections.last();
                }
                continue;
            }
        }
        // The first "=" divides, so "a=b=c" gives the key "a" and the value "b=c". A line that
        // begins with "=" or ";" is kept raw, blanks included.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        Entry e;
        if (eq > 0 && t.front() != QLatin1Char(';')) {
            e.key = line.left(eq).trimmed().toString();
            e.value = unquote(line.mid(eq + 1).toString());
        } else {
            e.value = line.toString();
        }
        // Entries before the first section are not indexed: no lookup finds them, not even
        // "key=value" lines, but toText writes them back at the top.
        if (!cur) {
            m_preamble.append(e);
            continue;
        }
        if (!e.key.isEmpty()) {
            const QString lk = lower(e.key);
            // The later copy is not stored at all, so a rewritten file holds the key once.
            if (cur->index.contains(lk))
                continue; // the first of two equal keys wins
            cur->index.insert(lk, cur->entries.size());
        }
        cur->entries.append(e);
    }
}

// The result points into m_sections and holds only until a section is added or removed.
const IniFile::Section* IniFile::findSection(const QString& name) const
{
    auto it = m_sectionIndex.constFind(lower(name));
    return it == m_sectionIndex.constEnd() ? nullptr : &m_sections[*it];
}

IniFile::Section* IniFile::findSection(const QString& name)
{
    auto it = m_sectionIndex.constFind(lower(name));
    return it == m_sectionIndex.constEnd() ? nullptr : &m_sections[*it];
}

// A new section goes to the end of the file with the caller's spelling; an existing one keeps the
// spelling it has. The reference is as short-lived as the pointer of findSection.
IniFile::Section& IniFile::ensureSection(const QString& name)
{
    if (Section* s = findSection(name))
        return *s;
    m_sections.append(Section{name, {}, {}});
    m_sectionIndex.insert(lower(name), m_sections.size() - 1);
    return m_sections.last();
}

// Needed after a removal, since the entries behind the gap move down. insert overwrites, so it
// relies on keys being unique in a section, which setText and writeString see to.
void IniFile::reindex(Section& s)
{
    s.index.clear();
    for (int i = 0; i < s.entries.size(); ++i)
        if (!s.entries[i].key.isEmpty())
            s.index.insert(lower(s.entries[i].key), i);
}

bool IniFile::hasSection(const QString& section) const
{
    return findSection(section) != nullptr;
}

bool IniFile::hasKey(const QString& section, const QString& key) const
{
    const Section* s = findSection(section);
    return s && s->index.contains(lower(key));
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const
{
    const Section* s = findSection(section);
    if (!s)
        return def;
    auto it = s->index.constFind(lower(key));
    return it == s->index.constEnd() ? def : s->entries[*it].value;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    // An empty key marks a raw line, so toText would write such a value without a key or "=".
    if (key.isEmpty())
        return;
    Section& s = ensureSection(section);
    const QString lk = lower(key);
    if (auto it = s.index.constFind(lk); it != s.index.constEnd()) {
        // Only the value changes; the key keeps its place and its spelling in the file.
        s.entries[*it].value = value;
        return;
    }
    // The size before the append is the position the new entry will get, so these two steps must
    // stay in this order.
    s.index.insert(lk, s.entries.size());
    s.entries.append(Entry{key, value});
}

void IniFile::deleteKey(const QString& section, const QString& key)
{
    Section* s = findSection(section);
    if (!s)
        return;
    auto it = s->index.constFind(lower(key));
    if (it == s->index.constEnd())
        return;
    // With entries 0, 1 and 2, removing 1 moves the last to 1 while the hash still says 2, hence
    // the reindex. A section left without entries stays.
    s->entries.removeAt(*it);
    reindex(*s);
}

void IniFile::eraseSection(const QString& section)
{
    auto it = m_sectionIndex.constFind(lower(section));
    if (it == m_sectionIndex.constEnd())
        return;
    // Comments inside the section go with it. The position is read from the hash before the clear,
    // and all later sections have moved down by one.
    m_sections.removeAt(*it);
    m_sectionIndex.clear();
    for (int i = 0; i < m_sections.size(); ++i)
        m_sectionIndex.insert(lower(m_sections[i].name), i);
}

QStringList IniFile::sectionNames() const
{
    QStringList out;
    for (const Section& s : m_sections)
        out.append(s.name);
    return out;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList out;
    if (const Section* s = findSection(section))
        for (const Entry& e : s->entries)
            if (!e.key.isEmpty())
                out.append(e.key);
    return out;
}

QStringList IniFile::readPrefixedList(const QString& section, const QString& prefix, int mode) const
{
    QStringList out;
    if (mode != 0 && mode != 1)
        return out;
    const Section* s = findSection(section);
    if (!s)
        return out;
    for (int n = 0;; ++n) {
        auto it = s->index.constFind(lower(prefix + QString::number(n)));
        if (it == s->index.constEnd())
            break;
        const QString& v = s->entries[*it].value;
        if (v.isEmpty())
            continue;
        // The compare is exact, case included. Stored values A, empty, A, B give A, B in mode 0
        // and A, A, B in mode 1.
        if (mode == 0 && out.contains(v))
            continue;
        out.append(v);
    }
    return out;
}

void IniFile::writePrefixedList(const QString& section, const QString& prefix, const QStringList& lines)
{
    // Any other keys and comments of the section are lost too, and the section moves to the end of
    // the file. The number rises only for lines written: "a", "", "b" become 0 and 1. With no line
    // to write, the section is gone.
    eraseSection(section);
    int n = 0;
    for (const QString& line : lines)
        if (!line.isEmpty())
            writeString(section, prefix + QString::number(n++), line);
}

QStringList IniFile::readCountedList(const QString& section) const
{
    QStringList out;
    for (int n = 1;; ++n) {
        // A missing key reads as the empty default, so a gap and an empty value end the list
        // alike.
        const QString v = readString(section, QString::number(n));
        if (v.isEmpty())
            break;
        out.append(v);
    }
    return out;
}

bool IniFile::addToCountedList(const QString& section, const QString& value)
{
    // Ends as the first number whose value is missing or empty. With 1=a, 2 empty and 3=c, adding
    // b fills 2, and c is then part of the list again.
    int n = 1;
    for (;; ++n) {
        const QString v = readString(section, QString::number(n));
        if (v.isEmpty())
            break;
        if (v == value)
            return false;
    }
    writeString(section, QString::number(n), value);
    return true;
}

void IniFile::removeFromCountedList(const QString& section, const QString& value)
{
    // Read before the erase, since the values are put back from this copy. They are numbered
    // afresh: a, b, c without b becomes 1=a, 2=c.
    const QStringList old = readCountedList(section);
    eraseSection(section);
    // An empty value clears the whole list, as the section is already erased at this point.
    if (value.isEmpty())
        return;
    for (const QString& v : old)
        if (v != value)
            addToCountedList(section, v);
}

QStringList IniFile::readNumberedLines(const QString& section, const QString& prefix) const
{
    QStringList out;
    const Section* s = findSection(section);
    if (!s)
        return out;
    for (int n = 0;; ++n) {
        auto it = s->index.constFind(lower(prefix + QString::number(n)));
        if (it == s->index.constEnd())
            break;
        out.append(s->entries[*it].value);
    }
    return out;
}

void IniFile::writeNumberedLines(const QString& section, const QString& prefix, const QStringList& lines)
{
    // Other keys of the section stay. Writing one line over three old ones sets number 0 and
    // deletes 1 and 2; the deletion ends at the first missing number.
    for (int i = 0; i < lines.size(); ++i)
        writeString(section, prefix + QString::number(i), lines.at(i));
    // Drop stale keys of a longer text written before, so the text does not grow back.
    for (int n = lines.size(); hasKey(section, prefix + QString::number(n)); ++n)
        deleteKey(section, prefix + QString::number(n));
}

QVector<QStringList> IniFile::readRecords(const QString& section, const QStringList& fields, const QStringList& defaults) const
{
    QVector<QStringList> out;
    if (fields.isEmpty() || !findSection(section))
        return out;
    for (int n = 0;; ++n) {
        const QString num = QString::number(n);
        // Read without its default on purpose: a non-empty default for the first field would make
        // every record look present and the loop would not end.
        if (readString(section, fields.first() + num).isEmpty())
            break;
        QStringList rec;
        rec.reserve(fields.size());
        // Fields Name and Size with the defaults "" and "10" turn a lone Name0=a into the record
        // a, 10. A position past the end of defaults gives an empty text.
        for (int f = 0; f < fields.size(); ++f)
            rec.append(readString(section, fields.at(f) + num, defaults.value(f)));
        out.append(rec);
    }
    return out;
}

QString IniFile::toText() const
{
    QString out;
    const QLatin1String crlf("\r\n");
    auto writeEntry = [&](const Entry& e) {
        if (e.key.isEmpty())
            out += e.value;
        else
            out += e.key + QLatin1Char('=') + quoteIfNeeded(e.value);
        out += crlf;
    };
    for (const Entry& e : m_preamble)
        writeEntry(e);
    // A blank line stands before each section except one that opens the file. The parser drops
    // blank lines, so repeated rewrites do not pile them up.
    bool first = m_preamble.isEmpty();
    for (const Section& s : m_sections) {
        if (!first)
            out += crlf;
        first = false;
        out += QLatin1Char('[') + s.name + QLatin1Char(']') + crlf;
        for (const Entry& e : s.entries)
            writeEntry(e);
    }
    return out;
}

QByteArray IniFile::toBytes() const
{
    return encodeUtf16(toText());
}

bool IniFile::save(QString* error, QFileDevice::Permissions newFilePermissions) const
{
    return saveAs(m_path, error, newFilePermissions);
}

// m_path stays as it is, so a later save still goes to the old file.
bool IniFile::saveAs(const QString& path, QString* error, QFileDevice::Permissions newFilePermissions) const
{
    return AtomicFile::write(path, toBytes(), newFilePermissions, error);
}
