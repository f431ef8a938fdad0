#pragma once
// A question a connection's worker puts to the user: it runs on the thread of a context object
// (the main thread) while the worker waits for the answer. Nothing counts as a Yes without an
// answer: a shutdown, or a cancel while the worker waits, is a No.
#include <QObject>

#include <atomic>
#include <functional>

class MainThreadQuestion
{
public:
    MainThreadQuestion(QObject* context, const std::atomic_bool* closing) : m_context(context), m_closing(closing) {}
    // Runs `question` on the context's thread (at once when called there) and gives its answer.
    bool ask(std::function<bool()> question);
    // Waiting workers get a No, and so does every later question.
    void cancel() { m_cancelled = true; }
    bool cancelled() const { return m_cancelled || m_closing->load(); }

private:
    QObject* m_context;
    const std::atomic_bool* m_closing;
    std::atomic_bool m_cancelled{false};
};
