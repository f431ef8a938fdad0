#include "editor/spelling/UserWordList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>

#include "utils/AtomicFile.h"
#include "utils/IniFile.h"

UserWordList::UserWordList(QObject* parent) : QObject(parent)
{
    // One save at a time, in order: a later save never loses to an earlier one.
    m_saves.setMaxThreadCount(1);
}

UserWordList::~UserWordList()
{
    m_saves.waitForDone();
}

bool UserWordList::isHeader(const QString& line)
{
    return (line.startsWith(QLatin1Char('0')) || line.startsWith(QLatin1Char('1')))
        && line.endsWith(QLatin1String(".cus"), Qt::CaseInsensitive);
}

void UserWordList::load()
{
    if (m_loaded)
        return;
    const QString source = QFileInfo(m_file).isFile() ? m_file : m_earlierFile;
    if (source.isEmpty() || !QFileInfo(source).isFile())
        return;
    QFile f(source);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QStringList lines = IniFile::decode(f.readAll()).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || (i == 0 && isHeader(line)) || m_folded.contains(line.toCaseFolded()))
            continue;
        m_words.append(line);
        m_folded.insert(line.toCaseFolded());
    }
    m_loaded = true;
}

void UserWordList::reload()
{
    // A save still running would write the old list over the user's.
    m_saves.waitForDone();
    m_words.clear();
    m_folded.clear();
    m_loaded = false;
    load();
}

bool UserWordList::contains(const QString& word) const
{
    return m_folded.contains(word.toCaseFolded());
}

UserWordList::AddResult UserWordList::add(const QString& word)
{
    if (word.isEmpty())
        return AddResult::NotAdded;
    load();
    if (contains(word))
        return AddResult::NotAdded;
    if (m_file.isEmpty())
        return AddResult::Failed;
    m_words.append(word);
    m_folded.insert(word.toCaseFolded());
    const QString file = m_file;
    QString text = m_words.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
    if (file.endsWith(QLatin1String(".cus"), Qt::CaseInsensitive))
        text.prepend(headerOf(file) + QLatin1String("\r\n"));
    const QByteArray bytes = IniFile::encodeUtf16(text);
    // The save gets the bytes of this moment; the list may grow while it runs.
    m_saves.start([this, file, bytes] {
        QString error;
        QDir().mkpath(QFileInfo(file).absolutePath());
        if (AtomicFile::write(file, bytes, &error))
            return;
        // The list outlives its saves (its destructor waits for them); the report reaches
        // the main thread, or nobody when the list is gone by then.
        QMetaObject::invokeMethod(
            this, [this, file, error] { emit saveFailed(file, error); }, Qt::QueuedConnection);
    });
    return AddResult::Added;
}

void UserWordList::waitForSaves()
{
    m_saves.waitForDone();
}
