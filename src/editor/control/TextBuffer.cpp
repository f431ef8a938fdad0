#include "editor/control/TextBuffer.h"

#include <utility>

#include <Qsci/qsciscintilla.h>

#include "editor/control/DocEditor.h"
#include "editor/control/ScintillaView.h"

TextBuffer::TextBuffer(QObject* parent) : QObject(parent)
{}

TextBuffer::~TextBuffer()
{
    // Scintilla lets go of a document through a view: with no editor showing the text, the
    // carrier is that view (without any, QScintilla would reach into an empty pool).
    if (m_documentPointer && !m_carrier && !editorView())
        answering();
}

QsciScintilla* TextBuffer::editorView() const
{
    for (const QPointer<QsciScintilla>& v : m_views)
        if (v && v->SendScintilla(QsciScintilla::SCI_GETDOCPOINTER) == m_documentPointer)
            return v;
    return nullptr;
}

QsciScintilla& TextBuffer::answering() const
{
    if (m_carrier)
        return *m_carrier;
    if (QsciScintilla* v = editorView())
        return *v;
    auto* self = const_cast<TextBuffer*>(this);
    m_carrier = std::make_unique<QsciScintilla>();
    QsciScintilla& c = *m_carrier;
    c.setObjectName(QStringLiteral("textBufferCarrier"));
    // It answers only: it needs no notice of each change, only of the save point.
    c.SendScintilla(QsciScintilla::SCI_SETMODEVENTMASK, 0ul);
    // Showing a document gives it the view's line-end mode: the text keeps the one it had.
    if (m_eolMode >= 0)
        c.SendScintilla(QsciScintilla::SCI_SETEOLMODE, ulong(m_eolMode));
    c.setDocument(m_document);
    c.setUtf8(true);
    m_documentPointer = c.SendScintilla(QsciScintilla::SCI_GETDOCPOINTER);
    self->follow(c);
    return c;
}

void TextBuffer::follow(QsciScintilla& view)
{
    if (m_views.contains(&view))
        return;
    if (&view != m_carrier.get())
        m_views.append(&view);
    // Every view of the text hears of its save point; one of them passes it on.
    disconnect(&view, &QsciScintilla::modificationChanged, this, nullptr);
    connect(&view, &QsciScintilla::modificationChanged, this, [this, v = QPointer<QsciScintilla>(&view)](bool) {
        if (v == (m_carrier ? m_carrier.get() : editorView()))
            emit modificationChanged(isModified());
    });
}

void TextBuffer::dropCarrier()
{
    if (m_carrier)
        m_eolMode = m_carrier->SendScintilla(QsciScintilla::SCI_GETEOLMODE);
    m_carrier.reset();
}

QByteArray TextBuffer::bytes() const
{
    if (!m_documentPointer)
        return QByteArray::fromRawData("", 0);
    QsciScintilla& c = answering();
    const long n = c.SendScintilla(QsciScintilla::SCI_GETLENGTH);
    const auto* p = reinterpret_cast<const char*>(c.SendScintilla(QsciScintilla::SCI_GETCHARACTERPOINTER));
    return QByteArray::fromRawData(p ? p : "", p ? n : 0);
}

QString TextBuffer::text() const
{
    return QString::fromUtf8(bytes());
}

qsizetype TextBuffer::length() const
{
    return m_documentPointer ? qsizetype(answering().SendScintilla(QsciScintilla::SCI_GETLENGTH)) : 0;
}

void TextBuffer::load(QByteArrayView utf8)
{
    beginLoad(utf8.size());
    appendLoad(utf8);
    endLoad();
}

void TextBuffer::beginLoad(qsizetype totalBytes)
{
    QsciScintilla& c = answering();
    // A read-only document takes its file's text all the same.
    m_loadingReadOnly = c.SendScintilla(QsciScintilla::SCI_GETREADONLY) != 0;
    c.SendScintilla(QsciScintilla::SCI_SETREADONLY, 0ul);
    c.SendScintilla(QsciScintilla::SCI_SETUNDOCOLLECTION, 0ul);
    c.SendScintilla(QsciScintilla::SCI_CLEARALL);
    // One room for the whole text: a buffer grown piece by piece is copied again and again. A
    // little more than the text: reading it in place (bytes()) needs spare bytes beyond it, and
    // without them the whole buffer would be copied once more.
    c.SendScintilla(QsciScintilla::SCI_ALLOCATE, ulong(totalBytes + 64 * 1024));
}

void TextBuffer::appendLoad(QByteArrayView utf8)
{
    if (!utf8.isEmpty())
        answering().SendScintilla(QsciScintilla::SCI_APPENDTEXT, ulong(utf8.size()), utf8.data());
}

void TextBuffer::endLoad()
{
    QsciScintilla& c = answering();
    c.SendScintilla(QsciScintilla::SCI_SETUNDOCOLLECTION, 1ul);
    c.SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
    c.SendScintilla(QsciScintilla::SCI_SETREADONLY, ulong(m_loadingReadOnly));
    setModified(false);
}

void TextBuffer::replace(qsizetype start, qsizetype length, QByteArrayView utf8)
{
    QsciScintilla& c = answering();
    // An editor answering keeps the target its own commands set.
    const long targetStart = c.SendScintilla(QsciScintilla::SCI_GETTARGETSTART);
    const long targetEnd = c.SendScintilla(QsciScintilla::SCI_GETTARGETEND);
    c.SendScintilla(QsciScintilla::SCI_SETTARGETRANGE, ulong(start), long(start + length));
    c.SendScintilla(QsciScintilla::SCI_REPLACETARGET, ulong(utf8.size()), utf8.data());
    const long size = c.SendScintilla(QsciScintilla::SCI_GETLENGTH);
    c.SendScintilla(QsciScintilla::SCI_SETTARGETRANGE, ulong(qMin(targetStart, size)), qMin(targetEnd, size));
}

bool TextBuffer::isModified() const
{
    return m_forcedModified || (m_documentPointer && answering().SendScintilla(QsciScintilla::SCI_GETMODIFY) != 0);
}

void TextBuffer::setModified(bool modified)
{
    // Scintilla only knows "saved here": a mark set by a command stays until the next save.
    const bool was = isModified();
    m_forcedModified = modified;
    if (!modified && m_documentPointer)
        answering().setModified(false);
    if (isModified() != was)
        emit modificationChanged(!was);
}

namespace {
// Scintilla's line-end modes by the end they give.
constexpr struct
{
    LineEnd end;
    int mode;
} kModes[] = {
    {LineEnd::CRLF, QsciScintilla::SC_EOL_CRLF}, {LineEnd::LF, QsciScintilla::SC_EOL_LF}, {LineEnd::CR, QsciScintilla::SC_EOL_CR}};
} // namespace

LineEnd TextBuffer::lineEndMode() const
{
    const long mode = answering().SendScintilla(QsciScintilla::SCI_GETEOLMODE);
    m_eolMode = mode;
    for (const auto& m : kModes)
        if (m.mode == mode)
            return m.end;
    return LineEnd::CRLF;
}

void TextBuffer::setLineEndMode(LineEnd end)
{
    for (const auto& m : kModes)
        if (m.end == end) {
            answering().SendScintilla(QsciScintilla::SCI_SETEOLMODE, ulong(m.mode));
            m_eolMode = m.mode;
        }
}

bool TextBuffer::takeModifiedMark()
{
    return std::exchange(m_forcedModified, false);
}

void TextBuffer::show(DocEditor& editor)
{
    if (shownBy(editor))
        return;
    // Showing a document gives it the line-end mode of the view: the document keeps its own.
    const long eolMode = answering().SendScintilla(QsciScintilla::SCI_GETEOLMODE);
    editor.setSharedDocument(m_document);
    editor.view().SendScintilla(QsciScintilla::SCI_SETEOLMODE, eolMode);
    m_eolMode = eolMode;
    follow(editor.view());
    dropCarrier();
}

void TextBuffer::adopt(DocEditor& editor)
{
    if (shownBy(editor))
        return;
    m_document = editor.view().document();
    m_documentPointer = editor.view().SendScintilla(QsciScintilla::SCI_GETDOCPOINTER);
    m_eolMode = editor.view().SendScintilla(QsciScintilla::SCI_GETEOLMODE);
    m_views.removeIf([&editor](const QPointer<QsciScintilla>& v) { return v != &editor.view(); });
    follow(editor.view());
    dropCarrier();
}

bool TextBuffer::shownBy(const DocEditor& editor) const
{
    return m_documentPointer && editor.view().SendScintilla(QsciScintilla::SCI_GETDOCPOINTER) == m_documentPointer;
}
