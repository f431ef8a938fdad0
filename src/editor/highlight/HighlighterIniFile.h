#pragma once
// The INI access of highlighter definition files: section and key names match without regard to
// case, values are one line (at most 32768 characters, trimmed, quotes kept), integers are decimal
// or hexadecimal after "$" or "0x". Files start with a UTF-16 or UTF-8 byte-order mark, or are
// UTF-8 when their bytes are valid UTF-8, else the legacy 8-bit code page.
#include <QHash>
#include <QString>
#include <QStringList>

class HighlighterIniFile
{
public:
    explicit HighlighterIniFile(const QString& path = QString());
    bool load(const QString& path); // false when the file cannot be read
    void loadText(const QString& text);

    bool sectionExists(const QString& section) const;
    bool keyExists(const QString& section, const QString& key) const;
    QString readString(const QString& section, const QString& key, const QString& def = QString()) const;
    // A value that is no integer counts as missing and gives `def`.
    int readInteger(const QString& section, const QString& key, int def) const;
    QStringList sections() const;

    static bool parseInteger(const QString& text, int* value);

    // Writes [section] key=value into the file at `path`, keeping every other line and the
    // file's encoding; atomic. Returns false with `error` set when it cannot be written.
    static bool writeValue(const QString& path, const QString& section, const QString& key, const QString& value, QString* error = nullptr);

    static QString decode(const QByteArray& bytes, QString* encoding = nullptr);

private:
    QHash<QString, QHash<QString, QString>> m_values; // lower-case names
    QStringList m_sections;                           // as written, in file order
};
