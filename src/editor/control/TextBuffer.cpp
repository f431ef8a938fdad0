#include "editor/control/TextBuffer.h"

#include <utility>

#include <Qsci/qsciscintilla.h>

#include "editor/control/DocEditor.h"
#include "editor/control/ScintillaView.h"

TextBuffer::TextBuffer(QObject* parent) : QObject(parent), m_carrier(std::make_unique<QsciScintilla>())
{
    m_carrier->setObjectName(QStringLiteral("textBufferCarrier"));
    m_carrier->setUtf8(true);
    // It answers only: it needs no notice of each change, only of the save point.
    m_carrier->SendScintilla(QsciScintilla::SCI_SETMODEVENTMASK, 0ul);
    // Every view of the document hears of its save point; the carrier always views it.
    connect(m_carrier.get(), &QsciScintilla::modificationChanged, this, [this](bool) { emit modificationChanged(isModified()); });
}

TextBuffer::~TextBuffer() = default;

QByteArray TextBuffer::bytes() const
{
    const long n = m_carrier->SendScintilla(QsciScintilla::SCI_GETLENGTH);
    const auto* p = reinterpret_cast<const char*>(m_carrier->SendScintilla(QsciScintilla::SCI_GETCHARACTERPOINTER));
    return QByteArray::fromRawData(p ? p : "", p ? n : 0);
}

QString TextBuffer::text() const
{
    return QString::fromUtf8(bytes());
}

qsizetype TextBuffer::length() const
{
    return qsizetype(m_carrier->SendScintilla(QsciScintilla::SCI_GETLENGTH));
}

void TextBuffer::load(QByteArrayView utf8)
{
    beginLoad(utf8.size());
    appendLoad(utf8);
    endLoad();
}

void TextBuffer::beginLoad(qsizetype totalBytes)
{
    QsciScintilla& c = *m_carrier;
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
        m_carrier->SendScintilla(QsciScintilla::SCI_APPENDTEXT, ulong(utf8.size()), utf8.data());
}

void TextBuffer::endLoad()
{
    QsciScintilla& c = *m_carrier;
    c.SendScintilla(QsciScintilla::SCI_SETUNDOCOLLECTION, 1ul);
    c.SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
    c.SendScintilla(QsciScintilla::SCI_SETREADONLY, ulong(m_loadingReadOnly));
    setModified(false);
}

void TextBuffer::replace(qsizetype start, qsizetype length, QByteArrayView utf8)
{
    QsciScintilla& c = *m_carrier;
    c.SendScintilla(QsciScintilla::SCI_SETTARGETRANGE, ulong(start), long(start + length));
    c.SendScintilla(QsciScintilla::SCI_REPLACETARGET, ulong(utf8.size()), utf8.data());
}

bool TextBuffer::isModified() const
{
    return m_forcedModified || m_carrier->SendScintilla(QsciScintilla::SCI_GETMODIFY) != 0;
}

void TextBuffer::setModified(bool modified)
{
    // Scintilla only knows "saved here": a mark set by a command stays until the next save.
    const bool was = isModified();
    m_forcedModified = modified;
    if (!modified)
        m_carrier->setModified(false);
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
    const long mode = m_carrier->SendScintilla(QsciScintilla::SCI_GETEOLMODE);
    for (const auto& m : kModes)
        if (m.mode == mode)
            return m.end;
    return LineEnd::CRLF;
}

void TextBuffer::setLineEndMode(LineEnd end)
{
    for (const auto& m : kModes)
        if (m.end == end)
            m_carrier->SendScintilla(QsciScintilla::SCI_SETEOLMODE, ulong(m.mode));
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
    const long eolMode = m_carrier->SendScintilla(QsciScintilla::SCI_GETEOLMODE);
    editor.setSharedDocument(m_carrier->document());
    editor.view().SendScintilla(QsciScintilla::SCI_SETEOLMODE, eolMode);
}

void TextBuffer::adopt(DocEditor& editor)
{
    if (shownBy(editor))
        return;
    const long eolMode = editor.view().SendScintilla(QsciScintilla::SCI_GETEOLMODE);
    m_carrier->setDocument(editor.view().document());
    m_carrier->SendScintilla(QsciScintilla::SCI_SETEOLMODE, eolMode);
}

bool TextBuffer::shownBy(const DocEditor& editor) const
{
    return editor.view().SendScintilla(QsciScintilla::SCI_GETDOCPOINTER) == m_carrier->SendScintilla(QsciScintilla::SCI_GETDOCPOINTER);
}
