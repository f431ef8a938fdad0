/*
 * Keeps a list of words in memory in step with a text file. Loading replaces the list with the
 * file's distinct, non-empty lines; a change is worked out on a copy, written to the file and only
 * then taken over. The path given to the last load is also where changes are written, so loading
 * has to come first.
 */
#include "editor/completion/CompletionWordList.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>

#include "utils/AtomicFile.h"
#include "utils/IniFile.h"

bool CompletionWordList::load(const QString& fileName, QString* error)
{
    // Set before the file is looked at, so that a missing file still leaves a place where the
    // first added word can be saved.
    m_file = fileName;
    m_words.clear();
    QFile f(fileName);
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    const QString text = IniFile::decode(f.readAll());
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString w = QString(line).remove(QLatin1Char('\r'));
        if (!w.isEmpty() && !m_words.contains(w))
            m_words.append(w);
    }
    m_words.sort(Qt::CaseInsensitive);
    return true;
}

bool CompletionWordList::save(const QStringList& words, QString* error) const
{
    if (m_file.isEmpty()) {
        if (error)
            *error = QStringLiteral("nincs megadva állomány");
        return false;
    }
    QDir().mkpath(QFileInfo(m_file).absolutePath());
    QString text;
    for (const QString& w : words)
        text += w + QStringLiteral("\r\n");
    return AtomicFile::write(m_file, IniFile::encodeUtf16(text), error);
}

CompletionWordList::Change CompletionWordList::toggle(const QString& word, bool removePresent, QString* error)
{
    // A word is one line: line breaks would split it into several.
    const QString w = QString(word).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    if (w.trimmed().isEmpty())
        return Change::None;
    QStringList next = m_words;
    Change change = Change::None;
    // The comparison minds case while the sort does not: "Div" and "div" count as two words and
    // stand next to each other.
    if (next.contains(w)) {
        if (!removePresent)
            return Change::None;
        next.removeAll(w);
        change = Change::Removed;
    } else {
        next.append(w);
        next.sort(Qt::CaseInsensitive);
        change = Change::Added;
    }
    if (!save(next, error))
        return Change::None;
    m_words = next;
    return change;
}
