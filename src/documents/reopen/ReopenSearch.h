#pragma once
// The search for earlier documents: the file names of the document history that contain a
// typed text, rebuilt a short pause after the last change of the text, the first nine lines
// marked with their Ctrl+digit shortcut. The pause is counted in ticks of a timer the page
// owns, so the logic runs without one.
#include <QString>
#include <QStringList>
#include <functional>

class ReopenSearch
{
public:
    static constexpr int TickMs = 500;
    static constexpr int PauseTicks = 3;

    // Whether a local file exists now; by default the file system is asked.
    using ExistsCheck = std::function<bool(const QString&)>;
    explicit ReopenSearch(ExistsCheck exists = {});

    // The text or the "only existing files" box changed. True when the pause (re)starts: the
    // text is longer than one character.
    bool textChanged(const QString& text);
    // One tick of the timer; true when the pause is over and the list must be rebuilt now
    // (the timer then stops).
    bool tick();
    bool waiting() const { return m_ticksLeft > 0; }

    // The lines for the history's file names: those containing `text` (letter case ignored),
    // each once, only existing ones when `onlyExisting`; the first nine get "[Ctrl+n]|" in
    // front unless they hold a "|". Empty when none matched.
    QStringList hits(const QStringList& historyNames, const QString& text, bool onlyExisting) const;
    // What a chosen line opens: the line without its "[Ctrl+n]|" prefix.
    static QString fileOfLine(const QString& line);
    // A search text goes to the top of the earlier texts unless it is there already.
    static void remember(QStringList& earlierTexts, const QString& text);

private:
    ExistsCheck m_exists;
    int m_ticksLeft = 0;
};
