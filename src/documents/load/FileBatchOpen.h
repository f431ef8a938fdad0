#pragma once
// Opens a list of files chosen together (the Open dialog's many names) without holding the
// window: the files go in steps of a few milliseconds between the window's events, so the
// window repaints and answers keys while a long list opens. Every file but the last opens as a
// background tab; the last one, or the last opened when the run stops, is shown. A run that is
// not over within its first step is listed with its progress among the running operations,
// where it can be stopped, as it can with Esc.
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

class RunningOperation;

class FileBatchOpen : public QObject
{
    Q_OBJECT
public:
    // Opens one file; `show`: brought into view (the last one). False when it did not open.
    using OpenOne = std::function<bool(const QString& file, bool show)>;

    FileBatchOpen(QStringList files, OpenOne open, QObject* parent = nullptr);
    ~FileBatchOpen() override;

    // Opens the first files at once (a short list is done within this call) and the rest
    // between the window's events.
    void start();
    // Ends the run before its next file; the last file opened is shown.
    void stop();

    bool isRunning() const { return m_running; }
    int openedCount() const { return int(m_next); }
    int percent() const;

    // How long one step may hold the window.
    static int stepMs;

signals:
    // Around each step's files: what is cheaper done once per step than once per file.
    void stepBegins();
    void stepEnds();
    void finished(bool stopped);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void step();
    void finish(bool stopped);

    QStringList m_files;
    OpenOne m_open;
    qsizetype m_next = 0;
    QString m_lastOpened; // shown when the run stops early
    bool m_running = false;
    bool m_opening = false; // a file is opening: a box it raises keeps its own Esc
    QTimer m_nextStep;
    std::unique_ptr<RunningOperation> m_listed;
};
