#pragma once
// One spell check of a document that leaves the window answering: the word walk goes in steps
// of a few milliseconds between the window's events, so typing, scrolling and Esc are served
// while a long page is checked. What of the text is readable (the words of an HTML page, not
// its markup) is worked out from a copy of the text on a worker thread. A check still running
// after a second is listed with its progress among the running operations, where it can be
// stopped as well.
//
// The document may change between two steps. The text is compared with a copy taken at the end
// of the step before: places after the change move with it, and a change at or before the place
// the walk has reached is checked again from the start of its line, so the word found is always
// the first misspelt word from the start point in the text as it is when the check ends.
#include <QBitArray>
#include <QByteArray>
#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "editor/spelling/SpellScanner.h"

class DocEditor;

class SpellCheckRun : public QObject
{
    Q_OBJECT
public:
    enum class Outcome { Running, Found, NotFound, Stopped };

    struct Request
    {
        DocEditor* editor = nullptr;
        SpellScanner::Position from; // the first character checked
        SpellScanner::WordChecker check;
        // Which characters of the whole text count, one bit per UTF-16 unit; made again after
        // every change of the text, on a worker thread: it must use nothing but the text it gets.
        // Empty: every character counts.
        std::function<QBitArray(QStringView text)> readable;
        // Besides, asked on the window's thread; empty: every character counts.
        SpellScanner::CharacterFilter counts;
        bool apostrophesJoin = true;
        QString caption; // what the running operations list it as
    };

    explicit SpellCheckRun(Request request, QObject* parent = nullptr);
    ~SpellCheckRun() override;

    // Runs the first step at once where it can (a short document is checked within it) and the
    // rest between the window's events.
    void start();
    // Ends the check before its next step; nothing is found.
    void stop();

    DocEditor* editor() const { return m_editor; } // null once the document is gone
    Outcome outcome() const { return m_outcome; }
    bool isRunning() const { return m_outcome == Outcome::Running; }
    // The word found, with its line and column in the text as it is now.
    const SpellScanner::Hit& hit() const { return m_hit; }
    // How much of the text from the start point is checked, 0 to 100.
    int percent() const;

    // How long one step may hold the window.
    static int stepMs;
    // A check running this long is listed among the running operations.
    static int listAfterMs;

signals:
    void progressed(int percent);
    void finished(SpellCheckRun::Outcome outcome);

private:
    void step();
    // The text changed since the last step: the start and the walk's place follow the change.
    void followChanges();
    // The readable characters of the text as it is now, worked out on a worker.
    void askReadable();
    bool readableAt(int line, int column);
    void finish(Outcome outcome);
    void list();
    bool stopAsked() const;

    Request m_request;
    QPointer<DocEditor> m_editor;
    Outcome m_outcome = Outcome::Running;
    SpellScanner::Hit m_hit;
    // The text as the last step left it, and two places in it, in bytes.
    QByteArray m_text;
    qsizetype m_startByte = 0;
    qsizetype m_nextByte = 0;
    bool m_changed = false;
    bool m_stopAsked = false;
    // The readable characters of m_text; awaited while m_readableVersion is behind m_textVersion.
    QBitArray m_readable;
    struct ReadableText
    {
        int version = 0;
        QBitArray bits;
    };
    QFutureWatcher<ReadableText> m_readableWork;
    int m_textVersion = 0;
    int m_readableVersion = 0;
    int m_readableLine = 0; // the line whose start index is at hand
    int m_readableLineStart = 0;
    QTimer m_nextStep;
    QTimer m_listLater;
    int m_operation = 0;
    int m_reportedPercent = -1;
};
