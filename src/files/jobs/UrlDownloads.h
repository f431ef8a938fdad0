#pragma once
// Fetching web addresses in the background: the transfer runs as a file job (mode 14) and its
// end step on the main thread opens, logs or hands on what arrived. A failed transfer is always
// reported and nothing that arrived is started by itself.
#include <QObject>
#include <QString>
#include <functional>

class DocumentWorkspace;
class FileJobRunner;

class UrlDownloads : public QObject
{
    Q_OBJECT
public:
    UrlDownloads(FileJobRunner& jobs, DocumentWorkspace& documents, QObject* parent = nullptr);

    // A new text document holding the address's text (after the address on a line of its own
    // with `addressFirst`), captioned `caption`.
    void openAsDocument(const QString& address, const QString& caption, bool addressFirst);
    // The address's body replaces `file` once complete; then `saved` runs with the file.
    void saveToFile(const QString& address, const QString& file, std::function<void(const QString& file)> saved = {});
    // The download worker: the address into `file`, a line in the message display saying how
    // it went, and on success a new text document holding the file's text, captioned with it.
    void downloadAndOpen(const QString& address, const QString& file);

signals:
    // A transfer's end step ran (tests wait for it).
    void finished(bool ok);

private:
    FileJobRunner& m_jobs;
    DocumentWorkspace& m_documents;
};
