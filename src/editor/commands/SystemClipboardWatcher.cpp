/*
 * Passes text copied to the system clipboard on to the history, after checking the chosen source,
 * the presence of text and the secret mark.
 */
#include "editor/commands/SystemClipboardWatcher.h"

#include <QClipboard>
#include <QMimeData>

#include "editor/commands/ClipboardHistory.h"

SystemClipboardWatcher::SystemClipboardWatcher(ClipboardHistory& history, QClipboard* clipboard, QObject* parent)
    : QObject(parent), m_history(history), m_clipboard(clipboard)
{
    if (m_clipboard)
        connect(m_clipboard, &QClipboard::dataChanged, this, &SystemClipboardWatcher::clipboardChanged);
}

bool SystemClipboardWatcher::isSecret(const QMimeData* data)
{
    // Null data counts as not secret, so callers test for null themselves.
    return data && data->data(QStringLiteral("x-kde-passwordManagerHint")).trimmed() == "secret";
}

void SystemClipboardWatcher::clipboardChanged()
{
    // The source is checked at each change, so switching it needs no reconnecting.
    if (!m_clipboard || m_history.source() != ClipboardHistory::Source::SystemCopies)
        return;
    const QMimeData* data = m_clipboard->mimeData(QClipboard::Clipboard);
    if (!data || !data->hasText() || isSecret(data))
        return;
    m_history.recordSystemCopy(data->text());
}
