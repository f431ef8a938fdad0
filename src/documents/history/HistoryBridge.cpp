/*
 * Carries a document's settings and view between its history row and the open document. restore
 * and viewState read the row at opening, and record writes it back. Without a row, restore changes
 * nothing and viewState gives the defaults. The encoding is recorded but not put back by restore.
 */
#include "documents/history/HistoryBridge.h"

#include "documents/model/DocProperties.h"
#include "documents/model/Document.h"
#include "documents/save/ClosingLogic.h"
#include "core/Services.h"
#include "utils/FileDates.h"

void HistoryBridge::restore(Document& d) const
{
    if (!m_rows.hasRow(d.path()))
        return;
    d.setHighlighter(m_rows.cell(d.path(), DocProperties::ColHighlighter));
    d.setLineEnd(lineEndFromName(m_rows.cell(d.path(), DocProperties::ColLineEnd)), false);
    d.setCodePage(m_rows.cell(d.path(), DocProperties::ColCodePage));
}

ViewState HistoryBridge::viewState(const QString& path) const
{
    ViewState v;
    if (!m_rows.hasRow(path))
        return v;
    // Text that is not a number becomes 0, whatever the fallback.
    const auto number = [&](int column, const char* fallback) {
        return m_rows.cell(path, column, QString::fromLatin1(fallback), true).toInt();
    };
    v.caretLine = number(DocProperties::ColCaretY, "0");
    v.caretColumn = number(DocProperties::ColCaretX, "1");
    v.topLine = number(DocProperties::ColTopLine, "0");
    v.leftChar = number(DocProperties::ColLeftChar, "1");
    // Positive: the caret stood at the end of the selection; negative: at its start.
    const int length = number(DocProperties::ColSelLength, "0");
    // The sign is split off: -5 gives five characters with the caret at the start, 5 the same
    // length with the caret at the end.
    v.selectionLength = std::abs(length);
    v.caretAtSelectionStart = length < 0;
    // The loop below reads ten entries without checking the size, so decodeBookmarks must give at
    // least ten. A line of 0 marks an unset bookmark.
    const QVector<QPoint> marks = DocProperties::decodeBookmarks(m_rows.cell(path, DocProperties::ColBookmarks));
    for (int n = 0; n < 10; ++n)
        if (marks[n].y() > 0) {
            v.bookmarkLine[size_t(n)] = marks[n].y();
            v.bookmarkColumn[size_t(n)] = marks[n].x();
        }
    return v;
}

QString HistoryBridge::lastFileDate(const QString& path) const
{
    return m_rows.cell(path, DocProperties::ColStamp);
}

void HistoryBridge::record(const Document& d, const ViewState* view)
{
    const QString path = d.path();
    if (d.isNew())
        return;
    m_rows.ensureRow(path);
    // An empty highlighter, unknown line end or empty code page leaves the older cell as it was,
    // while encoding, key mark and saved mark are overwritten at every call.
    if (!d.highlighter().isEmpty())
        m_rows.setCell(path, DocProperties::ColHighlighter, d.highlighter());
    m_rows.setCell(path, DocProperties::ColEncoding, d.encoding().name());
    if (d.lineEnd())
        m_rows.setCell(path, DocProperties::ColLineEnd, lineEndName(*d.lineEnd()));
    if (!d.codePage().isEmpty())
        m_rows.setCell(path, DocProperties::ColCodePage, d.codePage());
    // The key itself never leaves the document; the row only says that there is one.
    m_rows.setCell(path, DocProperties::ColKey, d.isScrambled() ? QStringLiteral("1") : QString());
    m_rows.setCell(path, DocProperties::ColSaved, d.hasFile() ? QStringLiteral("1") : QStringLiteral("0"));
    // If the file on disk no longer matches the document's stamp, the earlier time stays in the
    // row; writing the current one would hide the outside change.
    if (d.hasFile() && !d.stamp().isNull() && d.stamp() == FileStamp::of(path))
        m_rows.setCell(path, DocProperties::ColStamp, fileDateText(path, nrv::settings().text(Setting::ProgramDateFormat)));
    // Without a view the stored caret, selection and bookmarks are not touched here.
    if (view) {
        const QMap<int, QString> columns = ClosingLogic::viewColumns(*view, d.isModified(), true);
        for (auto it = columns.begin(); it != columns.end(); ++it)
            m_rows.setCell(path, it.key(), it.value());
    }
}
