/*
 * Keeps copied texts with the newest first and emits changed() when the list is altered. The
 * current source decides which of the two record methods accepts a text; the other returns false,
 * and so does an empty text.
 */
#include "editor/commands/ClipboardHistory.h"

ClipboardHistory::ClipboardHistory(QObject* parent) : QObject(parent)
{}

void ClipboardHistory::setLimit(int limit)
{
    // Zero, which negative values become, means no limit. Lowering the limit cuts from the end,
    // where the oldest texts are.
    m_limit = std::max(0, limit);
    if (m_limit > 0 && m_items.size() > m_limit) {
        m_items.resize(m_limit);
        emit changed();
    }
}

void ClipboardHistory::setSource(Source source)
{
    if (source == m_source)
        return;
    m_source = source;
    emit sourceChanged(source);
}

bool ClipboardHistory::recordProgramCopy(const QString& text)
{
    if (m_source != Source::ProgramCopies || text.isEmpty())
        return false;
    addOnTop(text);
    return true;
}

bool ClipboardHistory::recordSystemCopy(const QString& text)
{
    if (m_source != Source::SystemCopies || text.isEmpty())
        return false;
    addOnTop(text);
    return true;
}

void ClipboardHistory::removeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    m_items.removeAt(index);
    emit changed();
}

void ClipboardHistory::clear()
{
    if (m_items.isEmpty())
        return;
    m_items.clear();
    emit changed();
}

void ClipboardHistory::addOnTop(const QString& text)
{
    // Removing equal texts first makes a repeated copy move up instead of taking a second place.
    // With a limit of 3 and the list A, B, C, copying B gives B, A, C, and copying D then gives D,
    // B, A.
    m_items.removeAll(text);
    m_items.prepend(text);
    while (m_limit > 0 && m_items.size() > m_limit)
        m_items.removeLast();
    emit changed();
}
