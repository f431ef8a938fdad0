/*
 * Keeps the log as one flat list of lines in which a header line opens each group, so every group
 * operation first looks up the exact header text and works on from that index. New entries go
 * right below their header and trim() then cuts the bottom of the list. load() and setLines()
 * replace the whole list, while save() writes it in a form load() can recognise.
 */
#include "core/messages/EventLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include "core/messages/DisplayTextRules.h"
#include "utils/AtomicFile.h"
#include "core/TextTables.h"

QString EventLog::headerFor(const QString& fileName)
{
    // The quotes set this header apart from that of a file whose name happens to be the same word.
    if (fileName.isEmpty())
        return QStringLiteral("[\"") + nrv::texts().word(68) + QStringLiteral("\"]");
    return QLatin1Char('[') + fileName + QLatin1Char(']');
}

int EventLog::headerIndex(const QString& header) const
{
    return m_lines.indexOf(header);
}

int EventLog::groupEnd(int header) const
{
    int i = header + 1;
    while (i < m_lines.size() && !m_lines.at(i).isEmpty() && !m_lines.at(i).startsWith(QLatin1Char('[')))
        ++i;
    return i;
}

void EventLog::add(const QString& fileName, int level, const QString& text, bool dedupe, const QDateTime& when, const QString& datePattern)
{
    const QString header = headerFor(fileName);
    int h = headerIndex(header);
    // A new group goes on top; an existing one keeps its place and only gains an entry.
    if (h < 0) {
        m_lines.prepend(header);
        h = 0;
    }
    QString oneLine = text;
    oneLine.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    if (dedupe) {
        for (int i = h + 1; i < m_lines.size();) {
            const QString& line = m_lines.at(i);
            if (line.isEmpty() || line.startsWith(QLatin1Char('[')))
                break;
            // The first "- " ends the stamp and tag, so time and level are not compared: "[warn] -
            // x" and "[err] - x" count as equal. A date such as 2024-05-01 does no harm, as its
            // dashes have no blank after them.
            const int dash = line.indexOf(QStringLiteral("- "));
            if (dash >= 0 && line.mid(dash + 2) == oneLine)
                m_lines.removeAt(i);
            else
                ++i;
        }
    }
    const QString tag = level >= 3 ? QStringLiteral("[err]") : QStringLiteral("[warn]");
    // The stamp must not begin with "[", or the entry would be taken for a header.
    m_lines.insert(h + 1, frame::formatStamp(datePattern, when) + QLatin1Char(' ') + tag + QStringLiteral(" - ") + oneLine);
    trim();
}

void EventLog::trim()
{
    if (m_lines.size() <= kMaxLines)
        return;
    // Headers count towards the limit as well as entries.
    while (m_lines.size() > kMaxLines)
        m_lines.removeLast();
    // A header left without entries at the bottom goes too.
    while (!m_lines.isEmpty() && m_lines.last().startsWith(QLatin1Char('[')))
        m_lines.removeLast();
}

QString EventLog::text() const
{
    return m_lines.join(QStringLiteral("\r\n"));
}

bool EventLog::hasGroup(const QString& fileName) const
{
    return headerIndex(headerFor(fileName)) >= 0;
}

QString EventLog::groupEntries(const QString& fileName) const
{
    const int h = headerIndex(headerFor(fileName));
    if (h < 0)
        return {};
    return m_lines.mid(h + 1, groupEnd(h) - h - 1).join(QStringLiteral("\r\n"));
}

bool EventLog::removeGroup(const QString& fileName)
{
    const int h = headerIndex(headerFor(fileName));
    if (h < 0)
        return false;
    // Up to the next header; empty lines inside go with the group.
    int end = h + 1;
    while (end < m_lines.size() && !m_lines.at(end).startsWith(QLatin1Char('[')))
        ++end;
    m_lines.remove(h, end - h);
    return true;
}

void EventLog::setLines(const QStringList& lines)
{
    m_lines = lines;
    trim();
}

bool EventLog::load(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    // Finds an encoding only from a byte-order mark; without one the bytes are read as UTF-8.
    auto enc = QStringConverter::encodingForData(bytes);
    QStringDecoder decoder(enc.value_or(QStringConverter::Utf8));
    QString all = decoder.decode(bytes);
    // A mark left in the text would keep the first header from beginning with "[".
    if (all.startsWith(QChar(0xFEFF)))
        all.remove(0, 1);
    all.remove(QLatin1Char('\r'));
    QStringList lines = all.split(QLatin1Char('\n'));
    // save() ends the text with a line break, which split() turns into an empty last line.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    setLines(lines);
    return true;
}

bool EventLog::save(const QString& path, QString* error) const
{
    if (m_lines.isEmpty()) {
        // A file left behind would bring the cleared entries back at the next load.
        if (QFileInfo::exists(path))
            return QFile::remove(path);
        return true;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString all = text() + QStringLiteral("\r\n");
    // The mark is needed: without it load() would take these bytes for UTF-8.
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    const QByteArray bytes = encoder.encode(all);
    return AtomicFile::write(path, bytes, error);
}
