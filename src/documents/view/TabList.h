#pragma once
// The most-recently-used order of document tabs ("caption|file" entries, newest first) and
// the pending entry of a tab being closed.
#include <QString>
#include <QStringList>
#include <functional>

class TabList
{
public:
    // The caption without the read-only frame and the modified mark; a numbered (browser) tab
    // loses everything from its first "|".
    static QString cleanCaption(const QString& caption, bool numbered);
    static QString entryFor(const QString& caption, const QString& hint, int number);
    // TablistRefresh over one tab's caption and hint. Mode 0 puts the entry first; mode 1 removes
    // it and every document entry whose file has no tab (`hasTab`). True with 2+ entries.
    bool refresh(const QString& caption, const QString& hint, int mode, int number, const std::function<bool(const QString& file)>& hasTab);
    void setPending(const QString& entry) { m_pending = entry; }
    // The entry of a tab that is gone, dropped at once.
    void drop(const QString& entry) { m_entries.removeAll(entry); }
    QString pending() const { return m_pending; }
    void clear()
    {
        m_entries.clear();
        m_pending.clear();
    }
    QStringList entries() const { return m_entries; }
    // The file of a document entry ("caption|file"); empty for other entries.
    static QString fileOf(const QString& entry);

private:
    QStringList m_entries;
    QString m_pending;
};
