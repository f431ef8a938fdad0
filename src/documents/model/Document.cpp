/*
 * Keeps one text buffer and a list of weak pointers to the editors that show it, so the text
 * outlives its views. Setters compare, store and then signal, mostly only when something changed.
 * The modified state is computed from two places, the buffer's mark and a mark on each view, and
 * the attach, detach and load steps move or clear those marks together. A load in pieces must run
 * beginLoad, appendLoad, endLoad in that order, because the buffer's signals stay blocked between
 * the first and the last.
 */
#include "documents/model/Document.h"

#include <QDir>
#include <QSignalBlocker>

#include "core/SoftAssert.h"
#include "documents/save/RemoteCopies.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"

Document::Document(const QString& path, QObject* parent) : QObject(parent), m_path(path), m_text(std::make_unique<TextBuffer>())
{
    // The handler asks isModified() again, since a view's own mark can keep the document modified
    // after the buffer's mark has gone.
    connect(m_text.get(), &TextBuffer::modificationChanged, this, [this] { emit modifiedChanged(isModified()); });
}

// The destroyed handler set up in attachEditor uses m_editors, and members go before the QObject
// base drops its connections. Cutting the links here keeps a dying editor from reaching a list
// that no longer exists.
Document::~Document()
{
    for (const QPointer<DocEditor>& e : std::as_const(m_editors))
        if (e)
            disconnect(e, nullptr, this, nullptr);
}

void Document::setPath(const QString& path)
{
    if (path == m_path)
        return;
    const QString old = m_path;
    m_path = path;
    for (DocEditor* e : editors())
        e->setProperty("nrvFileName", path); // the highlighter choice reads it
    emit renamed(old);
}

bool Document::isGeneratedName(const QString& path)
{
    // "Névtelen 1.html" names no folder and counts as generated, as does an empty path;
    // "/home/a.html" does not.
    return path.isEmpty() || QDir::isRelativePath(path);
}

QString Document::remoteOrigin() const
{
    if (!RemoteCopies::isWorkingCopy(m_path))
        return {};
    const RemoteCopies::Site site = RemoteCopies::siteOf(m_path);
    if (site.host.isEmpty())
        return {};
    // What follows the working folder is cut at its first slash: "x/dir/a.php" gives "/dir/a.php",
    // and without a slash the remote path is "/".
    const QString rest = QDir::cleanPath(m_path).mid(RemoteCopies::folder().size());
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    return site.user + QLatin1Char('@') + site.host + QLatin1Char(':') + (slash < 0 ? QStringLiteral("/") : rest.mid(slash));
}

void Document::setCaption(const QString& caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    emit captionChanged(caption);
}

void Document::setEncoding(Encoding encoding)
{
    if (encoding == m_encoding)
        return;
    m_encoding = encoding;
    emit encodingChanged();
}

bool Document::changeEncoding(Encoding encoding)
{
    if (encoding == m_encoding)
        return false;
    setEncoding(encoding);
    setModified(true);
    return true;
}

void Document::setKey(const QString& key)
{
    m_key = key;
    // Clearing the key leaves this flag on, so fileIsScrambled() still describes the file after
    // the document has lost its key.
    if (!key.isEmpty())
        m_fileScrambled = true; // from now on a save without a key is a choice
}

void Document::setLineEnd(std::optional<LineEnd> end, bool chosen)
{
    // Set before the early return, so a user who picks the end already in use still turns it into
    // a choice. An unknown end never counts as chosen.
    m_lineEndChosen = chosen && end.has_value();
    if (end == m_lineEnd)
        return;
    m_lineEnd = end;
    emit lineEndChanged();
}

// setLineEnd only stores the end; the buffer takes it up when this is called.
void Document::applyLineEndMode()
{
    m_text->setLineEndMode(m_lineEnd.value_or(LineEnds::defaultEnd()));
}

bool Document::isModified() const
{
    if (m_text->isModified())
        return true;
    // A view may carry a mark of its own, set on the editor by a command.
    for (const DocEditor* e : editors())
        if (e->modified())
            return true;
    return false;
}

void Document::setModified(bool modified)
{
    const bool was = isModified();
    const QList<DocEditor*> views = editors();
    {
        // A command's mark lives on the views while there are any: a view cleared by a load or
        // a save clears it.
        const QSignalBlocker quiet(m_text.get()); // one notice, below
        // With views open, setting the mark leaves the buffer alone and marks the views below;
        // clearing goes to both, or isModified() would stay true.
        if (views.isEmpty() || !modified)
            m_text->setModified(modified);
    }
    for (DocEditor* e : views)
        e->setModified(modified);
    // Compares the computed state, so marking an already modified document announces nothing.
    if (isModified() != was)
        emit modifiedChanged(!was);
}

void Document::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    for (DocEditor* e : editors())
        e->setReadOnly(readOnly);
    emit readOnlyChanged(readOnly);
}

void Document::setHighlighter(const QString& entry)
{
    if (entry == m_highlighter)
        return;
    m_highlighter = entry;
    emit highlighterChanged(entry);
}

void Document::attachEditor(DocEditor* editor)
{
    if (!editor || editors().contains(editor))
        return;
    const bool was = isModified();
    // True only for the first view of an empty, unmodified text; in the other cases the editor
    // takes the document's text as it is.
    if (editors().isEmpty() && m_text->isEmpty() && !m_text->isModified())
        editor->setBuffer(*m_text, true);
    else
        editor->setBuffer(*m_text);
    // A mark set while there was no view passes to the editor here, the counterpart of what
    // detachEditor does for the last view.
    if (m_text->takeModifiedMark())
        editor->setModified(true);
    m_editors.append(editor);
    editor->setReadOnly(m_readOnly);
    editor->setProperty("nrvFileName", m_path);
    if (isModified() != was)
        emit modifiedChanged(!was);
    // isNull() only: comparing with nullptr would cast the half-destroyed object to DocEditor.
    connect(editor, &QObject::destroyed, this, [this] { m_editors.removeIf([](const QPointer<DocEditor>& e) { return e.isNull(); }); });
}

void Document::detachEditor(DocEditor* editor)
{
    if (!editor)
        return;
    // A mark the last view carried stays with the text.
    if (editor->modified() && !m_text->isModified() && editors() == QList<DocEditor*>{editor})
        m_text->setModified(true);
    disconnect(editor, nullptr, this, nullptr);
    m_editors.removeAll(editor);
}

QList<DocEditor*> Document::editors() const
{
    QList<DocEditor*> out;
    // An editor that has been destroyed reads as null here, so callers get live views only.
    for (const QPointer<DocEditor>& e : m_editors)
        if (e)
            out.append(e);
    return out;
}

DocEditor* Document::editor() const
{
    for (const QPointer<DocEditor>& e : m_editors)
        if (e)
            return e;
    return nullptr;
}

EditorView* Document::view() const
{
    return editor();
}

QString Document::selectedText() const
{
    const DocEditor* e = editor();
    return e ? e->selectedText() : QString();
}

QString Document::text() const
{
    return m_text->text();
}

TextBuffer& Document::buffer() const
{
    return *m_text;
}

QByteArray Document::textBytes() const
{
    // A save writes these bytes: what a view shows must be them.
    for (const DocEditor* e : editors())
        NRV_ASSERT(&e->buffer() == m_text.get());
    return m_text->bytes();
}

void Document::loadText(QByteArrayView utf8)
{
    beginLoad(utf8.size());
    appendLoad(utf8);
    endLoad();
}

void Document::beginLoad(qsizetype totalBytes)
{
    // Remembered before the first piece, because endLoad clears the marks and can then no longer
    // tell whether the state changed.
    m_wasModified = isModified();
    m_text->blockSignals(true); // one notice, at the end
    // The views keep their notices back until the end (their listeners would turn every piece
    // into a string).
    m_text->beginLoad(totalBytes);
}

void Document::appendLoad(QByteArrayView utf8)
{
    m_text->appendLoad(utf8);
}

void Document::endLoad()
{
    m_text->endLoad();
    // Cleared while the buffer's signals are still blocked and before the views are cleared; the
    // single notice below then reports the final state.
    m_text->setModified(false);
    m_text->blockSignals(false);
    for (DocEditor* e : editors())
        e->setModified(false);
    if (isModified() != m_wasModified)
        emit modifiedChanged(!m_wasModified);
}

bool Document::replaceBytes(qsizetype start, qsizetype length, QByteArrayView utf8)
{
    const qsizetype size = m_text->length();
    // In a text of 10 bytes, start 8 with length 2 passes and length 3 is refused; start 10 with
    // length 0 appends.
    if (m_readOnly || start < 0 || length < 0 || start + length > size)
        return false;
    m_text->replace(start, length, utf8);
    return true;
}

void Document::showMessage(const QString& text, int level, int kind)
{
    emit messageShown(text, level, kind);
}

void Document::hideMessage()
{
    emit messageHidden();
}
