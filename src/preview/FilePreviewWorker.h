#pragma once
// The worker behind the file-preview panel: for the file or address under the caret (or one a
// tool names) it decides what the panel shows (a page, image or XML file or web address in
// the browser; any other file as text, only its first 1024 bytes unless an anchor names a
// line), reads it off the main thread and hands the result back with a queued signal. One
// request at a time: a request made while one runs is refused, so the caller only refreshes
// its status.
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThread>
#include <QWaitCondition>

struct FilePreviewRequest
{
    QString target;     // the file or web address
    QString anchor;     // the part after "#" of a link; empty when none
    bool given = false; // a tool named the file (not the caret)
    QString extra;      // the caller's tag ("linkcontrol" places the panel at the mouse)
};

struct FilePreviewResult
{
    enum Kind { Nothing, Page, Text };
    Kind kind = Nothing;
    QString target;
    QString text;     // Text: what the view shows
    int topLine = -1; // Text: the line (0-based) to show at the top and put the caret on
    int column = -1;  // Text: the caret's column when the anchor named one
    bool highlightLine = false;
    bool show = false; // the panel is shown
    FilePreviewRequest request;
};

class FilePreviewWorker : public QObject
{
    Q_OBJECT
public:
    static constexpr int kHeadBytes = 1024;

    explicit FilePreviewWorker(QObject* parent = nullptr);
    ~FilePreviewWorker() override;

    // Starts handling `request`; false (nothing done) while another one runs.
    bool request(const FilePreviewRequest& request);
    bool busy() const;
    // Ends the thread (the program's closing flag ends it too, at its next wake-up).
    void stop();

    // What a request shows; reads the file. Runs on the worker thread.
    static FilePreviewResult examine(const FilePreviewRequest& request);

signals:
    // Queued to the thread that made the worker.
    void ready(const FilePreviewResult& result);

private:
    void run();

    QThread m_thread;
    mutable QMutex m_mutex;
    QWaitCondition m_wake;
    FilePreviewRequest m_pending;
    bool m_busy = false;
    bool m_hasRequest = false;
    bool m_stop = false;
};

Q_DECLARE_METATYPE(FilePreviewResult)
