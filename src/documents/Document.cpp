/*
 * Holds one document's path, encoding, line end, key and modified state apart from the editors
 * that show it, and sends signals when they change. Editors join through attachEditor and share
 * the text of the first live one; they are held by QPointer because they may be destroyed before
 * the document. While an editor is attached the editors answer for the modified state; without one
 * m_modified does, and detachEditor fills it before letting an editor go.
 */
#include "documents/Document.h"

#include <QDir>

#include "documents/save/DocumentEncoder.h"
#include "documents/save/RemoteCopies.h"
#include "editor/control/DocEditor.h"
#include "utils/EncodingDetect.h"

Document::Document(const QString& path, QObject* parent) : QObject(parent), m_path(path)
{}

Document::~Document()
{
    // QObject's own destructor cuts these connections only after m_editors is gone, so an editor's
    // signal arriving in between would run a lambda on a destroyed list.
    for (const QPointer<DocEditor>& e : std::as_const(m_editors))
        if (e)
            disconnect(e, nullptr, this, nullptr);
}

void Document::setPath(const QString& path)
{
    if (path == m_path)
        return;
    // The old path is kept for the signal, since listeners that filed the document under it can no
    // longer ask for it.
    const QString old = m_path;
    m_path = path;
    for (DocEditor* e : editors())
        e->setProperty("nrvFileName", path); // the highlighter choice reads it
    emit renamed(old);
}

bool Document::isGeneratedName(const QString& path)
{
    return path.isEmpty() || QDir::isRelativePath(path);
}

QString Document::remoteOrigin() const
{
    if (!RemoteCopies::isWorkingCopy(m_path))
        return {};
    const RemoteCopies::Site site = RemoteCopies::siteOf(m_path);
    if (site.host.isEmpty())
        return {};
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

void Document::setEncodingName(const QString& name)
{
    if (name == m_encodingName)
        return;
    m_encodingName = name;
    emit encodingChanged(name);
}

QString Document::encoding() const
{
    // The suffix is cut from a copy; m_encodingName keeps it, because hasByteOrderMark reads the
    // choice of mark from the full name.
    return QString(m_encodingName).remove(EncodingSuffixNoBom, Qt::CaseInsensitive).trimmed();
}

bool Document::hasByteOrderMark() const
{
    const DocumentEncoder::Format format = DocumentEncoder::formatOf(m_encodingName);
    return !DocumentEncoder::byteOrderMark(format).isEmpty() && DocumentEncoder::writesMark(m_encodingName);
}

bool Document::changeEncoding(const QString& name)
{
    if (name == m_encodingName)
        return false;
    setEncodingName(name);
    setModified(true);
    return true;
}

void Document::setKey(const QString& key)
{
    m_key = key;
    if (!key.isEmpty())
        m_fileScrambled = true; // from now on a save without a key is a choice
}

void Document::setLineEnd(const QString& name, bool chosen)
{
    m_lineEndChosen = chosen;
    if (name == m_lineEnd)
        return;
    m_lineEnd = name;
    emit lineEndChanged(name);
}

bool Document::isModified() const
{
    const QList<DocEditor*> views = editors();
    if (views.isEmpty())
        return m_modified;
    for (const DocEditor* e : views)
        if (e->modified())
            return true;
    return false;
}

void Document::setModified(bool modified)
{
    // The state before the change is read first. With editors attached it comes from them, so
    // m_modified alone could not tell whether anything changed.
    const bool was = isModified();
    m_modified = modified;
    for (DocEditor* e : editors())
        e->setModified(modified);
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
    // The lookup comes before the append, so it finds an editor that already shows the text. The
    // first editor finds none and keeps its own text, which then becomes the shared one.
    if (const DocEditor* shown = this->editor())
        editor->setSharedDocument(shown->document());
    m_editors.append(editor);
    editor->setReadOnly(m_readOnly);
    editor->setProperty("nrvFileName", m_path);
    connect(editor, &DocEditor::modificationChanged, this, [this](bool) { emit modifiedChanged(isModified()); });
    // isNull() only: comparing with nullptr would cast the half-destroyed object to DocEditor.
    connect(editor, &QObject::destroyed, this, [this] { m_editors.removeIf([](const QPointer<DocEditor>& e) { return e.isNull(); }); });
}

void Document::detachEditor(DocEditor* editor)
{
    if (!editor)
        return;
    // Once the last editor is off the list, isModified falls back on m_modified, so the editor's
    // state has to be copied before it is removed.
    m_modified = editor->modified();
    disconnect(editor, nullptr, this, nullptr);
    m_editors.removeAll(editor);
}

QsciDocument Document::textDocument() const
{
    const DocEditor* e = editor();
    return e ? e->document() : QsciDocument();
}

QList<DocEditor*> Document::editors() const
{
    QList<DocEditor*> out;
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

QString Document::text() const
{
    const DocEditor* e = editor();
    return e ? e->wholeText() : QString();
}

QByteArray Document::textBytes() const
{
    const DocEditor* e = editor();
    return e ? e->textBytes() : QByteArray();
}

void Document::showMessage(const QString& text, int level, int kind)
{
    emit messageShown(text, level, kind);
}

void Document::hideMessage()
{
    emit messageHidden();
}
