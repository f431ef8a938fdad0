#pragma once
// Our INI codec. The files the program writes (settings, connection profiles, workspaces) are
// UTF-16 little-endian with the byte-order mark FF FE and CR LF line ends; sections and keys
// compare without regard to case, the first of two equal sections or keys wins, and values have
// no length limit. Reading accepts UTF-16 of either byte order, UTF-8 and the legacy 8-bit page.
//
// The object holds the whole file in memory: reads and writes work on that copy and `save`
// writes it back atomically. Lines that are not "key=value" (comments) survive a rewrite.
#include <QFileDevice>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

class IniFile
{
public:
    IniFile() = default;
    explicit IniFile(const QString& path) { load(path); }

    // Reads the file; false (and an empty object bound to `path`) when it is missing, unreadable
    // or not a regular file.
    bool load(const QString& path);
    void setText(const QString& text); // parses a text already in memory
    QString path() const { return m_path; }
    void setPath(const QString& path) { m_path = path; }

    bool hasSection(const QString& section) const;
    bool hasKey(const QString& section, const QString& key) const;
    // A missing key gives `def`; a present key gives its value, even an empty one.
    QString readString(const QString& section, const QString& key, const QString& def = QString()) const;
    void writeString(const QString& section, const QString& key, const QString& value);
    void deleteKey(const QString& section, const QString& key);
    void eraseSection(const QString& section);
    QStringList sectionNames() const;
    QStringList keys(const QString& section) const;

    // Prefixed list: keys prefix+0, prefix+1, ... Mode 1 keeps every value, mode 0 drops a value
    // already in the list; any other mode gives an empty list. Reading skips empty values and
    // duplicates and stops only at the first missing key, so no stored entry is lost.
    QStringList readPrefixedList(const QString& section, const QString& prefix, int mode) const;
    // Erases the section and writes the non-empty lines numbered without gaps.
    void writePrefixedList(const QString& section, const QString& prefix, const QStringList& lines);

    // Counted list: keys "1", "2", ... up to the first empty or missing one.
    QStringList readCountedList(const QString& section) const;
    // False when a key of the list already holds the value (exact compare); else the value goes
    // under the first free number.
    bool addToCountedList(const QString& section, const QString& value);
    void removeFromCountedList(const QString& section, const QString& value);

    // Numbered lines: keys prefix+0, prefix+1, ...; an empty value is an empty line, only a
    // missing key ends the text.
    QStringList readNumberedLines(const QString& section, const QString& prefix) const;
    void writeNumberedLines(const QString& section, const QString& prefix, const QStringList& lines);

    // Records: field names + record number. Reading stops at the first record whose first field
    // is missing or empty; `defaults` (may be shorter than `fields`) fills missing fields.
    QVector<QStringList> readRecords(const QString& section, const QStringList& fields, const QStringList& defaults = {}) const;

    QString toText() const;     // lines joined by CR LF
    QByteArray toBytes() const; // FF FE + UTF-16 LE of toText()
    // Writes the file atomically; a new file gets `newFilePermissions`.
    bool save(QString* error = nullptr,
              QFileDevice::Permissions newFilePermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                  | QFileDevice::ReadOther) const;
    bool saveAs(const QString& path, QString* error = nullptr,
                QFileDevice::Permissions newFilePermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                    | QFileDevice::ReadOther) const;

    // Decodes an INI or text file's bytes by its byte-order mark (UTF-8 without one when valid,
    // else the legacy 8-bit page).
    static QString decode(const QByteArray& bytes);
    static QByteArray encodeUtf16(const QString& text); // FF FE + UTF-16 LE
    // True when a decoded text reads as an INI file: no binary data, and, when it holds anything,
    // a "[section]" line and at least as many sections, comments and "key=value" lines as other
    // lines.
    static bool looksLikeIni(const QString& text);

private:
    struct Entry
    {
        QString key;   // empty for a line kept as it stands (comment, stray text)
        QString value; // the value, or the raw line
    };
    struct Section
    {
        QString name;
        QVector<Entry> entries;
        QHash<QString, int> index; // lower-case key -> entry
    };
    const Section* findSection(const QString& name) const;
    Section* findSection(const QString& name);
    Section& ensureSection(const QString& name);
    static void reindex(Section& s);

    QString m_path;
    QVector<Entry> m_preamble; // lines before the first section
    QVector<Section> m_sections;
    QHash<QString, int> m_sectionIndex; // lower-case name -> section
};
