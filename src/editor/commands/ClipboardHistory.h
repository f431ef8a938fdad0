#pragma once
// The clipboard history: texts that were copied, newest first, without duplicates (a text copied
// again moves to the top), at most `limit` of them (0: no limit). It lives in memory only.
// Who feeds it is the source: the document editors' cut and copy, or, when the user opts in,
// every text copied on the desktop (SystemClipboardWatcher).
#include <QObject>
#include <QStringList>

class ClipboardHistory : public QObject
{
    Q_OBJECT
public:
    enum class Source { ProgramCopies, SystemCopies };

    explicit ClipboardHistory(QObject* parent = nullptr);

    const QStringList& items() const { return m_items; }
    int limit() const { return m_limit; }
    void setLimit(int limit); // negative counts as 0; trims at once
    Source source() const { return m_source; }
    void setSource(Source source);

    // A cut or copy in a document editor. Recorded only while the source is the program's own
    // copies (with the system source the desktop's clipboard reports it). True when recorded.
    bool recordProgramCopy(const QString& text);
    // A text the desktop clipboard got; recorded only with the system source.
    bool recordSystemCopy(const QString& text);

    QString item(int index) const { return m_items.value(index); }
    void removeAt(int index);
    void clear();

signals:
    void changed();
    void sourceChanged(ClipboardHistory::Source source);

private:
    void addOnTop(const QString& text);

    QStringList m_items;
    int m_limit = 0;
    Source m_source = Source::ProgramCopies;
};
