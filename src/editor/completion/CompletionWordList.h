#pragma once
// The user's own words for the completion list: a sorted list kept in a file (setting 291),
// saved as UTF-16 little-endian with a byte-order mark and CR LF line ends. A word selected in
// the editor is added with the completion key, or removed when it is already there.
#include <QString>
#include <QStringList>

class CompletionWordList
{
public:
    // Reads the file; a missing file is an empty list. False (with `error`) when it cannot be read.
    bool load(const QString& fileName, QString* error = nullptr);
    QString fileName() const { return m_file; }
    const QStringList& words() const { return m_words; }
    bool contains(const QString& word) const { return m_words.contains(word); }

    enum class Change { None, Added, Removed };
    // Adds a missing word or, with `removePresent`, removes a present one; the list stays
    // sorted and is saved. A failed save keeps the list as it was and says why in `error`.
    Change toggle(const QString& word, bool removePresent, QString* error = nullptr);

private:
    bool save(const QStringList& words, QString* error) const;
    QString m_file;
    QStringList m_words;
};
