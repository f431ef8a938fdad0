#pragma once
// One search in files on a thread of its own. It hands its rows, its progress and its report
// to the main thread through queued signals and touches no widget; it lists itself among the
// running operations, whose stop request ends it like stop() does.
#include <QList>
#include <QString>
#include <QStringList>
#include <QThread>
#include <atomic>

#include "search/files/FileSearchEngine.h"
#include "search/files/FileSearchRequest.h"

class FileSearchWorker : public QThread
{
    Q_OBJECT
public:
    explicit FileSearchWorker(FileSearchRequest request, QObject* parent = nullptr);
    ~FileSearchWorker() override;

    // The search text as typed.
    QString searchText() const { return m_request.text; }
    void stop() { m_stop = true; }

    // The tab's caption for a search text: its first 20 characters, "..." behind a longer one.
    static QString shortCaption(const QString& text);
    // The caption and hint once the search has ended (unless it was stopped).
    static QString finalCaption(const QString& caption, int hits);
    static QString finalHint(const FileSearchRequest& request, const FileSearchOutcome& outcome);
    // The report its tab keeps: caption, hint, "==" and the ordered summary.
    static QString reportText(const QString& caption, const QString& hint, const FileSearchOutcome& outcome);

signals:
    void tabUpdate(const QString& caption, const QString& hint, const QString& status);
    void rowsFound(const QList<FileSearchRow>& rows);
    void searchFinished(const QString& report, bool stopped);

protected:
    void run() override;

private:
    FileSearchRequest m_request;
    std::atomic<bool> m_stop{false};
};
