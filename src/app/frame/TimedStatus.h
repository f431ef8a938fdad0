#pragma once
// The information text of the status bar and its timed messages. A timed message keeps the
// text it replaced (and every hint that arrives meanwhile) as the pending text, and gives way
// to it when its time is over. The clock is injectable so the timing can be tested.
#include <QString>
#include <functional>

class TimedStatus
{
public:
    using Clock = std::function<qint64()>; // milliseconds
    explicit TimedStatus(Clock clock = {});

    // Length of a timed message in ms: (characters / 4, rounded half-even) seconds, at least
    // one second so that a short text cannot stay for ever.
    static int intervalFor(int characters);

    QString text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }
    // A new hint: shown at once, or kept for later while a timed message is up.
    void hint(const QString& text);
    bool isTimed() const { return m_timed; }
    QString pending() const { return m_pending; }

    // Starts a timed message; `characters` is the length of the text as given. Returns the
    // interval in ms.
    int showTimed(const QString& oneLine, int characters);
    // Ends the timed message when its time is over (or `force`); true when it ended now.
    bool poll(bool force = false);
    qint64 remaining() const;

private:
    Clock m_clock;
    QString m_text;
    QString m_pending;
    bool m_timed = false;
    qint64 m_deadline = 0;
};
